// Telephone texts as people write them, read into a number and a city code.

#include "search/phone_reading.h"

#include <algorithm>
#include <cstddef>

namespace abonix {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// A blank, or the tab and line end that a cell copied from the grid brings along.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsSeparator(char c) {
  return IsBlank(c) || c == '-' || c == '.';
}
std::string DigitsOf(std::string_view text) {
  std::string d;
  for (char c : text)
    if (IsDigit(c)) d.push_back(c);
  return d;
}

// A written local number is never shorter than this.
constexpr std::size_t kMinLocalDigits = 5;

// The catalogue's spelling of the code with these digits, or the digits in brackets.
std::string StoredCode(const std::string& digits, const std::vector<std::string>& city_codes) {
  for (const std::string& code : city_codes)
    if (DigitsOf(code) == digits) return code;
  return "(" + digits + ")";
}

}  // namespace

std::optional<WrittenPhone> ReadWrittenPhone(std::string_view text,
                                             const std::vector<std::string>& city_codes) {
  // Only digits, separators, "(" ")" and a leading "+".
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  const bool plus = start < text.size() && text[start] == '+';
  if (plus) ++start;
  const std::string_view body = text.substr(start);
  const std::size_t open = body.find('(');
  const std::size_t close = body.find(')');
  for (char c : body)
    if (!IsDigit(c) && !IsSeparator(c) && c != '(' && c != ')') return std::nullopt;
  if ((open == std::string_view::npos) != (close == std::string_view::npos)) return std::nullopt;

  // The trunk prefix before a code: "+7", "7" or "8" ("+" only with 7).
  auto trunk_ok = [&](const std::string& before) {
    if (plus) return before == "7";
    return before.empty() || before == "7" || before == "8";
  };

  WrittenPhone out;
  if (open != std::string_view::npos) {
    // The city code in brackets, one pair only, after at most the trunk prefix.
    if (close < open || body.find('(', open + 1) != std::string_view::npos ||
        body.find(')', close + 1) != std::string_view::npos)
      return std::nullopt;
    const std::string_view before = body.substr(0, open);
    const std::string_view inside = body.substr(open + 1, close - open - 1);
    if (!trunk_ok(DigitsOf(before))) return std::nullopt;
    const std::string code = DigitsOf(inside);
    out.Number = DigitsOf(body.substr(close + 1));
    if (code.empty() || out.Number.empty()) return std::nullopt;
    out.CityCode = StoredCode(code, city_codes);
    return out;
  }

  const std::string digits = DigitsOf(body);
  if (digits.empty()) return std::nullopt;
  // A code of the catalogue at the start, after a trunk prefix or without one; longer codes
  // first, so that (8312) is not read as (83) followed by 12.
  std::vector<std::pair<std::string, std::string>> codes;  // digits, stored
  for (const std::string& code : city_codes) {
    const std::string d = DigitsOf(code);
    if (!d.empty()) codes.emplace_back(d, code);
  }
  std::stable_sort(codes.begin(), codes.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  for (std::size_t trunk = 0; trunk <= 1; ++trunk) {
    if (trunk == 1 && !(digits[0] == '7' || digits[0] == '8')) break;
    if (!trunk_ok(digits.substr(0, trunk))) continue;
    const std::string rest = digits.substr(trunk);
    for (const auto& [d, stored] : codes)
      if (rest.size() >= d.size() + kMinLocalDigits && rest.compare(0, d.size(), d) == 0) {
        out.Number = rest.substr(d.size());
        out.CityCode = stored;
        return out;
      }
  }
  if (plus) return std::nullopt;  // "+7" with no code we know
  out.Number = digits;
  return out;
}

}  // namespace abonix
