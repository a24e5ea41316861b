// The organization directory scanner, format 3: a main record per organization (name, address,
// types and key words) followed by one line record per telephone line. Texts are six-bit packed.
// A search hit is a line: it gives the organization's row (once per organization) and its own.
//
// The tests of what belongs to the organization (street, house, apartment, types and key words,
// and the name when the organization's part of it decides) are run once, on its main record,
// and the lines of an organization that failed them are only stepped over. A line that is
// looked at runs the whole MatchAbonent.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/street_table.h"
#include "search/block_loop.h"
#include "search/condition_parts.h"
#include "search/search_engine.h"
#include "text/packed_text.h"
#include "text/text255.h"

namespace abonix {

namespace {

// The records, by byte offset. Words are little-endian; a text of n characters is six-bit packed
// in PackedLength(n) bytes.
//
//   main record  0  control: bit 7 clear, bits 0-6 the name's length n
//                1  street word: the street's number in bits 3-15, the house letter in bits 0-2
//                3  house word: the house in bits 6-15, the building in bits 0-5
//                5  apartment word: the apartment in bits 4-15
//                7  the name, packed
//                   the descriptor, 32 bits: bits 0-6 the length k of the type and key-word
//                   text, bit 7 ignored, bits 8-31 the lengths of its eight fields
//                   the type and key-word text, packed
//   line record  0  control: bit 7 set, bits 0-6 the line text's length n
//                1  telephone bits: the telephone's lowest four bits in bits 0-3
//                2  telephone word: the telephone's bits 4-19
//                4  the line text, packed
constexpr std::uint8_t kLineRecordBit = 0x80;
constexpr std::uint8_t kTextLengthBits = 0x7F;  // of the control byte and the descriptor
constexpr std::int32_t kStreetWordAt = 1;
constexpr std::int32_t kHouseWordAt = 3;
constexpr std::int32_t kApartmentWordAt = 5;
constexpr std::int32_t kNameAt = 7;
constexpr std::int32_t kDescriptorBytes = 4;
constexpr std::int32_t kMainFixedBytes = kNameAt + kDescriptorBytes;
constexpr std::int32_t kPhoneBitsAt = 1;
constexpr std::int32_t kPhoneWordAt = 2;
constexpr std::int32_t kLineTextAt = 4;
constexpr std::int32_t kLineFixedBytes = kLineTextAt;
constexpr int kOrganizationWords = 8;  // two types, six key words
constexpr int kFirstKeyWord = 2;
constexpr std::size_t kLongestWord = 7;  // a field length has three bits
constexpr std::size_t kLineIndent = 3;   // blanks before the line text in a line row
// A type and key-word text of up to 32 characters (24 packed bytes) is decoded from a window.
constexpr std::int32_t kWindowBytes = 24;
constexpr std::uint8_t kWindowChars = 32;

// The name a line is tested with is the organization's name, a blank and the line text. A name
// condition is decided by the organization's part (its name and the blank, n + 1 characters)
// alone when that part is at least this long: a prefix or a mask looks at no more characters
// than it has, and an equality with a text shorter than the part fails whatever the line holds.
// The other modes need the line's text.
std::size_t DecidingLength(const TTextCondition& condition) {
  if (!condition.Active) return 0;
  switch (condition.Mode) {
    case kModePrefix:
    case kModeMask:
      return condition.Value.size();
    case kModeEqual:
      return condition.Value.size() + 1;
    default:
      return Text255::kCapacity + 1;  // never decided without the line
  }
}

// The first character of a packed text of n characters (n at least 1), decoded alone: the low
// bits of a group's first byte, or a tail byte's whole value.
std::uint8_t FirstPackedChar(const std::uint8_t* packed, std::uint8_t n) {
  if (n >= 4) return PackedCharTable[packed[0] & 63];
  return packed[0] < 64 ? PackedCharTable[packed[0]] : ' ';
}

// The word rule's verdicts by type and key-word text, for one search. Organizations of one kind
// carry the same types and key words, so most texts come again, and one seen before is not
// decoded again. An entry holds the whole text (the descriptor without its ignored bit 7, and
// the packed bytes), so a verdict is only ever taken for the very same text; texts of up to 32
// characters, which the decoding window holds, are kept. Direct-mapped by a hash of the text.
class WordVerdicts {
 public:
  struct Key {
    std::array<std::uint64_t, 3> text;  // the packed bytes at the end of the window, zeros in front
    std::uint32_t descriptor;
    friend bool operator==(const Key&, const Key&) = default;
  };

  // The key of a text whose packed_bytes bytes end the window of kWindowBytes.
  static Key KeyOf(const std::uint8_t* window, std::int32_t packed_bytes,
                   std::uint32_t descriptor) {
    static constexpr auto kMasks = [] {
      // kMasks[n]: the last n of the window's bytes, in three little-endian words.
      std::array<std::array<std::uint64_t, 3>, kWindowBytes + 1> masks{};
      for (int n = 0; n <= kWindowBytes; ++n)
        for (int byte = kWindowBytes - n; byte < kWindowBytes; ++byte)
          masks[n][byte / 8] |= std::uint64_t{0xFF} << (8 * (byte % 8));
      return masks;
    }();
    Key key{{}, descriptor & ~std::uint32_t{0x80}};
    for (int i = 0; i < 3; ++i) {
      std::uint64_t w = 0;
      for (int b = 7; b >= 0; --b) w = w << 8 | window[8 * i + b];
      key.text[i] = w & kMasks[static_cast<std::size_t>(packed_bytes)][i];
    }
    return key;
  }

  // The verdict kept for key: 1 passes, 0 fails, -1 not known.
  int Find(const Key& key) {
    const Entry& e = entries_[Slot(key)];
    return e.state != kEmpty && e.key == key ? e.state - 1 : -1;
  }

  void Keep(const Key& key, bool passes) {
    Entry& e = entries_[Slot(key)];
    e.key = key;
    e.state = passes ? 2 : 1;
  }

 private:
  static constexpr std::uint8_t kEmpty = 0;
  static constexpr int kSlotBits = 10;
  struct Entry {
    Key key;
    std::uint8_t state = kEmpty;  // kEmpty, 1 fails, 2 passes
  };

  static std::size_t Slot(const Key& key) {
    const std::uint64_t h =
        key.text[0] * 0x9E3779B97F4A7C15ull ^ key.text[1] * 0xC2B2AE3D27D4EB4Full ^
        key.text[2] * 0x165667B19E3779F9ull ^ key.descriptor * 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>(h >> (64 - kSlotBits));
  }

  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

// What the last main record gave; the lines that follow it belong to it.
class Organization {
 public:
  bool passes = false;        // its own tests passed; false before the first main record of a file
  bool lines_tested = false;  // each line runs MatchAbonent
  bool line_completes_name = false;  // ... with its text behind the organization's in Name
  std::uint8_t n = 0;                // characters of the name
  std::uint32_t street_word = 0;     // the address as its main record holds it
  std::uint32_t house_word = 0;
  bool row_written = false;  // the organization row is in the grid

  // A new main record: nothing of the texts of the one before is ready.
  void Start(std::uint8_t name_length) {
    n = name_length;
    name_ready_ = false;
    text_ready_ = false;
    words_ready_ = false;
  }

  // The word rule for a main record's type and key-word text (k characters packed at packed),
  // from the verdict kept for the same text when there is one (verdicts may be null: none are
  // kept). readable_before: bytes of the record in front of the packed text, which may be read
  // too.
  bool WordsPass(const SearchConditions& cond, const std::uint8_t* packed, std::uint8_t k,
                 std::uint32_t descriptor, std::int32_t readable_before, WordVerdicts* verdicts) {
    const bool windowed = Windowed(k, readable_before);
    WordVerdicts::Key key{};
    if (windowed) {
      std::memcpy(window_, packed + PackedLength(k) - kWindowBytes, kWindowBytes);
      if (verdicts != nullptr) {
        key = WordVerdicts::KeyOf(window_, PackedLength(k), descriptor);
        const int known = verdicts->Find(key);
        if (known >= 0) return known == 1;
      }
    }
    Decode(packed, k, descriptor, windowed);
    const bool words_pass = WordsMayMatch(cond) && WordsMatch(cond);
    if (windowed && verdicts != nullptr) verdicts->Keep(key, words_pass);
    return words_pass;
  }

 private:
  // Whether the text is decoded from the window: at most 32 characters, and the record has the
  // window's bytes up to the text's end.
  static bool Windowed(std::uint8_t k, std::int32_t readable_before) {
    return k <= kWindowChars && readable_before + PackedLength(k) >= kWindowBytes;
  }

  // Decodes the k characters of the type and key-word text and finds the eight fields in it,
  // whose lengths the descriptor's bits 8-31 give, three bits each, the first field in the
  // highest bits; a field that runs past the text is cut short. windowed: the record's last
  // bytes are in the window, behind which there is room to decode all its groups: as many every
  // time, with no branch on the text's length to mispredict.
  void Decode(const std::uint8_t* packed, std::uint8_t k, std::uint32_t descriptor, bool windowed) {
    const std::int32_t packed_bytes = PackedLength(k);
    if (windowed) {
      const std::uint8_t* group = window_ + kWindowBytes - packed_bytes;
      std::uint8_t* out = text_;
      for (std::int32_t g = 0; g < kWindowBytes / 3; ++g, group += 3, out += 4) {
        const std::uint32_t w = group[0] | group[1] << 8 | group[2] << 16;
        out[0] = PackedCharTable[w & 63];
        out[1] = PackedCharTable[(w >> 8) & 63];
        out[2] = PackedCharTable[(w >> 16) & 63];
        out[3] = PackedCharTable[((w >> 6) & 3) | ((w >> 12) & 12) | ((w >> 18) & 48)];
      }
      // The tail bytes, which the loop took as a group, carry their code as their whole
      // value; the bytes after the text are decoded too and never used.
      const std::uint8_t* tail = window_ + kWindowBytes - packed_bytes + k / 4 * 3;
      out = text_ + k / 4 * 4;
      for (int i = 0; i < 3; ++i) out[i] = tail[i] < 64 ? PackedCharTable[tail[i]] : ' ';
    } else {
      DecodePackedChars(packed, k, text_);
    }
    std::size_t from = 0;
    for (std::size_t field = 0; field < kOrganizationWords; ++field) {
      const std::size_t length = (descriptor >> (29 - 3 * field)) & 7;
      const std::size_t start = std::min<std::size_t>(from, k);
      starts_[field] = static_cast<std::uint8_t>(start);
      lengths_[field] = static_cast<std::uint8_t>(std::min(length, k - start));
      from += length;
    }
    text_ready_ = true;
    words_ready_ = false;
  }

 public:
  // A quick look at the word rule: false when some condition word cannot begin any field of
  // its range, as no field at least as long starts with the word's first character. Decided
  // without a branch per field, whose outcome no predictor could guess. When it gives true,
  // WordsMatch decides.
  bool WordsMayMatch(const SearchConditions& cond) const {
    auto may_begin_one = [&](const Text255& word, std::size_t first_field, std::size_t end) {
      if (word.empty()) return true;
      const std::size_t size = word.size();
      const std::uint8_t first = word[0];
      bool hit = false;
      for (std::size_t field = first_field; field < end; ++field)
        hit |= (lengths_[field] >= size) & (text_[starts_[field]] == first);
      return hit;
    };
    if (cond.LastKeyWord != -1)
      for (std::int32_t w = kFirstKeyWord; w <= cond.LastKeyWord; ++w)
        if (!may_begin_one(cond.SearchWords[static_cast<std::size_t>(w)], kFirstKeyWord,
                           kOrganizationWords))
          return false;
    for (std::int32_t w = 0; w <= cond.LastOrgType; ++w)
      if (!may_begin_one(cond.SearchWords[static_cast<std::size_t>(w)], 0, kFirstKeyWord))
        return false;
    return true;
  }

  // The word rule: the key words, then the types.
  bool WordsMatch(const SearchConditions& cond) {
    const std::array<Text255, kOrganizationWords>& words = SplitWords();
    bool ok = true;
    if (cond.LastKeyWord != -1)
      MatchWords(cond, kFirstKeyWord, cond.LastKeyWord - 1, &words[kFirstKeyWord],
                 kOrganizationWords - kFirstKeyWord, ok);
    if (ok && cond.LastOrgType != -1)
      MatchWords(cond, 0, cond.LastOrgType + 1, &words[0], kFirstKeyWord, ok);
    return ok;
  }

  // Keeps what the rows may need once the record has left the buffer: the packed texts not
  // decoded yet. name_in_abonent: the name is decoded at the start of the abonent's Name.
  void Keep(const std::uint8_t* packed_name, bool name_in_abonent, const std::uint8_t* packed_words,
            std::uint8_t k, std::uint32_t descriptor) {
    name_in_abonent_ = name_in_abonent;
    if (!name_in_abonent) std::memcpy(packed_name_, packed_name, PackedLength(n));
    if (!text_ready_) {
      std::memcpy(packed_words_, packed_words, PackedLength(k));
      k_ = k;
      descriptor_ = descriptor;
    }
  }

  // The decoded name; abonent_name is the abonent's Name, which begins with it when Keep was
  // told so.
  const Text255& Name(const Text255& abonent_name) {
    if (!name_ready_) {
      if (name_in_abonent_)
        name_.assign(abonent_name.data(), n);
      else
        DecodePackedText(packed_name_, n, name_);
      name_ready_ = true;
    }
    return name_;
  }

  // Type 1, type 2, key words 1-6.
  const std::array<Text255, kOrganizationWords>& Words() {
    if (!text_ready_) Decode(packed_words_, k_, descriptor_, false);
    return SplitWords();
  }

 private:
  const std::array<Text255, kOrganizationWords>& SplitWords() {
    if (!words_ready_) {
      for (std::size_t field = 0; field < kOrganizationWords; ++field) {
        std::uint8_t* raw = words_[field].raw_buffer();
        // Every field fits in one move of 8 bytes; text_ has room behind its 127 characters.
        std::memcpy(raw + 1, text_ + starts_[field], kLongestWord + 1);
        raw[0] = lengths_[field];
      }
      words_ready_ = true;
    }
    return words_;
  }

  bool name_in_abonent_ = false;
  bool name_ready_ = false;
  bool text_ready_ = false;   // text_, starts_ and lengths_ are this organization's
  bool words_ready_ = false;  // words_ too
  std::uint8_t k_ = 0;
  std::uint32_t descriptor_ = 0;
  std::uint8_t packed_name_[PackedLength(127)];
  std::uint8_t packed_words_[PackedLength(127)];
  std::uint8_t window_[2 * kWindowBytes] = {};
  std::uint8_t text_[127 + kLongestWord + 1] = {};
  std::array<std::uint8_t, kOrganizationWords> starts_{};
  std::array<std::uint8_t, kOrganizationWords> lengths_{};
  Text255 name_;
  std::array<Text255, kOrganizationWords> words_;
};

// The street, house letter, house and building of a main record's street and house words.
inline void SetAddress(std::uint32_t street_word, std::uint32_t house_word, TAbonent& abonent,
                       TStreetTable& streets) {
  streets.Current = static_cast<std::uint16_t>(street_word >> 3);
  abonent.Letter = static_cast<std::uint8_t>(street_word & 7);
  abonent.House = static_cast<std::uint16_t>(house_word >> 6);
  abonent.Building = static_cast<std::uint8_t>(house_word & 63);
}

// The remark of the organization row: type 1, type 2 beside a type 1, ";" after any type, then
// each key word followed by a blank.
void BuildRemark(const std::array<Text255, kOrganizationWords>& words, Text255& remark) {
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
}

// The telephone of a line record.
inline std::uint32_t LinePhoneNumber(const std::uint8_t* r) {
  return static_cast<std::uint32_t>(Word16(r + kPhoneWordAt) * 16 + (r[kPhoneBitsAt] & 15));
}

// Bytes of the line records that follow whole in the avail bytes at r.
inline std::int32_t WholeLinesAt(const std::uint8_t* r, std::int32_t avail) {
  std::int32_t taken = 0;
  while (taken < avail && (r[taken] & kLineRecordBit) != 0) {
    const std::int32_t line_size = kLineFixedBytes + PackedLength(r[taken] & kTextLengthBits);
    if (avail - taken < line_size) break;
    taken += line_size;
  }
  return taken;
}

// Where the parts of a main record are, once it is whole in the buffer.
struct MainRecord {
  const std::uint8_t* packed_name;
  std::uint8_t n;  // characters of the name
  std::uint32_t descriptor;
  const std::uint8_t* packed_words;
  std::uint8_t k;  // characters of the type and key-word text
  std::int32_t name_bytes;
  std::int32_t size;
};

}  // namespace

// One search over one organization database: the block loop's record step and what the records
// share. A line record before the first main record of a file has no organization to belong to:
// it is skipped (neither tested nor shown). Only main records are counted.
class OrganizationScan {
 public:
  explicit OrganizationScan(SearchEngine& engine)
      : e_(engine),
        cond_(engine.Cond),
        abonent_(engine.CurAbonent),
        streets_(engine.StreetTable),
        rows_shown_(engine.Sink->WantsRows()),
        phone_tested_(cond_.PhoneCond.Active),
        names_tested_(cond_.SurnameCond.Active || cond_.Surname2Cond.Active),
        address_tested_(cond_.StreetCond.Active || cond_.HouseCond.Active ||
                        cond_.ApartmentCond.Active),
        words_tested_(cond_.LastKeyWord != -1 || cond_.LastOrgType != -1),
        name_deciding_(
            std::max(DecidingLength(cond_.SurnameCond), DecidingLength(cond_.Surname2Cond))),
        first_allowed_(AllowedFirstBytes({&cond_.SurnameCond, &cond_.Surname2Cond})),
        street_fixes_first_(FixesFirstByte(cond_.StreetCond)),
        street_first_allowed_(AllowedFirstBytes({&cond_.StreetCond})),
        phone_first_allowed_(AllowedFirstBytes({&cond_.PhoneCond})),
        name_(abonent_.Name.raw_buffer()) {
    // Made only for a search that tests words: its memory is touched for the first time here.
    if (words_tested_) verdicts_ = std::make_unique<WordVerdicts>();
    abonent_.Birthday.clear();
    e_.DbRecordCount = 0;
  }

  // The record at r, of which avail bytes are in the buffer: the bytes it took, 0 when it is not
  // whole. Both record steps are kept inside the block loop, as one function would be: a call
  // per organization costs the search of key words several per cent.
  [[gnu::always_inline]] std::int32_t Step(const std::uint8_t* r, std::int32_t avail) {
    return (r[0] & kLineRecordBit) == 0 ? TakeMainRecord(r, avail) : TakeLineRecord(r, avail);
  }

 private:
  // A main record starts an organization. Its size is known once the descriptor has been
  // reached; a record longer than the margin is read again whole after a refill. One that fails
  // takes the lines that follow it whole in the buffer along.
  [[gnu::always_inline]] std::int32_t TakeMainRecord(const std::uint8_t* r, std::int32_t avail) {
    MainRecord m;
    m.n = r[0] & kTextLengthBits;
    m.name_bytes = PackedLength(m.n);
    if (avail < kMainFixedBytes + m.name_bytes) return 0;
    m.packed_name = r + kNameAt;
    m.descriptor = Word32(m.packed_name + m.name_bytes);
    m.k = m.descriptor & kTextLengthBits;
    m.packed_words = m.packed_name + m.name_bytes + kDescriptorBytes;
    m.size = kMainFixedBytes + m.name_bytes + PackedLength(m.k);
    if (avail < m.size) return 0;

    StartOrganization(r, m.n);
    const bool name_decided = names_tested_ && m.n + 1u >= name_deciding_;
    org_.passes = OrganizationPasses(m, name_decided);
    // None of its lines can match: they are taken with it, in a loop of their own (the block
    // loop counts only the bytes a step took).
    if (!org_.passes) return m.size + WholeLinesAt(r + m.size, avail - m.size);
    org_.line_completes_name = names_tested_ && !name_decided;
    org_.lines_tested = phone_tested_ || org_.line_completes_name;
    if (rows_shown_) org_.Keep(m.packed_name, names_tested_, m.packed_words, m.k, m.descriptor);
    return m.size;
  }

  // The address, the apartment and the count of a new organization.
  void StartOrganization(const std::uint8_t* r, std::uint8_t n) {
    org_.street_word = Word16(r + kStreetWordAt);
    org_.house_word = Word16(r + kHouseWordAt);
    SetAddress(org_.street_word, org_.house_word, abonent_, streets_);
    abonent_.Apartment = static_cast<std::uint16_t>(Word16(r + kApartmentWordAt) >> 4);
    org_.Start(n);
    org_.row_written = false;
    ++e_.DbRecordCount;
  }

  // The tests of what belongs to the organization, cheapest first: the name's first character,
  // the street's, the address (and the name where its part decides), the types and key words.
  // While names are tested, Name holds the organization's name and a blank from here on.
  bool OrganizationPasses(const MainRecord& m, bool name_decided) {
    bool passes = true;
    if (names_tested_) {
      // Name begins with the organization's name, or with the blank when it has none. When the
      // name conditions do not let its first character pass, nothing more is decoded.
      passes = first_allowed_[m.n == 0 ? ' ' : FirstPackedChar(m.packed_name, m.n)];
      if (passes) SetNameToOrganization(m.packed_name, m.n);
    }
    if (passes && street_fixes_first_) {
      const std::string_view street = streets_.GetStreetName();
      passes = !street.empty() && street_first_allowed_[static_cast<std::uint8_t>(street[0])];
    }
    if (passes && (address_tested_ || name_decided))
      passes = name_decided || !names_tested_
                   ? MatchAbonentWithout(e_, {&cond_.PhoneCond})
                   : MatchAbonentWithout(
                         e_, {&cond_.PhoneCond, &cond_.SurnameCond, &cond_.Surname2Cond});
    if (passes && words_tested_)
      passes = org_.WordsPass(cond_, m.packed_words, m.k, m.descriptor,
                              kMainFixedBytes + m.name_bytes, verdicts_.get());
    return passes;
  }

  // Name := the n packed characters of the organization's name and a blank.
  void SetNameToOrganization(const std::uint8_t* packed_name, std::uint8_t n) {
    DecodePackedChars(packed_name, n, name_ + 1);
    name_[1 + n] = ' ';
    name_[0] = static_cast<std::uint8_t>(n + 1);
  }

  // A line record: a hit gives the organization's row (once) and its own.
  [[gnu::always_inline]] std::int32_t TakeLineRecord(const std::uint8_t* r, std::int32_t avail) {
    const std::uint8_t n = r[0] & kTextLengthBits;
    const std::int32_t size = kLineFixedBytes + PackedLength(n);
    if (avail < size) return 0;
    if (!org_.passes) return size;

    const std::uint8_t* const packed_line = r + kLineTextAt;
    const std::uint32_t phone_number = LinePhoneNumber(r);
    if (org_.lines_tested && !LinePasses(packed_line, n, phone_number)) return size;
    if (rows_shown_) {
      ShowRows(packed_line, n, phone_number);
    } else {
      // Only counted: the same rows without their contents.
      if (!org_.row_written) e_.OutToStringGridAll();
      org_.row_written = true;
      e_.OutToStringGridAll();
    }
    return size;
  }

  // The tests of the line: its telephone, and the name completed with its text.
  bool LinePasses(const std::uint8_t* packed_line, std::uint8_t n, std::uint32_t phone_number) {
    if (phone_tested_) {
      if (!phone_first_allowed_[FirstDigit(phone_number, 6)]) return false;
      PutDecimal(abonent_.Phone, phone_number, 6);
    }
    if (org_.line_completes_name) {
      // Name, blank and line text: at most 127 + 1 + 127 characters.
      static_assert(0x7F + 1 + 0x7F <= Text255::kCapacity);
      const std::uint8_t* end = DecodePackedChars(packed_line, n, name_ + 2 + org_.n);
      name_[0] = static_cast<std::uint8_t>(end - (name_ + 1));
    }
    return e_.MatchAbonent();
  }

  // The organization row (once per organization) and the line row, then back to what the lines
  // that follow are tested with.
  void ShowRows(const std::uint8_t* packed_line, std::uint8_t n, std::uint32_t phone_number) {
    abonent_.PhoneNumber = static_cast<std::int32_t>(phone_number);
    const Text255& org_name = org_.Name(abonent_.Name);
    if (!org_.row_written) ShowOrganizationRow(org_name);
    org_.row_written = true;
    ShowLineRow(packed_line, n, phone_number);

    SetAddress(org_.street_word, org_.house_word, abonent_, streets_);
    if (names_tested_) {
      std::memcpy(name_ + 1, org_name.data(), org_.n);
      name_[1 + org_.n] = ' ';
      name_[0] = static_cast<std::uint8_t>(org_.n + 1);
    }
  }

  // Its name and address, no telephone, and the types and key words as the remark.
  void ShowOrganizationRow(const Text255& org_name) {
    abonent_.Name = org_name;
    abonent_.Phone.clear();
    BuildRemark(org_.Words(), abonent_.Remark);
    e_.OutToStringGridAll();
  }

  // The indented line text, its telephone, no street or house.
  void ShowLineRow(const std::uint8_t* packed_line, std::uint8_t n, std::uint32_t phone_number) {
    std::memset(name_ + 1, ' ', kLineIndent);
    const std::uint8_t* end = DecodePackedChars(packed_line, n, name_ + 1 + kLineIndent);
    name_[0] = static_cast<std::uint8_t>(end - (name_ + 1));
    PutDecimal(abonent_.Phone, phone_number, 6);
    streets_.Current = 0;
    abonent_.House = 0;
    abonent_.Letter = 0;
    abonent_.Building = 0;
    abonent_.Remark.clear();
    e_.OutToStringGridAll();
  }

  SearchEngine& e_;
  SearchConditions& cond_;  // MatchAbonentWithout switches some off for a call
  TAbonent& abonent_;
  TStreetTable& streets_;
  const bool rows_shown_;
  const bool phone_tested_;
  const bool names_tested_;
  const bool address_tested_;
  const bool words_tested_;
  const std::size_t name_deciding_;
  // The first characters of a name, a street and a telephone that their conditions let pass.
  // The telephone text is digits, which upper-casing leaves as they are.
  const std::array<bool, 256> first_allowed_;
  const bool street_fixes_first_;
  const std::array<bool, 256> street_first_allowed_;
  const std::array<bool, 256> phone_first_allowed_;
  // Name's bytes: while names are tested it holds the organization's name and a blank from its
  // main record on, and a line that completes the name writes its text behind them.
  std::uint8_t* const name_;
  Organization org_;
  std::unique_ptr<WordVerdicts> verdicts_;
};

void SearchEngine::RunFindComp_Org(const std::string& path) {
  OrganizationScan scan(*this);
  RunBlockLoop<kOrganizationMargin>(
      *this, path,
      [&scan](const std::uint8_t* r, std::int32_t avail) { return scan.Step(r, avail); });
}

}  // namespace abonix
