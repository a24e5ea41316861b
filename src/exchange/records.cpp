/*
 * Holds imported records as one byte string of length-prefixed texts plus each record's start
 * offset, and rebuilds a record or a single field only when it is read. Windows-1251 text becomes
 * UTF-8 through a per-byte table built on first use. UTF-8 fields become a record only if each
 * field converts to Windows-1251 within a Text255's capacity.
 */
#include "exchange/records.h"

#include <cstdint>

#include "text/cp1251.h"

namespace abonix {

const std::array<std::string_view, kNoteFields> kNoteFieldTitles = {
    "Абонент", "Телефон", "Улица", "Дом", "Квартира", "День рождения", "Примечание"};

namespace {

// The UTF-8 bytes of every Windows-1251 byte, built once: a million rows convert without a call
// per character.
struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<std::uint8_t, 256> size{};
  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      const std::string s = Cp1251ToUtf8(std::string(1, static_cast<char>(b)));
      size[b] = static_cast<std::uint8_t>(s.size());
      for (std::size_t i = 0; i < s.size(); ++i) bytes[b][i] = s[i];
    }
  }
};

// The table is built on the first call, since C++ initializes a function-local static only once.
const Utf8Table& Table() {
  static const Utf8Table table;
  return table;
}

}  // namespace

// The record starts where the bytes end now. Each text adds size()+1 bytes from raw(): the length
// byte, then the text. Field and operator[] read them back in that form.
void NoteRecords::push_back(const NoteRecord& record) {
  starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  for (const Text255& text : record)
    bytes_.append(reinterpret_cast<const char*>(text.raw()), text.size() + 1);
}

// The offset is taken before other's bytes are added: with 100 bytes here, other's starts 0 and 40
// become 100 and 140.
void NoteRecords::append(const NoteRecords& other) {
  const auto offset = static_cast<std::uint32_t>(bytes_.size());
  for (std::uint32_t start : other.starts_) starts_.push_back(offset + start);
  bytes_ += other.bytes_;
}

// Walks past f texts by their length bytes: with texts of 2 and 3 bytes starting at 0, field 1
// skips to offset 3 and gives the 3 bytes at offset 4.
std::string_view NoteRecords::Field(std::size_t i, int f) const {
  std::size_t at = starts_[i];
  for (int k = 0; k < f; ++k) at += 1 + static_cast<std::uint8_t>(bytes_[at]);
  return std::string_view(bytes_).substr(at + 1, static_cast<std::uint8_t>(bytes_[at]));
}

NoteRecord NoteRecords::operator[](std::size_t i) const {
  NoteRecord record;
  std::size_t at = starts_[i];
  for (Text255& text : record) {
    const std::size_t n = static_cast<std::uint8_t>(bytes_[at]);
    text.assign(bytes_.data() + at + 1, n);
    at += 1 + n;
  }
  return record;
}

int AddRecordRows(GridRows& rows, const NoteRecords& records) {
  const int first = rows.RowCount();
  rows.SetRowCount(first + static_cast<int>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i)
    SetRecordRow(rows, first + static_cast<int>(i), records[i]);
  return first;
}

// Appends each run of ASCII bytes whole and the table's bytes for each byte from 0x80: "ab", 0xC0,
// "c" gives "ab", then the bytes for 0xC0, then "c".
void AppendUtf8Of(std::string& out, std::string_view cp1251) {
  const Utf8Table& t = Table();
  std::size_t ascii = 0;
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(cp1251[i]);
    if (b < 0x80) continue;
    out.append(cp1251.data() + ascii, i - ascii);
    out.append(t.bytes[b].data(), t.size[b]);
    ascii = i + 1;
  }
  out.append(cp1251.data() + ascii, cp1251.size() - ascii);
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char c = DecodeUtf8(bytes, i);
    if (c.cp < 0) return false;
    i += c.len;
  }
  return true;
}

bool RecordOfUtf8Fields(const std::array<std::string, kNoteFields>& fields, NoteRecord& record,
                        std::string& why) {
  for (int f = 0; f < kNoteFields; ++f) {
    std::string_view utf8 = fields[static_cast<std::size_t>(f)];
    // Declared inside the loop so that the view utf8 may point into it until the reasons below are
    // built.
    std::string without_dashes;
    if (f == kNotePhone) {
      for (char c : utf8)
        if (c != '-') without_dashes.push_back(c);
      utf8 = without_dashes;
    }
    const Utf8ToCp1251Result cp = Utf8ToCp1251(utf8);
    // On false, the record keeps the fields already assigned before this one.
    if (!cp.complete || cp.bytes.size() > Text255::kCapacity) {
      const std::string title(kNoteFieldTitles[static_cast<std::size_t>(f)]);
      if (cp.complete) {
        why = "поле «" + title + "» длиннее 255 знаков (" + std::to_string(cp.bytes.size()) + ")";
        return false;
      }
      // Decoding at the first unconverted byte tells bytes that are not UTF-8 apart from a
      // character that Windows-1251 lacks.
      const Utf8Char bad = DecodeUtf8(utf8, cp.first_bad);
      why = "поле «" + title + "»: ";
      if (bad.cp < 0)
        why += "текст не в кодировке UTF-8";
      else
        why += "знак «" + std::string(utf8.substr(cp.first_bad, bad.len)) +
               "» нельзя записать в кодировке Windows-1251";
      return false;
    }
    record[static_cast<std::size_t>(f)].Assign(cp.bytes);
  }
  return true;
}

}  // namespace abonix
