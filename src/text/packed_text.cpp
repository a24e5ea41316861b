#include "text/packed_text.h"

namespace abonix {

namespace {
constexpr std::uint8_t kBlank = ' ';

// The 32 capitals А to Я (192 to 223) take the codes 22 to 53.
constexpr std::array<std::uint8_t, 64> MakePackedCharTable() {
  std::array<std::uint8_t, 64> t{};
  const char head[] = " \"'()*,-./0123456789?|";  // codes 0 to 21
  for (int i = 0; i < 22; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(head[i]);
  for (int i = 0; i < 32; ++i)
    t[static_cast<std::size_t>(22 + i)] = static_cast<std::uint8_t>(192 + i);
  t[54] = 252;  // ь
  t[55] = '=';
  t[56] = '+';
  for (std::size_t i = 57; i < 64; ++i) t[i] = kBlank;
  return t;
}

// A tail byte carries its code as its whole value; one above 63 has no character and decodes to
// a blank.
std::uint8_t CharOfCode(std::uint8_t code) {
  return code < PackedCharTable.size() ? PackedCharTable[code] : kBlank;
}
}  // namespace

constinit const std::array<std::uint8_t, 64> PackedCharTable = MakePackedCharTable();

std::array<std::uint8_t, 4> UnpackGroup(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  return {static_cast<std::uint8_t>(b0 & 0x3F), static_cast<std::uint8_t>(b1 & 0x3F),
          static_cast<std::uint8_t>(b2 & 0x3F),
          static_cast<std::uint8_t>((b0 >> 6) | ((b1 >> 6) << 2) | ((b2 >> 6) << 4))};
}

void DecodePackedText(const std::uint8_t* packed, std::uint8_t n, Text255& out) {
  std::uint8_t* raw = out.raw_buffer();
  // Decoded characters outrun the packed bytes (four for three), so decoding in place would
  // overwrite bytes not yet read: the packed bytes are taken apart from a copy.
  std::uint8_t copy[PackedLength(255)];
  const int len = PackedLength(n);
  for (int i = 0; i < len; ++i) copy[i] = packed[i];

  const int groups = n / 4;
  std::uint8_t* dst = raw + 1;
  for (int g = 0; g < groups; ++g) {
    const std::uint8_t* b = copy + 3 * g;
    for (std::uint8_t code : UnpackGroup(b[0], b[1], b[2])) *dst++ = CharOfCode(code);
  }
  for (int i = 3 * groups; i < len; ++i) *dst++ = CharOfCode(copy[i]);
  raw[0] = n;
}

void DecodePackedText(Text255& buffer, std::uint8_t n) {
  DecodePackedText(buffer.raw_buffer() + 1, n, buffer);
}

}  // namespace abonix
