#pragma once
// What the organization and pager scanners need to test once what several records share (an
// organization's address and words, a repeated name), instead of per record.
//
// MatchAbonent's verdict is the AND of its field tests: each test only clears the flag and has
// no effect of its own. So a part of the tests can run on its own, and a record fails when any
// part fails.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <initializer_list>

#include "search/conditions.h"
#include "search/search_engine.h"
#include "text/folding.h"

namespace abonix {

// MatchAbonent with the given text conditions switched off for the call.
inline bool MatchAbonentWithout(SearchEngine& engine, std::initializer_list<TTextCondition*> off) {
  bool active[4] = {};  // one for each text condition: names, street, telephone
  assert(off.size() <= std::size(active));
  std::size_t i = 0;
  for (TTextCondition* c : off) {
    active[i++] = c->Active;
    c->Active = false;
  }
  const bool ok = engine.MatchAbonent();
  i = 0;
  for (TTextCondition* c : off) c->Active = active[i++];
  return ok;
}

// Whether an active condition on an upper-cased text (name or street; a telephone, being
// digits, is the same upper-cased) fixes the text's first character: a prefix, an equality or a
// mask that does not begin with "?". An empty text then fails it too.
inline bool FixesFirstByte(const TTextCondition& c) {
  return c.Active && !c.Value.empty() &&
         (c.Mode == kModePrefix || c.Mode == kModeEqual ||
          (c.Mode == kModeMask && c.Value[0] != '?'));
}

// Which first bytes of a text the given conditions on it let pass at all (see FixesFirstByte).
// A text that begins otherwise fails them without a call of the matching rules.
inline std::array<bool, 256> AllowedFirstBytes(
    std::initializer_list<const TTextCondition*> conditions) {
  std::array<bool, 256> allowed;
  allowed.fill(true);
  for (const TTextCondition* c : conditions) {
    if (!FixesFirstByte(*c)) continue;
    for (std::size_t b = 0; b < allowed.size(); ++b)
      if (UpperCase1251Char(static_cast<std::uint8_t>(b)) != c->Value[0]) allowed[b] = false;
  }
  return allowed;
}

// The first character of a telephone number's decimal text filled on the left with "0" to at
// least min_digits characters (1 to 7), as PutDecimal writes it, without writing the text. The
// number has at most 20 bits (7 digits).
inline std::uint8_t FirstDigit(std::uint32_t number, int min_digits) {
  static constexpr std::uint32_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  int digits = (number >= 10) + (number >= 100) + (number >= 1000) + (number >= 10000) +
               (number >= 100000) + (number >= 1000000);  // digits - 1
  digits = std::max(digits, min_digits - 1);
  return static_cast<std::uint8_t>('0' + number / kPowers[digits]);
}

}  // namespace abonix
