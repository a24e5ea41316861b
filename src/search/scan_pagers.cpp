// The pager directory scanner, format 4: a name (repeated names are not stored again), a free
// street text, a pager number and the operator. Pager records have no house or apartment.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/street_table.h"
#include "search/block_loop.h"
#include "search/search_engine.h"
#include "text/cp1251.h"
#include "text/text255.h"

namespace abonix {

namespace {

constexpr std::int32_t kPagerFixedBytes = 5;

// The operators by code; codes 5 to 15 have no entry and show an empty remark.
constexpr std::array<std::string_view, 5> PagerOperators = {"", "Вессолинк", "Радуга-поиск",
                                                            "Телеком", ""};

}  // namespace

// The remembered name starts empty in every file, so that what a file gives does not depend on
// the database searched before it: a leading record with name control 0 has an empty name.
void SearchEngine::RunFindComp_P(const std::string& path) {
  std::array<Text255, 16> remarks;  // by operator code; 5-15 stay empty
  for (std::size_t code = 0; code < PagerOperators.size(); ++code)
    remarks[code].Assign(Utf8ToCp1251(PagerOperators[code]).bytes);

  // The name is kept in place: while the scanner runs nothing else writes CurAbonent.Name, so
  // it holds the remembered name until a record carries a new one.
  CurAbonent.Name.clear();
  Text255 street;

  CurAbonent.Birthday.clear();
  const bool phone_tested = Cond.PhoneCond.Active;
  const bool street_tested = Cond.StreetCond.Active;
  // A house or apartment condition fails every pager record, whatever the other tests give.
  const bool never_matches = Cond.HouseCond.Active || Cond.ApartmentCond.Active;

  RunBlockLoop<kPagerMargin>(*this, path, [&](const std::uint8_t* r, std::int32_t avail) {
    if (avail < kPagerFixedBytes) return std::int32_t{0};
    const std::int32_t name_length = r[0] & 63;
    const std::int32_t street_length = r[1] & 63;
    const std::int32_t size = kPagerFixedBytes + name_length + street_length;
    if (avail < size) return std::int32_t{0};

    ++DbRecordCount;
    if (name_length > 0) CurAbonent.Name.assign(r + 5, static_cast<std::size_t>(name_length));
    CurAbonent.PhoneNumber = static_cast<std::int32_t>(Word16(r + 3) * 16 + (r[2] & 15));
    const std::uint8_t* const street_text = r + 5 + name_length;
    if (street_tested) {
      street.assign(street_text, static_cast<std::size_t>(street_length));
      StreetTable.SetFreeStreet(street);
    }
    if (phone_tested)
      PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 1);

    if (!never_matches && MatchAbonent()) {
      if (!street_tested) {
        street.assign(street_text, static_cast<std::size_t>(street_length));
        StreetTable.SetFreeStreet(street);
      }
      if (!phone_tested)
        PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 1);
      CurAbonent.House = 0;
      CurAbonent.Letter = 0;
      CurAbonent.Building = 0;
      CurAbonent.Apartment = 0;
      CurAbonent.Remark = remarks[r[2] >> 4];
      OutToStringGridAll();
    }
    return size;
  });
}

}  // namespace abonix
