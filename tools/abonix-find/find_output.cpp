#include "find_output.h"

#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "exchange/csv.h"
#include "exchange/records.h"
#include "text/cp1251.h"
#include "text/io_error.h"

namespace abonix {

namespace {

// Writes all of data to the descriptor; a failure raises IoError.
void WriteAll(int fd, const char* data, std::size_t n, const char* what) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      throw IoError(what, errno);
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
}

// A JSON string of UTF-8 text, quotes included.
void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

constexpr std::string_view kTitles[kGridColumns] = {
    "№", "Абонент", "Улица", "Дом", "Квартира", "Телефон", "День рождения", "Примечание"};
constexpr std::string_view kJsonNames[kGridColumns] = {"number",    "name",  "street",   "house",
                                                       "apartment", "phone", "birthday", "note"};

}  // namespace

FormattedRowPrinter::FormattedRowPrinter(Output& out, bool json,
                                         std::vector<std::string> file_names)
    : out_(out), json_(json), file_names_(std::move(file_names)) {
  if (json_) return;
  // The titles are UTF-8 already: written as they are, after the byte-order mark.
  std::string head(kUtf8Bom);
  for (int c = 0; c < kGridColumns; ++c) {
    if (c) head.push_back(';');
    head += kTitles[c];
  }
  head += "\r\n";
  out_.Append(head);
}

void FormattedRowPrinter::BeginDatabase(int index) {
  database_.clear();
  const std::string& name = file_names_.at(static_cast<std::size_t>(index));
  // A file name that is not UTF-8 is shown as the section list shows it, in Windows-1251.
  AppendJsonString(database_, IsValidUtf8(name) ? name : Cp1251ToUtf8(name));
}

void FormattedRowPrinter::SetRow(int, const ResultRow& cells) {
  line_.clear();
  if (json_) {
    line_ += "{\"database\":";
    line_ += database_.empty() ? "null" : database_;
    std::string utf8;
    for (int c = 0; c < kGridColumns; ++c) {
      line_ += ",\"";
      line_ += kJsonNames[c];
      line_ += "\":";
      utf8.clear();
      AppendUtf8Of(utf8, cells[static_cast<std::size_t>(c)].view());
      AppendJsonString(line_, utf8);
    }
    line_ += "}\n";
  } else {
    std::string_view views[kGridColumns];
    for (int c = 0; c < kGridColumns; ++c) views[c] = cells[static_cast<std::size_t>(c)].view();
    AppendCsvLine(line_, views, kGridColumns, ';');
  }
  out_.Append(line_);
}

void WriteStderr(std::string_view text) {
  try {
    WriteAll(STDERR_FILENO, text.data(), text.size(), "standard error");
  } catch (const IoError&) {
    // Nowhere left to tell it.
  }
}

void Output::Append(std::string_view s) {
  if (used_ + s.size() > kSize) Flush();
  if (s.size() > kSize) {
    WriteAll(STDOUT_FILENO, s.data(), s.size(), "standard output");
    return;
  }
  std::memcpy(buffer_.get() + used_, s.data(), s.size());
  used_ += s.size();
}

void Output::Flush() {
  WriteAll(STDOUT_FILENO, buffer_.get(), used_, "standard output");
  used_ = 0;
}

RowPrinter::RowPrinter(Output& out) : out_(out) {
  for (int b = 0; b < 256; ++b) {
    // A control character (TAB, LF, CR, NUL, DEL …) would split the row or its cells: a blank, as
    // the grid shows it.
    const char c = b < 0x20 || b == 0x7F ? ' ' : static_cast<char>(b);
    const std::string utf8 = Cp1251ToUtf8(std::string_view(&c, 1));
    Utf8Char& u = utf8_[static_cast<std::size_t>(b)];
    assert(utf8.size() <= sizeof u.bytes);  // the code page lies in the basic plane
    u.length = static_cast<std::uint8_t>(utf8.size());
    std::memcpy(u.bytes, utf8.data(), utf8.size());
  }
}

void RowPrinter::SetRow(int, const ResultRow& cells) {
  // Every cell of at most 255 bytes, three UTF-8 bytes each at the most (a copy moves three
  // whatever the length), TABs between them and the LF.
  constexpr std::size_t kCells = std::tuple_size_v<ResultRow>;
  char line[kCells * Text255::kCapacity * 3 + kCells];
  std::size_t n = 0;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c != 0) line[n++] = '\t';
    const Text255& cell = cells[c];
    for (std::size_t i = 0; i < cell.size(); ++i) {
      const Utf8Char& u = utf8_[cell[i]];
      std::memcpy(line + n, u.bytes, 3);
      n += u.length;
    }
  }
  line[n++] = '\n';
  out_.Append(std::string_view(line, n));
}

MessageResult StderrMessenger::ShowMessage(const std::string& text, const std::string&, MessageKind,
                                           unsigned) {
  std::string line = text;
  for (char& c : line)
    if (c == '\r') c = '\n';
  WriteStderr(line + "\n");
  return kResultOk;
}

}  // namespace abonix
