// Trimming, words of a command line, number reading and the CP866 conversion.
#include "text/primitives.h"

namespace abonix {

namespace {
constexpr char kBlank = ' ';

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == kBlank) text.remove_prefix(1);
  while (!text.empty() && text.back() == kBlank) text.remove_suffix(1);
  return text;
}

void TrimBlanks(Text255& text) {
  const std::string_view view = text.view();
  const std::string_view trimmed = TrimBlanks(view);
  if (trimmed.size() == view.size()) return;
  text.assign(trimmed.data(), trimmed.size());
}

Text255 NextWord(Text255& line) {
  TrimBlanks(line);
  const std::string_view view = line.view();
  const std::size_t blank = view.find(kBlank);
  const std::size_t p = blank == std::string_view::npos ? view.size() : blank;
  Text255 word(TrimBlanks(view.substr(0, p)));
  line.erase(0, p);
  return word;
}

std::int32_t NextInt(Text255& line, std::int32_t def) {
  Text255 word = NextWord(line);
  TrimBlanks(word);
  const NumberReading n = ReadNumber(word.view());
  return n.ok ? n.value : def;
}

bool NextFlag(Text255& line, std::uint8_t def) {
  return NextInt(line, def) == 1;
}

// Decimal numbers must fit the signed 32-bit range (-2147483648 only with its "-"). Hexadecimal
// ones may use all 32 bits and are taken as that bit pattern ("$FFFFFFFF" is -1), as a 32-bit
// register holds them. A digit that would go beyond that ends the reading with failure like any
// other offending character: the value is then that of the digits before it.
NumberReading ReadNumber(std::string_view text) {
  NumberReading result;
  std::size_t i = 0;
  while (i < text.size() && text[i] == kBlank) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  }
  const std::uint64_t limit =
      hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : static_cast<std::uint64_t>(0x7FFFFFFF));
  std::uint64_t value = 0;
  bool any_digit = false;
  for (; i < text.size(); ++i) {
    const int d = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) break;
    const std::uint64_t next = value * (hex ? 16u : 10u) + static_cast<unsigned>(d);
    if (next > limit) break;
    value = next;
    any_digit = true;
  }
  const auto bits = static_cast<std::uint32_t>(value);
  if (i < text.size() || !any_digit) {
    result.value = static_cast<std::int32_t>(bits);
    result.ok = false;
    return result;
  }
  result.value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
  result.ok = true;
  return result;
}

std::uint8_t DosToWinChar(std::uint8_t c) {
  if (c >= 128 && c <= 175) return static_cast<std::uint8_t>(c + 64);
  if (c >= 224 && c <= 239) return static_cast<std::uint8_t>(c + 16);
  if (c == 240) return 168;  // Ё
  if (c == 241) return 184;  // ё
  return c;
}

void DosToWin(char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<char>(DosToWinChar(static_cast<std::uint8_t>(bytes[i])));
  }
}

void DosToWin(Text255& text) {
  DosToWin(text.data(), text.size());
}

std::uint8_t WinToDosChar(std::uint8_t c) {
  if (c >= 192 && c <= 239) return static_cast<std::uint8_t>(c - 64);
  if (c >= 240) return static_cast<std::uint8_t>(c - 16);
  if (c == 168) return 240;  // Ё
  if (c == 184) return 241;  // ё
  return c;
}

}  // namespace abonix
