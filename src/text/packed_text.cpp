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

constexpr std::array<std::uint8_t, 64> kCodeChar = MakePackedCharTable();

// The character of every byte value of a group, whose low six bits are a code (the top two
// belong to the group's fourth code).
constexpr std::array<std::uint8_t, 256> MakeGroupByteTable() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) t[b] = kCodeChar[b & 63];
  return t;
}

// The character of every value of a tail byte, which carries its code as its whole value; one
// above 63 has no character and decodes to a blank.
constexpr std::array<std::uint8_t, 256> MakeTailByteTable() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) t[b] = b < 64 ? kCodeChar[b] : kBlank;
  return t;
}

constexpr std::array<std::uint8_t, 256> kGroupByteChar = MakeGroupByteTable();
constexpr std::array<std::uint8_t, 256> kTailByteChar = MakeTailByteTable();
}  // namespace

constinit const std::array<std::uint8_t, 64> PackedCharTable = kCodeChar;

std::array<std::uint8_t, 4> UnpackGroup(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  return {static_cast<std::uint8_t>(b0 & 0x3F), static_cast<std::uint8_t>(b1 & 0x3F),
          static_cast<std::uint8_t>(b2 & 0x3F),
          static_cast<std::uint8_t>((b0 >> 6) | ((b1 >> 6) << 2) | ((b2 >> 6) << 4))};
}

// A group's characters straight from its bytes: three by table on the whole byte, the fourth
// from the bytes' top bits gathered into its code.
std::uint8_t* DecodePackedChars(const std::uint8_t* packed, std::uint8_t n, std::uint8_t* out) {
  const std::uint8_t* const groups_end = packed + 3 * (n / 4);
  for (; packed != groups_end; packed += 3, out += 4) {
    const unsigned b0 = packed[0], b1 = packed[1], b2 = packed[2];
    out[0] = kGroupByteChar[b0];
    out[1] = kGroupByteChar[b1];
    out[2] = kGroupByteChar[b2];
    out[3] = kCodeChar[(b0 >> 6) | ((b1 >> 4) & 0x0C) | ((b2 >> 2) & 0x30)];
  }
  for (int i = 0; i < n % 4; ++i) *out++ = kTailByteChar[packed[i]];
  return out;
}

void DecodePackedText(const std::uint8_t* packed, std::uint8_t n, Text255& out) {
  DecodePackedChars(packed, n, out.raw_buffer() + 1);
  out.raw_buffer()[0] = n;
}

void DecodePackedText(Text255& buffer, std::uint8_t n) {
  // Decoded characters outrun the packed bytes (four for three), so decoding in place would
  // overwrite bytes not yet read: the packed bytes are taken apart from a copy.
  std::uint8_t copy[PackedLength(255)];
  const std::uint8_t* const packed = buffer.raw() + 1;
  for (int i = 0; i < PackedLength(n); ++i) copy[i] = packed[i];
  DecodePackedText(copy, n, buffer);
}

}  // namespace abonix
