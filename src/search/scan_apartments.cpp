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

// The name is built in place: while a scanner runs nothing else writes CurAbonent.Name, so its
// first bytes hold the remembered surname from the record that carried it on, and a record that
// repeats the surname writes only what follows it. Bytes are written one at a time, so that the
// matching that reads them next never waits for a wider store.

// Name := its first surname_length bytes, then " X.Y." from the initials when with_initials.
// Whatever does not fit in 255 bytes is cut.
inline void EndName(Text255& name, std::size_t surname_length, std::uint8_t first,
                    std::uint8_t second, bool with_initials) {
  std::uint8_t* raw = name.raw_buffer();
  std::size_t n = surname_length;
  if (with_initials) {
    if (n + 5 <= Text255::kCapacity) {
      raw[1 + n] = ' ';
      raw[2 + n] = first;
      raw[3 + n] = '.';
      raw[4 + n] = second;
      raw[5 + n] = '.';
      n += 5;
    } else {
      const std::uint8_t tail[5] = {' ', first, '.', second, '.'};
      for (std::size_t i = 0; n < Text255::kCapacity; ++i) raw[1 + n++] = tail[i];
    }
  }
  raw[0] = static_cast<std::uint8_t>(n);
}

}  // namespace

// The end of a record step of both formats: the telephone text is made before the test only when
// a telephone condition needs it, and always for a row.
inline void SearchEngine::MatchAndShow(bool phone_tested) {
  TAbonent& a = CurAbonent;
  if (phone_tested) PutDecimal(a.Phone, static_cast<std::uint32_t>(a.PhoneNumber), 6);
  if (MatchAbonent()) {
    if (!phone_tested) PutDecimal(a.Phone, static_cast<std::uint32_t>(a.PhoneNumber), 6);
    OutToStringGridAll();
  }
}

// The remembered surname starts empty in every file, so that what a file gives does not depend
// on the database searched before it: a leading control value 0 gives an empty surname, a
// leading 31 the letter "А" alone. Control values with no meaning (32-127) carry no surname
// bytes and give the remembered surname, as value 0 does.
void SearchEngine::RunFindComp(const std::string& path) {
  // CP866 to Windows-1251, one lookup per byte. The surname is converted when it is carried and
  // kept converted, which gives the same bytes as converting the whole name each time.
  std::array<std::uint8_t, 256> dos_to_win;
  for (int c = 0; c < 256; ++c) dos_to_win[c] = DosToWinChar(static_cast<std::uint8_t>(c));
  std::size_t remembered = 0;  // length of the remembered surname at the start of Name
  std::uint8_t* const name = CurAbonent.Name.raw_buffer() + 1;

  CurAbonent.Birthday.clear();
  CurAbonent.Remark.clear();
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
    std::size_t surname_length = remembered;
    if (carried > 0) {
      for (std::int32_t i = 0; i < carried; ++i) name[i] = dos_to_win[r[11 + i]];
      remembered = surname_length = static_cast<std::size_t>(carried);
    } else if (control == 31) {
      // The feminine form, for this record only: the remembered surname stays as it was.
      name[remembered] = dos_to_win[kFeminineEnding866];
      surname_length = remembered + 1;
    }
    EndName(CurAbonent.Name, surname_length, dos_to_win[r[9]], dos_to_win[r[10]],
            r[9] != ' ' || r[10] != ' ');

    MatchAndShow(phone_tested);
    return size;
  });
}

// As in format 2, the remembered surname starts empty in every file, and control values with no
// meaning (32-255) carry no surname bytes and give the remembered surname, as value 0 does.
void SearchEngine::RunFindComp_(const std::string& path) {
  // Value 31 appends to the remembered surname, so it may grow to a whole text.
  std::size_t remembered = 0;  // length of the remembered surname at the start of Name
  std::uint8_t* const name = CurAbonent.Name.raw_buffer() + 1;

  CurAbonent.Birthday.clear();
  CurAbonent.Remark.clear();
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
      for (std::int32_t i = 0; i < carried; ++i) name[i] = r[9 + i];
      remembered = static_cast<std::size_t>(carried);
    } else if (control == 31 && remembered < Text255::kCapacity) {
      name[remembered++] = kFeminineEnding1251;
    }
    EndName(CurAbonent.Name, remembered, r[9 + carried], r[10 + carried], true);

    MatchAndShow(phone_tested);
    return size;
  });
}

}  // namespace abonix
