// The apartment directory scanners: format 2 (texts in CP866) and format 6 (texts in
// Windows-1251, fields in another order). Records are 11 bytes plus the surname characters they
// carry; a surname that repeats is not stored again.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "catalogue/street_table.h"
#include "search/block_loop.h"
#include "search/search_engine.h"
#include "text/primitives.h"
#include "text/text255.h"

namespace abonix {

namespace {

constexpr std::int32_t kApartmentFixedBytes = 11;
constexpr int kLongestSurname = 30;
constexpr std::uint8_t kFeminineEnding866 = 128;   // "А" in CP866
constexpr std::uint8_t kFeminineEnding1251 = 192;  // "А" in Windows-1251

// Surname characters a record carries for its control value.
inline std::int32_t CarriedSurname(std::uint32_t control) {
  return control >= 1 && control <= kLongestSurname ? static_cast<std::int32_t>(control) : 0;
}

// The address and telephone words, the same in both formats apart from their places.
inline void DecodeWords(TAbonent& abonent, TStreetTable& streets, std::uint32_t street_word,
                        std::uint32_t house_word, std::uint32_t apartment_word,
                        std::uint32_t phone_word) {
  streets.Current = static_cast<std::uint16_t>(street_word >> 3);
  abonent.Letter = static_cast<std::uint8_t>(street_word & 7);
  abonent.House = static_cast<std::uint16_t>(house_word >> 6);
  abonent.Building = static_cast<std::uint8_t>(house_word & 63);
  abonent.Apartment = static_cast<std::uint16_t>(apartment_word >> 4);
  abonent.PhoneNumber = static_cast<std::int32_t>(phone_word * 16 + (apartment_word & 15));
}

using CodeTable = std::array<std::uint8_t, 256>;

// Name := surname, then " X.Y." from the initials when with_initials; with kConvert every byte
// goes through table (CP866 to Windows-1251). Whatever does not fit in 255 bytes is cut.
template <bool kConvert>
inline void BuildName(Text255& name, const std::uint8_t* surname, std::size_t surname_length,
                      std::uint8_t first, std::uint8_t second, bool with_initials,
                      const CodeTable& table) {
  std::uint8_t* raw = name.raw_buffer();
  std::size_t n = std::min(surname_length, Text255::kCapacity);
  if constexpr (kConvert) {
    for (std::size_t i = 0; i < n; ++i) raw[1 + i] = table[surname[i]];
    first = table[first];
    second = table[second];
  } else {
    std::memcpy(raw + 1, surname, n);
  }
  if (with_initials) {
    const std::uint8_t tail[5] = {' ', first, '.', second, '.'};
    for (std::size_t i = 0; i < 5 && n < Text255::kCapacity; ++i) raw[1 + n++] = tail[i];
  }
  raw[0] = static_cast<std::uint8_t>(n);
}

}  // namespace

// The remembered surname starts empty in every file, so that what a file gives does not depend
// on the database searched before it: a leading control value 0 gives an empty surname, a
// leading 31 the letter "А" alone. Control values with no meaning (32-127) carry no surname
// bytes and give the remembered surname, as value 0 does.
void SearchEngine::RunFindComp(const std::string& path) {
  CodeTable dos_to_win;
  for (int c = 0; c < 256; ++c) dos_to_win[c] = DosToWinChar(static_cast<std::uint8_t>(c));

  // Kept in CP866; one more byte for the feminine ending.
  std::uint8_t remembered[kLongestSurname + 1];
  std::size_t remembered_length = 0;

  CurAbonent.Birthday.clear();
  CurAbonent.Remark.clear();
  const bool name_tested = Cond.SurnameCond.Active || Cond.Surname2Cond.Active;
  const bool phone_tested = Cond.PhoneCond.Active;

  RunBlockLoop<kApartmentMargin>(*this, path, [&](const std::uint8_t* r, std::int32_t avail) {
    if (avail < kApartmentFixedBytes) return std::int32_t{0};
    const std::uint32_t control = r[0] & 0x7F;
    const std::int32_t carried = CarriedSurname(control);
    const std::int32_t size = kApartmentFixedBytes + carried;
    if (avail < size) return std::int32_t{0};

    ++DbRecordCount;
    DecodeWords(CurAbonent, StreetTable, Word16(r + 1), Word16(r + 3), Word16(r + 5),
                Word16(r + 7));
    std::size_t surname_length = remembered_length;
    if (carried > 0) {
      std::memcpy(remembered, r + 11, static_cast<std::size_t>(carried));
      remembered_length = surname_length = static_cast<std::size_t>(carried);
    } else if (control == 31) {
      // The feminine form: the ending is added for this record only.
      remembered[remembered_length] = kFeminineEnding866;
      surname_length = remembered_length + 1;
    }
    const std::uint8_t first = r[9];
    const std::uint8_t second = r[10];
    const bool with_initials = first != ' ' || second != ' ';

    if (name_tested)
      BuildName<true>(CurAbonent.Name, remembered, surname_length, first, second, with_initials,
                      dos_to_win);
    if (phone_tested)
      PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);
    if (MatchAbonent()) {
      if (!name_tested)
        BuildName<true>(CurAbonent.Name, remembered, surname_length, first, second, with_initials,
                        dos_to_win);
      if (!phone_tested)
        PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);
      OutToStringGridAll();
    }
    return size;
  });
}

// As in format 2, the remembered surname starts empty in every file, and control values with no
// meaning (32-255) carry no surname bytes and give the remembered surname, as value 0 does.
void SearchEngine::RunFindComp_(const std::string& path) {
  const CodeTable as_stored{};  // not looked at: format 6 texts are used as stored

  // Value 31 appends to it, so it may grow to a whole text.
  Text255 remembered;

  CurAbonent.Birthday.clear();
  CurAbonent.Remark.clear();
  const bool name_tested = Cond.SurnameCond.Active || Cond.Surname2Cond.Active;
  const bool phone_tested = Cond.PhoneCond.Active;

  RunBlockLoop<kApartmentMargin>(*this, path, [&](const std::uint8_t* r, std::int32_t avail) {
    if (avail < kApartmentFixedBytes) return std::int32_t{0};
    const std::uint32_t control = r[8];
    const std::int32_t carried = CarriedSurname(control);
    const std::int32_t size = kApartmentFixedBytes + carried;
    if (avail < size) return std::int32_t{0};

    ++DbRecordCount;
    DecodeWords(CurAbonent, StreetTable, Word16(r + 4), Word16(r + 6), Word16(r + 2),
                Word16(r + 0));
    if (carried > 0) {
      remembered.assign(r + 9, static_cast<std::size_t>(carried));
    } else if (control == 31) {
      remembered.push_back(static_cast<char>(kFeminineEnding1251));
    }
    const std::uint8_t first = r[9 + carried];
    const std::uint8_t second = r[10 + carried];
    const auto* surname = reinterpret_cast<const std::uint8_t*>(remembered.data());

    if (name_tested)
      BuildName<false>(CurAbonent.Name, surname, remembered.size(), first, second, true, as_stored);
    if (phone_tested)
      PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);
    if (MatchAbonent()) {
      if (!name_tested)
        BuildName<false>(CurAbonent.Name, surname, remembered.size(), first, second, true,
                         as_stored);
      if (!phone_tested)
        PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);
      OutToStringGridAll();
    }
    return size;
  });
}

}  // namespace abonix
