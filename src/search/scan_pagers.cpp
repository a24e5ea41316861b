// The pager directory scanner, format 4: a name (repeated names are not stored again), a free
// street text, a pager number and the operator. Pager records have no house or apartment.
//
// The name's tests are run when a record carries a name, and their verdict holds for the
// records that repeat it; only the records whose name passed are tested further.

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/street_table.h"
#include "search/block_loop.h"
#include "search/condition_parts.h"
#include "search/search_engine.h"
#include "text/cp1251.h"
#include "text/text255.h"

namespace abonix {

namespace {

constexpr std::int32_t kPagerFixedBytes = 5;

// The operators by code; codes 5 to 15 have no entry and show an empty remark.
constexpr std::array<std::string_view, 5> PagerOperators = {"", "Вессолинк", "Радуга-поиск",
                                                            "Телеком", ""};

// Text := the n bytes at from (n from 1 to 63), in a few moves of whole words rather than a
// call: it runs for a record carrying a name whenever the name may be shown.
inline void AssignShort(Text255& text, const std::uint8_t* from, std::size_t n) {
  static_assert(63 <= Text255::kCapacity, "a name of six bits of length fits a text");
  assert(n >= 1 && n <= 63);
  std::uint8_t* to = text.raw_buffer() + 1;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
  text.raw_buffer()[0] = static_cast<std::uint8_t>(n);
}

}  // namespace

// The remembered name starts empty in every file, so that what a file gives does not depend on
// the database searched before it: a leading record with name control 0 has an empty name.
void SearchEngine::RunFindComp_P(const std::string& path) {
  std::array<Text255, 16> remarks;  // by operator code; 5-15 stay empty
  for (std::size_t code = 0; code < PagerOperators.size(); ++code)
    remarks[code].Assign(Utf8ToCp1251(PagerOperators[code]).bytes);

  const bool rows_shown = Sink->WantsRows();
  const bool names_tested = Cond.SurnameCond.Active || Cond.Surname2Cond.Active;
  const bool phone_tested = Cond.PhoneCond.Active;
  const bool street_tested = Cond.StreetCond.Active;
  const bool record_tested = phone_tested || street_tested;
  // A house or apartment condition fails every pager record, whatever the other tests give.
  const bool never_matches = Cond.HouseCond.Active || Cond.ApartmentCond.Active;

  // The name is kept in place: while the scanner runs nothing else writes CurAbonent.Name, so
  // it holds the remembered name until a record carries a new one.
  CurAbonent.Name.clear();
  CurAbonent.Birthday.clear();
  Text255 street;
  const std::array<bool, 256> first_allowed =
      AllowedFirstBytes({&Cond.SurnameCond, &Cond.Surname2Cond});
  // A street text that is empty, or begins with a byte the street condition does not let pass,
  // fails it.
  const bool street_fixes_first = FixesFirstByte(Cond.StreetCond);
  const std::array<bool, 256> street_first_allowed = AllowedFirstBytes({&Cond.StreetCond});
  // The telephone text is digits, which upper-casing leaves as they are.
  const std::array<bool, 256> phone_first_allowed = AllowedFirstBytes({&Cond.PhoneCond});
  bool name_passes = true;  // the verdict of the name's tests on the remembered name
  if (names_tested && !never_matches)
    name_passes = MatchAbonentWithout(*this, {&Cond.PhoneCond, &Cond.StreetCond});

  RunBlockLoop<kPagerMargin>(*this, path, [&](const std::uint8_t* r, std::int32_t avail) {
    if (avail < kPagerFixedBytes) return std::int32_t{0};
    const std::int32_t name_length = r[0] & 63;
    const std::int32_t street_length = r[1] & 63;
    const std::int32_t size = kPagerFixedBytes + name_length + street_length;
    if (avail < size) return std::int32_t{0};

    ++DbRecordCount;
    if (never_matches) return size;
    // A carried name whose first character the name conditions do not let pass fails them, and
    // is not kept: no record gives a row before the next name comes. Decided without a branch
    // on whether the record carries a name, which no predictor could guess; the byte looked at
    // when it carries none is the record's own and is not used.
    const bool carries = name_length > 0;
    if (carries & first_allowed[r[kPagerFixedBytes - 1 + carries]]) {
      AssignShort(CurAbonent.Name, r + kPagerFixedBytes, static_cast<std::size_t>(name_length));
      name_passes =
          !names_tested || MatchAbonentWithout(*this, {&Cond.PhoneCond, &Cond.StreetCond});
    } else {
      name_passes &= !carries;
    }
    if (!name_passes) return size;

    const std::uint8_t* const street_text = r + kPagerFixedBytes + name_length;
    const auto phone_number = static_cast<std::uint32_t>(Word16(r + 3) * 16 + (r[2] & 15));
    if (record_tested) {
      if (street_fixes_first && (street_length == 0 || !street_first_allowed[street_text[0]]))
        return size;
      if (street_tested) {
        street.assign(street_text, static_cast<std::size_t>(street_length));
        StreetTable.SetFreeStreet(street);
      }
      if (phone_tested) {
        if (!phone_first_allowed[FirstDigit(phone_number, 1)]) return size;
        PutDecimal(CurAbonent.Phone, phone_number, 1);
      }
      if (!MatchAbonent()) return size;
    }

    if (rows_shown) {
      CurAbonent.PhoneNumber = static_cast<std::int32_t>(phone_number);
      if (!street_tested) {
        street.assign(street_text, static_cast<std::size_t>(street_length));
        StreetTable.SetFreeStreet(street);
      }
      if (!phone_tested) PutDecimal(CurAbonent.Phone, phone_number, 1);
      CurAbonent.House = 0;
      CurAbonent.Letter = 0;
      CurAbonent.Building = 0;
      CurAbonent.Apartment = 0;
      CurAbonent.Remark = remarks[r[2] >> 4];
    }
    OutToStringGridAll();
    return size;
  });
}

}  // namespace abonix
