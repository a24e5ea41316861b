/*
 * Converts between Windows-1251 and UTF-8 through a table of the upper 128 byte values. Bytes go
 * to code points by table lookup and then to UTF-8 through AppendUtf8. UTF-8 goes the other way
 * through DecodeUtf8 and CodePointToCp1251. Every invalid or unrepresentable character becomes
 * '?', and the offset of the first one is recorded.
 */
#include "text/cp1251.h"

#include <array>

namespace abonix {

namespace {

// Code points of the bytes 0x80 to 0xFF. 0x98 is unassigned in the code page and shows as the
// replacement character; the replacement character encodes back to 0x98, so that every byte of a
// stored text survives a trip through the widgets unchanged.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// Writes one, two or three bytes. For example U+0410 gives 0xD0 0x90, because 0x410 >> 6 is 0x10
// and the low six bits are 0x10.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {  // every code point of the code page lies in the basic plane
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len;
  long cp;
  long min;
  // Lead bytes 0xC0 and 0xC1 can only start overlong two-byte forms, and 0xF5 and above would pass
  // U+10FFFF, so all of them fall to the invalid branch.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return {-1, 1};
  }
  // A sequence cut off by the end of text is invalid, and only its lead byte is consumed.
  if (text.size() - i < len) return {-1, 1};
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return {-1, 1};
    cp = (cp << 6) | (b & 0x3F);
  }
  // min rejects overlong forms that the lead-byte test lets through. For example E0 80 80 decodes
  // to 0, which is below 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {-1, 1};
  return {cp, len};
}

char32_t Cp1251ToCodePoint(std::uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

int CodePointToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  // The contiguous letter block maps by arithmetic: U+0410 gives 0xC0 and U+044F gives 0xFF. The
  // search below therefore covers only the first 64 table entries, which are bytes 0x80 to 0xBF.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  for (int i = 0; i < 0x40; ++i) {
    if (kHighHalf[static_cast<std::size_t>(i)] == cp) return 0x80 + i;
  }
  return -1;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Two output bytes per input byte fit the Cyrillic letters; a three-byte code point makes the
  // string grow.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, Cp1251ToCodePoint(static_cast<std::uint8_t>(c)));
  return out;
}

Utf8ToCp1251Result Utf8ToCp1251(std::string_view utf8) {
  Utf8ToCp1251Result result;
  result.bytes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const Utf8Char d = DecodeUtf8(utf8, i);
    const int byte = d.cp < 0 ? -1 : CodePointToCp1251(static_cast<char32_t>(d.cp));
    if (byte < 0) {
      // Only the first failure's offset is kept. An invalid sequence is replaced one byte at a
      // time, while a valid but unrepresentable character gets a single '?' for its whole
      // sequence.
      if (result.complete) {
        result.complete = false;
        result.first_bad = i;
      }
      result.bytes.push_back('?');
    } else {
      result.bytes.push_back(static_cast<char>(byte));
    }
    i += d.len;
  }
  return result;
}

}  // namespace abonix
