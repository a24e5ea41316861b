#include "find_output.h"

#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <tuple>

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

}  // namespace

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
