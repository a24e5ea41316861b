/*
 * Parses the typed row number and turns it into a go, not-integer or out-of-range answer with its
 * Russian message.
 */
#include "workspace/goto_row.h"

#include <cstdint>
#include <limits>

namespace abonix {

std::optional<int> ParseRowNumber(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  // A bare sign, or nothing but blanks, is no integer.
  if (begin == end) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The bound is one past the int maximum so that "-2147483648" parses. "2147483648" passes this
    // check but is refused once the sign is applied.
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

GoToRowAnswer CheckGoToRow(std::string_view text, int row_count) {
  GoToRowAnswer answer;
  const std::optional<int> n = ParseRowNumber(text);
  if (!n) {
    answer.verdict = GoToRowVerdict::kNotInteger;
    answer.message = "«" + std::string(text) + "» — не целое число.";
  } else if (*n > 0 && *n < row_count) {
    answer.verdict = GoToRowVerdict::kGo;
    answer.row = *n;
  } else {
    answer.verdict = GoToRowVerdict::kOutOfRange;
    answer.message = "Введите число от 1 до " + std::to_string(std::int64_t{row_count} - 1);
  }
  return answer;
}

}  // namespace abonix
