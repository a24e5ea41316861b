#pragma once
// The 256-byte header every database file begins with: format code, title, city code, city.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "text/text255.h"

namespace abonix {

constexpr int kHeaderSize = 256;
using THeader = std::array<std::uint8_t, kHeaderSize>;

// Byte offsets and the longest text each field holds.
constexpr int kHeaderFormatOffset = 10;
constexpr int kHeaderTitleOffset = 20, kHeaderTitleMax = 49;
constexpr int kHeaderCityCodeOffset = 70, kHeaderCityCodeMax = 11;
constexpr int kHeaderCityNameOffset = 82, kHeaderCityNameMax = 25;

enum FormatCode : std::uint8_t {
  kFormatUndefined = 0,       // "неопределен"
  kFormatNotebook = 1,        // "записная книжка": fixed 128-byte records
  kFormatApartments = 2,      // "квартиры": DOS text
  kFormatOrganizations = 3,   // "организации"
  kFormatPagers = 4,          // "пейджеры"
  kFormatNotebookPacked = 5,  // "записная книжка(упакованный формат)"
  kFormatApartmentsWin = 6,   // "квартиры Win"
};
constexpr std::uint8_t kMaxFormat = 6;

// The name shown for a format code (UTF-8); empty for codes above 6.
const char* FormatNameUtf8(std::uint8_t code);

// The record layout of a notebook; the numbers are those the program has always used.
enum NotebookKind : std::uint8_t { kNotebookNone = 0, kNotebookFixed = 1, kNotebookPacked = 2 };

// Notebook record layout of a format: fixed (format 1), packed (format 5), none otherwise.
NotebookKind NotebookKindOf(std::uint8_t format);

// Fields of a header buffer. A length byte larger than its field counts as the field's size.
std::uint8_t HeaderFormat(const THeader& header);
Text255 HeaderTitle(const THeader& header);
Text255 HeaderCityCode(const THeader& header);
Text255 HeaderCityName(const THeader& header);

// Reads up to 256 bytes of path into buffer (zeros after what was read) and gives the count, or
// nothing when there is no such file. A complete header has its title trimmed. I/O errors raise
// IoError. Read-only.
std::optional<std::size_t> ReadHeader(THeader& buffer, const std::string& path);
// What the user is told about a reading of ReadHeader: "Файл не найден." when there was no file,
// "Не могу прочитать заголовок." when the header was short, nullptr when it was whole.
const char* HeaderReadProblem(const std::optional<std::size_t>& read);

// A fresh header in buffer: texts trimmed and cut to their fields, zeros elsewhere.
void BuildHeader(THeader& buffer, const Text255& title, std::uint8_t format,
                 const Text255& city_code, const Text255& city_name);

// Builds a fresh header in buffer (texts trimmed and cut to their fields, zeros elsewhere) and
// writes it over the first 256 bytes of path in one write, creating the file when it is missing.
// The bytes after the header are never touched. On failure IoError is raised, and a file this
// call created is removed again.
void WriteHeader(THeader& buffer, const std::string& path, const Text255& title,
                 std::uint8_t format, const Text255& city_code, const Text255& city_name);

}  // namespace abonix
