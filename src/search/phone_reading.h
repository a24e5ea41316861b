#pragma once
// Telephone numbers as people write them: "(8312) 74-64-32", "+7 (8312) 62-58-92",
// "8 8312 625892", "62 58 92", "62.58.92". The search reads a telephone text this way only when
// the text as typed finds nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace abonix {

struct WrittenPhone {
  std::string Number;    // the subscriber's digits
  std::string CityCode;  // the city code box text for the city written, empty when none was
};

// Reads a telephone text made of digits, blanks (tabs and line ends too, which a cell copied
// from the grid brings along), dashes, dots, one pair of brackets around the city code and a
// leading "+7", "8" or "7" before it. city_codes are the codes of the catalogue
// as stored (as the city code box holds them, "(8312)"): a code written without brackets is
// recognised only when it is one of these, with at least five digits after it; a code in
// brackets is taken as written and given as the catalogue spells it when it has it. Nothing when
// the text holds anything else, no digits, or a "+" other than "+7" at the start.
std::optional<WrittenPhone> ReadWrittenPhone(std::string_view text,
                                             const std::vector<std::string>& city_codes);

}  // namespace abonix
