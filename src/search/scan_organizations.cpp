// The organization directory scanner, format 3: a main record per organization (name, address,
// types and key words) followed by one line record per telephone line. Texts are six-bit packed.
// A search hit is a line: it gives the organization's row (once per organization) and its own.

#include <array>
#include <cstdint>
#include <cstring>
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

// What the last main record gave; the lines that follow it belong to it. Its two texts are kept
// packed and decoded the first time a line needs them: most organizations of a search have no
// matching line, and a key-word search needs only the words.
class Organization {
 public:
  bool present = false;  // a main record has been read in this file
  std::uint16_t street = 0;
  std::uint16_t house = 0;
  std::uint8_t letter = 0;
  std::uint8_t building = 0;
  std::uint16_t apartment = 0;
  bool row_written = false;  // the organization row is in the grid

  // Takes the texts of a main record: n packed name characters at name, the descriptor, and
  // its k packed characters at words.
  void Keep(const std::uint8_t* name, std::uint8_t n, std::uint32_t descriptor,
            const std::uint8_t* words, std::uint8_t k) {
    CopyPacked(packed_name_, name, PackedLength(n));
    CopyPacked(packed_words_, words, PackedLength(k));
    n_ = n;
    k_ = k;
    descriptor_ = descriptor;
    name_ready_ = false;
    words_ready_ = false;
    words_verdict_ = kUnknown;
  }

  // The word rule for a line that passed the field tests: the key words, then the types. The
  // answer depends on the organization alone, so it is worked out once for all its lines.
  bool WordsMatch(const SearchConditions& cond) {
    if (words_verdict_ == kUnknown) {
      bool ok = true;
      if (cond.LastKeyWord != -1)
        MatchWords(cond, kFirstKeyWord, cond.LastKeyWord - 1, &Words()[kFirstKeyWord],
                   kOrganizationWords - kFirstKeyWord, ok);
      if (ok && cond.LastOrgType != -1)
        MatchWords(cond, 0, cond.LastOrgType + 1, &Words()[0], kFirstKeyWord, ok);
      words_verdict_ = ok ? kYes : kNo;
    }
    return words_verdict_ == kYes;
  }

  const Text255& Name() {
    if (!name_ready_) {
      DecodePackedText(packed_name_, n_, name_);
      name_ready_ = true;
    }
    return name_;
  }

  // Type 1, type 2, key words 1-6: the decoded text cut into the eight fields whose lengths the
  // descriptor's bits 8-31 give, three bits each, the first field in the highest bits.
  const std::array<Text255, kOrganizationWords>& Words() {
    if (!words_ready_) {
      Text255 text;
      DecodePackedText(packed_words_, k_, text);
      std::size_t from = 0;
      for (int field = 0; field < kOrganizationWords; ++field) {
        const std::size_t length = (descriptor_ >> (29 - 3 * field)) & 7;
        const std::size_t start = std::min(from, text.size());
        const std::size_t taken = std::min(length, text.size() - start);
        words_[static_cast<std::size_t>(field)].assign(text.data() + start, taken);
        from += length;
      }
      words_ready_ = true;
    }
    return words_;
  }

 private:
  // A few dozen bytes, copied in words (a string move costs more than the copy itself).
  static void CopyPacked(std::uint8_t* to, const std::uint8_t* from, int length) {
    int i = 0;
    for (; i + 8 <= length; i += 8) std::memcpy(to + i, from + i, 8);
    for (; i < length; ++i) to[i] = from[i];
  }

  std::uint8_t packed_name_[PackedLength(127)];
  std::uint8_t packed_words_[PackedLength(127)];
  std::uint8_t n_ = 0;
  std::uint8_t k_ = 0;
  std::uint32_t descriptor_ = 0;
  bool name_ready_ = false;
  bool words_ready_ = false;
  enum Verdict : std::uint8_t { kUnknown, kYes, kNo } words_verdict_ = kUnknown;
  Text255 name_;
  std::array<Text255, kOrganizationWords> words_;
};

}  // namespace

// A line record before the first main record of a file has no organization to belong to: it is
// skipped (neither tested nor shown). Only main records are counted.
void SearchEngine::RunFindComp_Org(const std::string& path) {
  Organization org;
  Text255 line;  // the line text
  const Text255 line_indent("   ");

  CurAbonent.Birthday.clear();
  DbRecordCount = 0;
  const bool name_tested = Cond.SurnameCond.Active || Cond.Surname2Cond.Active;
  const bool phone_tested = Cond.PhoneCond.Active;
  const bool words_tested = Cond.LastKeyWord != -1 || Cond.LastOrgType != -1;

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
      org.Keep(r + 7, n, descriptor, r + kMainFixedBytes + name_bytes, k);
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
      // Name := organization name, a blank, the line text.
      DecodePackedText(packed_line, n, line);
      CurAbonent.Name = org.Name();
      CurAbonent.Name.push_back(' ');
      CurAbonent.Name.append(line.view());
    }
    if (phone_tested)
      PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);

    bool matched = MatchAbonent();
    if (matched && words_tested) matched = org.WordsMatch(Cond);
    if (!matched) return size;

    if (!name_tested) DecodePackedText(packed_line, n, line);
    if (!phone_tested)
      PutDecimal(CurAbonent.Phone, static_cast<std::uint32_t>(CurAbonent.PhoneNumber), 6);

    // The organization row, once per organization: its name and address, no telephone, and
    // the types and key words as the remark.
    CurAbonent.Name = org.Name();
    const Text255 phone = CurAbonent.Phone;
    CurAbonent.Phone.clear();
    if (!org.row_written) {
      const std::array<Text255, kOrganizationWords>& words = org.Words();
      Text255& remark = CurAbonent.Remark;
      remark = words[0];
      if (!words[0].empty() && !words[1].empty()) {
        remark.push_back(' ');
        remark.append(words[1].view());
      }
      if (!remark.empty()) remark.push_back(';');
      for (int w = kFirstKeyWord; w < kOrganizationWords; ++w) {
        remark.append(words[static_cast<std::size_t>(w)].view());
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
