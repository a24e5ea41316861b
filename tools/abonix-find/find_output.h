#pragma once
// Where abonix-find puts what the search gives: rows on standard output, messages on standard
// error.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "search/result_sink.h"
#include "text/messenger.h"

namespace abonix {

// Writes text to standard error; nothing is left to report a failure to.
void WriteStderr(std::string_view text);

// Standard output through one large buffer.
class Output {
 public:
  static constexpr std::size_t kSize = 1 << 20;
  Output() : buffer_(new char[kSize]) {}

  // Failures to write raise IoError.
  void Append(std::string_view s);
  void Flush();

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// Writes each row as the search sets it: its eight cells ("№" first) in UTF-8, TAB between them,
// LF after. Rows come in grid order (an organization row before its line rows), so they can go
// out at once. No screen: 0 visible rows.
class RowPrinter : public ResultSink {
 public:
  explicit RowPrinter(Output& out);

  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int rows) override { rows_ = rows; }
  int RowCount() const override { return rows_; }
  void SetRow(int, const ResultRow& cells) override;
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

 private:
  // UTF-8 of each Windows-1251 byte: its length and up to three bytes.
  struct Utf8Char {
    std::uint8_t length;
    char bytes[3];
  };
  Output& out_;
  std::array<Utf8Char, 256> utf8_;
  int rows_ = 1;
};

// --count: rows are counted, never formatted.
class RowCounter : public ResultSink {
 public:
  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int rows) override { rows_ = rows; }
  int RowCount() const override { return rows_; }
  void SetRow(int, const ResultRow&) override {}
  bool WantsRows() const override { return false; }
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

 private:
  int rows_ = 1;
};

// Messages and log lines go to stderr, one line each (a CR inside a message breaks the line).
class StderrMessenger : public Messenger {
 public:
  MessageResult ShowMessage(const std::string& text, const std::string&, MessageKind,
                            unsigned) override;
  void Log(const std::string& line) override { WriteStderr(line + "\n"); }
};

}  // namespace abonix
