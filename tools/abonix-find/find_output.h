#pragma once
// Where abonix-find puts what the search gives: rows on standard output, messages on standard
// error.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// --format csv: the titles, then each row as spreadsheets here take CSV (see exchange/csv.h).
// --format json: each row one JSON object on its own line, the cells by name and the file name of
// the database it came from.
class FormattedRowPrinter : public ResultSink {
 public:
  // file_names: the catalogue's file names by index, the system's bytes.
  FormattedRowPrinter(Output& out, bool json, std::vector<std::string> file_names);

  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int rows) override { rows_ = rows; }
  int RowCount() const override { return rows_; }
  void BeginDatabase(int index) override;
  void SetRow(int, const ResultRow& cells) override;
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

 private:
  Output& out_;
  bool json_;
  std::vector<std::string> file_names_;
  std::string database_;  // JSON text of the current database's name, quotes included
  std::string line_;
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
