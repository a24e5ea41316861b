#pragma once
// The six-bit packed text of the organization directory: four codes in three bytes, each code a
// character of a 64-entry table. Read only; the program never writes packed text.

#include <array>
#include <cstdint>

#include "text/text255.h"

namespace abonix {

// Windows-1251 character of each six-bit code.
extern const std::array<std::uint8_t, 64> PackedCharTable;

// Bytes a packed text of n characters occupies: (n div 4) * 3 + n mod 4.
constexpr int PackedLength(std::uint8_t n) {
  return (n / 4) * 3 + (n % 4);
}

// The four codes of one three-byte group.
std::array<std::uint8_t, 4> UnpackGroup(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

// buffer: on entry PackedLength(n) packed bytes follow its (ignored) length byte; on return it
// holds the n decoded characters. A tail byte above 63 decodes to a blank.
void DecodePackedText(Text255& buffer, std::uint8_t n);

// Decodes n characters from packed bytes into out, without going through a buffer. The packed
// bytes must not lie inside out.
void DecodePackedText(const std::uint8_t* packed, std::uint8_t n, Text255& out);

// Writes the n decoded characters of the packed bytes to out (no length byte) and gives the end
// of what it wrote. out must not overlap the packed bytes.
std::uint8_t* DecodePackedChars(const std::uint8_t* packed, std::uint8_t n, std::uint8_t* out);

}  // namespace abonix
