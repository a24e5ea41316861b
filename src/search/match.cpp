// The matching rules. They run once per decoded record of every searched database, so nothing
// here allocates, converts or copies: texts are compared byte by byte in place, and the name and
// street are upper-cased on the fly, one byte at a time, only as far as a comparison looks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "catalogue/street_table.h"
#include "search/search_engine.h"
#include "text/folding.h"

namespace abonix {

namespace {

// The field as it is (telephone, and the public MatchText).
struct AsStored {
  static std::uint8_t Map(std::uint8_t c) { return c; }
};
// The field as its upper-cased copy would read (name and street).
struct UpperCased {
  static std::uint8_t Map(std::uint8_t c) { return UpperCase1251Char(c); }
};

struct Bytes {
  const std::uint8_t* p;
  std::size_t n;
};
inline Bytes BytesOf(const Text255& t) {
  return {t.raw() + 1, t.size()};
}
inline Bytes BytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// field begins with pattern. A plain loop: the patterns are a few bytes long, where a call to
// memcmp costs more than the comparison.
template <class M>
bool Prefix(Bytes pattern, Bytes field) {
  if (pattern.n > field.n) return false;
  for (std::size_t i = 0; i < pattern.n; ++i)
    if (M::Map(field.p[i]) != pattern.p[i]) return false;
  return true;
}

// field begins with pattern, "?" in the pattern standing for any one character.
template <class M>
bool MaskPrefix(Bytes pattern, Bytes field) {
  if (pattern.n > field.n) return false;
  for (std::size_t i = 0; i < pattern.n; ++i)
    if (pattern.p[i] != '?' && M::Map(field.p[i]) != pattern.p[i]) return false;
  return true;
}

// pattern occurs somewhere in field.
template <class M>
bool Contains(Bytes pattern, Bytes field) {
  if (pattern.n == 0) return true;
  if (pattern.n > field.n) return false;
  const std::size_t last = field.n - pattern.n;
  const std::uint8_t first = pattern.p[0];
  for (std::size_t s = 0; s <= last; ++s) {
    if (M::Map(field.p[s]) != first) continue;
    std::size_t i = 1;
    while (i < pattern.n && M::Map(field.p[s + i]) == pattern.p[i]) ++i;
    if (i == pattern.n) return true;
  }
  return false;
}

// Byte order of field against condition text: negative, 0, positive.
template <class M>
int Compare(Bytes field, Bytes text) {
  const std::size_t n = std::min(field.n, text.n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t a = M::Map(field.p[i]);
    if (a != text.p[i]) return a < text.p[i] ? -1 : 1;
  }
  return field.n < text.n ? -1 : (field.n > text.n ? 1 : 0);
}

template <class M>
void MatchBytes(TextMode mode, Bytes field, const TTextCondition& cond, bool& ok) {
  const Bytes value = BytesOf(cond.Value);
  switch (mode) {
    case kModePrefix:
      if (!Prefix<M>(value, field)) ok = false;
      break;
    case kModeSubstring:
      if (!Contains<M>(value, field)) ok = false;
      break;
    case kModeEqual:
      if (field.n != value.n || Compare<M>(field, value) != 0) ok = false;
      break;
    case kModeMask:
      if (!MaskPrefix<M>(value, field)) ok = false;
      break;
    case kModeGreaterEq:
      if (Compare<M>(field, value) < 0) ok = false;
      break;
    case kModeLessEq:
      if (Compare<M>(field, value) > 0) ok = false;
      break;
    case kModeRange:
      // Lower bound against the whole field; upper bound against the field cut to the bound's
      // length, so that the range ИВ:ИВАНОВ takes in ИВАНОВА. An empty bound leaves it open.
      if (Compare<M>(field, value) < 0) {
        ok = false;
      } else if (ok) {
        const Bytes upto = BytesOf(cond.UpTo);
        const Bytes head{field.p, std::min(field.n, upto.n)};
        if (Compare<M>(head, upto) > 0) ok = false;
      }
      break;
    default:
      // A mode code outside the list (no list offers one) tests nothing.
      break;
  }
}

}  // namespace

bool IsPrefix(const Text255& pattern, const Text255& text) {
  return Prefix<AsStored>(BytesOf(pattern), BytesOf(text));
}

bool IsMaskPrefix(const Text255& pattern, const Text255& text) {
  return MaskPrefix<AsStored>(BytesOf(pattern), BytesOf(text));
}

void MatchText(TextMode mode, const Text255& field, const TTextCondition& condition, bool& ok) {
  MatchBytes<AsStored>(mode, BytesOf(field), condition, ok);
}

void MatchWords(const SearchConditions& cond, int first, int count, const Text255* words,
                int word_count, bool& ok) {
  for (int i = 0; i < count; ++i) {
    const Bytes word = BytesOf(cond.SearchWords[static_cast<std::size_t>(first + i)]);
    // The record words are tried until one begins with the condition word: the tests have no
    // effect of their own, so stopping at the first is the same as trying them all.
    bool found = false;
    for (int k = 0; k < word_count && !found; ++k)
      found = Prefix<AsStored>(word, BytesOf(words[k]));
    if (!found) {
      ok = false;
      return;
    }
  }
}

bool SearchEngine::MatchAbonent() {
  bool ok = true;
  const SearchConditions& c = Cond;
  const TAbonent& a = CurAbonent;
  // Every active test runs, in this order, even after an earlier one failed.
  if (c.PhoneCond.Active) MatchBytes<AsStored>(c.PhoneCond.Mode, BytesOf(a.Phone), c.PhoneCond, ok);
  if (c.SurnameCond.Active)
    MatchBytes<UpperCased>(c.SurnameCond.Mode, BytesOf(a.Name), c.SurnameCond, ok);
  if (c.Surname2Cond.Active)
    MatchBytes<UpperCased>(c.Surname2Cond.Mode, BytesOf(a.Name), c.Surname2Cond, ok);
  if (c.StreetCond.Active)
    MatchBytes<UpperCased>(c.StreetCond.Mode, BytesOf(StreetTable.GetStreetName()), c.StreetCond,
                           ok);
  if (c.HouseCond.Active) {
    const THouseCondition& h = c.HouseCond;
    switch (h.Mode) {
      case kHouseExact:
        if (a.House != h.House || a.Letter != h.Letter || a.Building != h.Building) ok = false;
        break;
      case kHouseNumber:
        if (a.House != h.House) ok = false;
        break;
      case kHouseBuilding:
        if (a.Building != h.Building) ok = false;
        break;
      default:  // outside the list: no test
        break;
    }
  }
  if (c.ApartmentCond.Active) {
    const TApartmentCondition& f = c.ApartmentCond;
    switch (f.Mode) {
      case kApartmentEqual:
        if (a.Apartment != f.Value) ok = false;
        break;
      case kApartmentGreaterEq:
        if (a.Apartment < f.Value) ok = false;
        break;
      case kApartmentLessEq:
        if (a.Apartment > f.Value) ok = false;
        break;
      case kApartmentRange:
        if (a.Apartment < f.Value || a.Apartment > f.UpTo) ok = false;
        break;
      default:  // outside the list: no test
        break;
    }
  }
  return ok;
}

}  // namespace abonix
