// The organization directory scanner, format 3: a main record per organization (name, address,
// types and key words) followed by one line record per telephone line. Texts are six-bit packed.
// A search hit is a line: it gives the organization's row (once per organization) and its own.

#include <array>
#include <cstdint>
#include <string>

#include "catalogue/street_table.h"
#include "search/block_loop.h"
#include "search/search_engine.h"
#include "text/packed_text.h"
#include "text/text255.h"

namespace abonix {

namespace {

constexpr std::uint8_t kLineRecordBit = 0x80;
constexpr std::int32_t kMainFixedBytes = 11;  // control, three words, descriptor
constexpr std::int32_t kLineFixedBytes = 4;   // control, telephone bits, telephone word
constexpr int kOrganizationWords = 8;         // two types, six key words
constexpr int kFirstKeyWord = 2;

// What the last main record gave; the lines that follow it belong to it.
struct Organization {
  bool present = false;  // a main record has been read in this file
  Text255 name;
  std::uint16_t street = 0;
  std::uint16_t house = 0;
  std::uint8_t letter = 0;
  std::uint8_t building = 0;
  std::uint16_t apartment = 0;
  std::array<Text255, kOrganizationWords> words;  // type 1, type 2, key words 1-6
  bool row_written = false;                       // the organization row is in the grid
};

// Cuts the decoded type and key-word text into the eight fields whose lengths the descriptor's
// bits 8-31 give, three bits each, the first field in the highest bits.
inline void CutWords(const Text255& text, std::uint32_t descriptor,
                     std::array<Text255, kOrganizationWords>& words) {
  std::size_t from = 0;
  for (int field = 0; field < kOrganizationWords; ++field) {
    const std::size_t length = (descriptor >> (29 - 3 * field)) & 7;
    const std::size_t start = std::min(from, text.size());
    const std::size_t taken = std::min(length, text.size() - start);
    words[field].assign(text.data() + start, taken);
    from += length;
  }
}

}  // namespace

// A line record before the first main record of a file has no organization to belong to: it is
// skipped (neither tested nor shown). Only main records are counted.
void SearchEngine::RunFindComp_Org(const std::string& path) {
  Organization org;
  Text255 line;  // the line text
  Text255 words_text;
  const Text255 line_indent("   ");

  CurAbonent.Birthday.clear();
  DbRecordCount = 0;
  const bool name_tested = Cond.SurnameCond.Active || Cond.Surname2Cond.Active;
  const bool phone_tested = Cond.PhoneCond.Active;

  // Name := organization name, a blank, the line text.
  auto build_name = [&] {
    CurAbonent.Name = org.name;
    CurAbonent.Name.push_back(' ');
    CurAbonent.Name.append(line.view());
  };

  RunBlockLoop<kOrganizationMargin>(*this, path, [&](const std::uint8_t* r, std::int32_t avail) {
    const std::uint8_t control = r[0];
    const std::uint8_t n = control & 0x7F;

    if ((control & kLineRecordBit) == 0) {
      // Main record; its size is known once the descriptor has been reached. A record longer
      // than the margin is read again whole after a refill.
      const std::int32_t name_bytes = PackedLength(n);
      if (avail < kMainFixedBytes + name_bytes) return std::int32_t{0};
      const std::uint32_t descriptor = Word32(r + 7 + name_bytes);
      const std::uint8_t k = descriptor & 0x7F;
      const std::int32_t size = kMainFixedBytes + name_bytes + PackedLength(k);
      if (avail < size) return std::int32_t{0};

      const std::uint32_t street_word = Word16(r + 1);
      const std::uint32_t house_word = Word16(r + 3);
      org.street = static_cast<std::uint16_t>(street_word >> 3);
      org.letter = static_cast<std::uint8_t>(street_word & 7);
      org.house = static_cast<std::uint16_t>(house_word >> 6);
      org.building = static_cast<std::uint8_t>(house_word & 63);
      org.apartment = static_cast<std::uint16_t>(Word16(r + 5) >> 4);
      StreetTable.Current = org.street;
      CurAbonent.Letter = org.letter;
      CurAbonent.House = org.house;
      CurAbonent.Building = org.building;
      CurAbonent.Apartment = org.apartment;
      DecodePackedText(r + 7, n, org.name);
      DecodePackedText(r + kMainFixedBytes + name_bytes, k, words_text);
      CutWords(words_text, descriptor, org.words);
      org.present = true;
      org.row_written = false;
      ++DbRecordCount;
      return size;
    }

    // Line record.
    const std::int32_t size = kLineFixedBytes + PackedLength(n);
    if (avail < size) return std::int32_t{0};
    if (!org.present) return size;

    CurAbonent.PhoneNumber = static_cast<std::int32_t>(Word16(r + 2) * 16 + (r[1] & 15));
    const std::uint8_t* packed_line = r + kLineFixedBytes;
    if (name_tested) {
      DecodePackedText(packed_line, n, line);
      build_name();
    }
    if (phone_tested)
      PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);

    bool matched = MatchAbonent();
    if (matched && Cond.LastKeyWord != -1)
      MatchWords(Cond, kFirstKeyWord, Cond.LastKeyWord - 1, &org.words[kFirstKeyWord], 6, matched);
    if (matched && Cond.LastOrgType != -1)
      MatchWords(Cond, 0, Cond.LastOrgType + 1, &org.words[0], 2, matched);
    if (!matched) return size;

    if (!name_tested) DecodePackedText(packed_line, n, line);
    if (!phone_tested)
      PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);

    // The organization row, once per organization: its name and address, no telephone, and
    // the types and key words as the remark.
    CurAbonent.Name = org.name;
    const Text255 phone = CurAbonent.Phone;
    CurAbonent.Phone.clear();
    if (!org.row_written) {
      Text255& remark = CurAbonent.Remark;
      remark = org.words[0];
      if (!org.words[0].empty() && !org.words[1].empty()) {
        remark.push_back(' ');
        remark.append(org.words[1].view());
      }
      if (!remark.empty()) remark.push_back(';');
      for (int w = kFirstKeyWord; w < kOrganizationWords; ++w) {
        remark.append(org.words[w].view());
        remark.push_back(' ');
      }
      OutToStringGridAll();
    }
    org.row_written = true;

    // The line row: indented line text, its telephone, no street or house.
    CurAbonent.Name = line_indent;
    CurAbonent.Name.append(line.view());
    CurAbonent.Phone = phone;
    StreetTable.Current = 0;
    CurAbonent.House = 0;
    CurAbonent.Letter = 0;
    CurAbonent.Building = 0;
    CurAbonent.Remark.clear();
    OutToStringGridAll();

    StreetTable.Current = org.street;
    CurAbonent.House = org.house;
    CurAbonent.Letter = org.letter;
    CurAbonent.Building = org.building;
    return size;
  });
}

}  // namespace abonix
