#include "catalogue/database_header.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "catalogue/folder.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "text/messenger.h"
#include "text/primitives.h"

namespace abonix {

namespace {

constexpr const char* kFormatNames[kMaxFormat + 1] = {
    "неопределен",  "записная книжка", "квартиры",
    "организации",  "пейджеры",        "записная книжка(упакованный формат)",
    "квартиры Win",
};

// The text of a field: its length byte, held to the field's size, and the bytes after it.
Text255 FieldText(const THeader& header, int offset, int max) {
  const std::size_t n = std::min<std::size_t>(header[offset], static_cast<std::size_t>(max));
  Text255 text;
  text.assign(header.data() + offset + 1, n);
  return text;
}

// Copies text, trimmed and cut to max bytes, into the field at offset.
void PutField(THeader& header, int offset, int max, const Text255& text) {
  Text255 trimmed = text;
  TrimBlanks(trimmed);
  const std::size_t n = std::min<std::size_t>(trimmed.size(), static_cast<std::size_t>(max));
  header[offset] = static_cast<std::uint8_t>(n);
  std::copy_n(trimmed.raw() + 1, n, header.data() + offset + 1);
}

}  // namespace

const char* FormatNameUtf8(std::uint8_t code) {
  return code <= kMaxFormat ? kFormatNames[code] : "";
}

NotebookKind NotebookKindOf(std::uint8_t format) {
  return format == kFormatNotebook         ? kNotebookFixed
         : format == kFormatNotebookPacked ? kNotebookPacked
                                           : kNotebookNone;
}

std::uint8_t HeaderFormat(const THeader& header) {
  return header[kHeaderFormatOffset];
}

Text255 HeaderTitle(const THeader& header) {
  return FieldText(header, kHeaderTitleOffset, kHeaderTitleMax);
}

Text255 HeaderCityCode(const THeader& header) {
  return FieldText(header, kHeaderCityCodeOffset, kHeaderCityCodeMax);
}

Text255 HeaderCityName(const THeader& header) {
  return FieldText(header, kHeaderCityNameOffset, kHeaderCityNameMax);
}

std::optional<std::size_t> ReadHeader(THeader& buffer, const std::string& path) {
  buffer.fill(0);
  if (!FileExists(path)) return std::nullopt;
  // Only read, so opened read-only: a write-protected database still reads.
  File file = File::OpenRead(path);
  const std::size_t count = file.Read(buffer.data(), buffer.size());
  file.Close();
  if (count == buffer.size()) {
    Text255 title = HeaderTitle(buffer);
    TrimBlanks(title);
    buffer[kHeaderTitleOffset] = static_cast<std::uint8_t>(title.size());
    std::copy_n(title.raw() + 1, title.size(), buffer.data() + kHeaderTitleOffset + 1);
  }
  return count;
}

const char* HeaderReadProblem(const std::optional<std::size_t>& read) {
  if (!read) return "Файл не найден.";
  if (*read < kHeaderSize) return "Не могу прочитать заголовок.";
  return nullptr;
}

void BuildHeader(THeader& buffer, const Text255& title, std::uint8_t format,
                 const Text255& city_code, const Text255& city_name) {
  buffer.fill(0);
  buffer[kHeaderFormatOffset] = format;
  PutField(buffer, kHeaderTitleOffset, kHeaderTitleMax, title);
  PutField(buffer, kHeaderCityCodeOffset, kHeaderCityCodeMax, city_code);
  PutField(buffer, kHeaderCityNameOffset, kHeaderCityNameMax, city_name);
}

void WriteHeader(THeader& buffer, const std::string& path, const Text255& title,
                 std::uint8_t format, const Text255& city_code, const Text255& city_name) {
  BuildHeader(buffer, title, format, city_code, city_name);
  // One write at offset 0: the records after the header stay as they are.
  bool created = false;
  File file;
  try {
    file = File::OpenReadWrite(path);
  } catch (const IoError& e) {
    if (e.errnum() != ENOENT) throw;
    file = File::OpenOrCreate(path);
    created = true;
  }
  try {
    file.Write(buffer.data(), buffer.size());
    file.Close();
  } catch (const IoError&) {
    // A file made for this header and left without one would enter the catalogue as an empty
    // database of format 0: it goes again.
    file = File();
    struct stat st;
    if (created && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    throw;
  }
}

}  // namespace abonix
