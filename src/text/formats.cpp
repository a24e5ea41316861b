// Telephone and house texts, and database paths.
#include "text/decimal.h"
#include "text/primitives.h"

namespace abonix {

namespace {
constexpr std::uint8_t kCyrillicCapitalA = 192;  // "А"
constexpr std::uint8_t kLetterBase = 191;        // letter code = Windows-1251 code - 191

bool IsDigit(std::uint8_t c) {
  return c >= '0' && c <= '9';
}
bool IsCyrillicCapital(std::uint8_t c) {
  return c >= 192 && c <= 223;
}
bool IsCyrillicLetter(std::uint8_t c) {
  return c >= 192;
}

// Bytes first to last-1 (from 0) of text, as a text.
Text255 Part(const Text255& text, std::size_t first, std::size_t last) {
  Text255 part;
  if (first < last) part.assign(text.data() + first, last - first);
  return part;
}

HouseNumber ReadHouseParts(const Text255& first, const Text255& second, std::uint8_t letter) {
  HouseNumber h;
  h.house = static_cast<std::uint16_t>(ReadNumber(first.view()).value);
  h.letter = letter;
  h.building = static_cast<std::uint8_t>(ReadNumber(second.view()).value);
  return h;
}
}  // namespace

Text255 GroupFromRight(const Text255& text, char separator, int n) {
  if (n <= 0) return text;  // no group size, nothing to insert
  // The whole result is built first (at most 510 bytes) and then cut to 255.
  char out[2 * Text255::kCapacity];
  std::size_t len = 0;
  const auto size = static_cast<int>(text.size());
  for (int pos = 0; pos < size; ++pos) {
    // A separator stands before the character pos (from 0) when it is not the first and its
    // distance from the end is a multiple of n.
    if (pos > 0 && (size - pos) % n == 0) out[len++] = separator;
    out[len++] = static_cast<char>(text[static_cast<std::size_t>(pos)]);
  }
  return Text255(std::string_view(out, len));
}

Text255 FormatPhone(const Text255& phone) {
  const std::string_view view = phone.view();
  const std::size_t bracket = view.find(')');
  if (bracket == std::string_view::npos) return GroupFromRight(phone, '-', 2);
  Text255 result(view.substr(0, bracket + 1));
  result.push_back(' ');
  const Text255 rest(TrimBlanks(view.substr(bracket + 1)));
  result.append(GroupFromRight(rest, '-', 2).view());
  return result;
}

Text255 StripDashes(const Text255& text) {
  Text255 result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-') result.push_back(static_cast<char>(text[i]));
  }
  return result;
}

namespace {
// The decimal text of value with its sign, as printf's "%d" writes it.
Text255 SignedDecimal(std::int64_t value) {
  char digits[1 + kMaxDecimalDigits];
  std::size_t n = 0;
  if (value < 0) digits[n++] = '-';
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  n += WriteDecimal(digits + n, magnitude);
  return Text255(std::string_view(digits, n));
}
}  // namespace

Text255 NumberOrEmpty(std::int64_t value) {
  if (value == 0) return Text255();
  return SignedDecimal(value);
}

Text255 PhoneNumberToText(std::int32_t number) {
  const Text255 digits = SignedDecimal(number);
  Text255 result;
  for (std::size_t pad = digits.size(); pad < 6; ++pad) result.push_back('0');
  result.append(digits.view());
  return result;
}

// The letter is kept in a byte: a code above 64 (which no format produces) wraps around.
Text255 FormatHouse(std::uint16_t house, std::uint8_t letter, std::uint8_t building) {
  Text255 result = NumberOrEmpty(house);
  if (letter != 0) result.push_back(static_cast<char>(letter + kLetterBase));
  if (building != 0) {
    result.push_back('/');
    result.append(NumberOrEmpty(building).view());
  }
  return result;
}

HouseNumber ParseHouse(const Text255& text) {
  Text255 t(text);
  TrimBlanks(t);
  std::uint8_t letter = 0;

  // Digits lead; the first other character ends the scan. A Cyrillic capital (a Latin "A" taken
  // as the Cyrillic one) closes the first part; anything else separates the parts.
  std::size_t first_end = t.size();  // first part: bytes [0, first_end)
  std::size_t second_begin = t.size();
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (t[k] == 'A') t[k] = kCyrillicCapitalA;
    if (IsDigit(t[k])) continue;
    first_end = IsCyrillicCapital(t[k]) ? k + 1 : k;
    second_begin = k + 1;
    break;
  }

  Text255 parts[2] = {Part(t, 0, first_end), Part(t, second_begin, t.size())};
  for (Text255& part : parts) {
    TrimBlanks(part);
    // From the last character to the first: a Cyrillic capital gives the letter, digits stay,
    // everything else goes.
    for (std::size_t i = part.size(); i-- > 0;) {
      const std::uint8_t c = part[i];
      if (IsDigit(c)) continue;
      if (IsCyrillicCapital(c)) letter = static_cast<std::uint8_t>(c - kLetterBase);
      part.erase(i, 1);
    }
  }
  return ReadHouseParts(parts[0], parts[1], letter);
}

HouseNumber ParseStoredHouse(const Text255& text) {
  Text255 t(text);
  TrimBlanks(t);
  std::uint8_t letter = 0;

  // Digits and Cyrillic letters of either case lead; the first other character separates.
  std::size_t first_end = t.size();
  std::size_t second_begin = t.size();
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (IsDigit(t[k]) || IsCyrillicLetter(t[k])) continue;
    first_end = k;
    second_begin = k + 1;
    break;
  }

  Text255 parts[2] = {Part(t, 0, first_end), Part(t, second_begin, t.size())};
  for (Text255& part : parts) {
    TrimBlanks(part);
    // Only a letter in the last place counts; the rest is read for its leading digits.
    if (!part.empty() && IsCyrillicLetter(part[part.size() - 1])) {
      letter = static_cast<std::uint8_t>(part[part.size() - 1] - kLetterBase);
      part.truncate(part.size() - 1);
    }
  }
  return ReadHouseParts(parts[0], parts[1], letter);
}

// The name is trimmed in both cases: blanks around a typed name never belong to it (the Windows
// file system dropped trailing ones itself), and an absolute name is kept otherwise as typed.
std::string MakeDatabasePath(const std::string& folder, std::string_view name) {
  const std::string_view t = TrimBlanks(name);
  std::string result = !t.empty() && t.front() == '/' ? std::string(t) : folder + std::string(t);
  bool has_extension = false;
  if (t.size() >= 4) {
    const std::string_view tail = t.substr(t.size() - 4);
    has_extension = tail[0] == '.' && (tail[1] == 'p' || tail[1] == 'P') &&
                    (tail[2] == 'h' || tail[2] == 'H') && (tail[3] == 'n' || tail[3] == 'N');
  }
  if (!has_extension) result += ".Phn";
  return result;
}

}  // namespace abonix
