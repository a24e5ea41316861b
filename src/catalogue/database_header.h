#pragma once
// The 256-byte header every database file begins with: format code, title, city code, city.

#include <array>
#include <cstdint>
#include <string>

#include "text/text255.h"

namespace abonix {

class Messenger;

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

// Notebook record layout of a format: 1 fixed (format 1), 2 packed (format 5), 0 otherwise.
int NotebookKindOf(std::uint8_t format);

// Fields of a header buffer. A length byte larger than its field counts as the field's size.
std::uint8_t HeaderFormat(const THeader& header);
Text255 HeaderTitle(const THeader& header);
Text255 HeaderCityCode(const THeader& header);
Text255 HeaderCityName(const THeader& header);

// Reads up to 256 bytes of path into buffer (zeros after what was read) and gives the count, or
// -1 when the file does not exist. A complete header has its title trimmed. With report set,
// a missing file and a short header are told to the user; I/O errors raise IoError. Read-only.
int ReadHeader(THeader& buffer, const std::string& path, Messenger* report);

// Builds a fresh header in buffer (texts trimmed and cut to their fields, zeros elsewhere) and
// writes it over the first 256 bytes of path in one write, creating the file when it is missing.
// The bytes after the header are never touched. On failure IoError is raised, and a file this
// call created is removed again.
void WriteHeader(THeader& buffer, const std::string& path, const Text255& title,
                 std::uint8_t format, const Text255& city_code, const Text255& city_name);

}  // namespace abonix
