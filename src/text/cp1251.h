#pragma once
// Windows-1251 <-> Unicode (UTF-8) at the edges of the program: widgets, clipboard, command-line
// output. Inside the core every text stays Windows-1251.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace abonix {

// Decodes Windows-1251 bytes into UTF-8. Every byte has a meaning (0x98, unassigned in the code
// page, becomes U+FFFD).
std::string Cp1251ToUtf8(std::string_view bytes);

// Unicode code point of one Windows-1251 byte.
char32_t Cp1251ToCodePoint(std::uint8_t byte);

// The Windows-1251 byte of a code point, or -1 when the code page cannot hold it.
int CodePointToCp1251(char32_t cp);

struct Utf8ToCp1251Result {
  std::string bytes;          // the converted text; unrepresentable characters become '?'
  bool complete = true;       // false when some character could not be held
  std::size_t first_bad = 0;  // byte offset in the UTF-8 input of the first such character
};

// One UTF-8 sequence at text[pos] (pos < text.size()): its code point and length in bytes, or
// code point -1 and length 1 for an invalid sequence (overlong forms, surrogates, beyond
// U+10FFFF, cut short), whose first byte then stands alone.
struct Utf8Char {
  long cp;
  std::size_t len;
};
Utf8Char DecodeUtf8(std::string_view text, std::size_t pos);

// Encodes UTF-8 as Windows-1251. Invalid UTF-8 counts as unrepresentable. Callers that store text
// for the user must check `complete` and refuse or mark the text instead of writing the '?'.
Utf8ToCp1251Result Utf8ToCp1251(std::string_view utf8);

}  // namespace abonix
