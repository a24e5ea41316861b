#pragma once
// What the go-to-row dialog decides about the number typed: go, refuse a text that is no integer,
// or refuse a number outside the grid's data rows. Kept below the windows, without Qt, so the rule
// is tested without a widget.

#include <optional>
#include <string>
#include <string_view>

namespace abonix {

// A whole decimal number in the 32-bit range: blanks around it, an optional sign, digits.
// Anything else is no integer.
std::optional<int> ParseRowNumber(std::string_view text);

enum class GoToRowVerdict { kGo, kNotInteger, kOutOfRange };

struct GoToRowAnswer {
  GoToRowVerdict verdict = GoToRowVerdict::kNotInteger;
  int row = 0;          // the row to go to with kGo
  std::string message;  // UTF-8, for the refusals
};

// The data rows are 1 to row_count - 1 (row 0 holds the titles). `text` is UTF-8.
GoToRowAnswer CheckGoToRow(std::string_view text, int row_count);

}  // namespace abonix
