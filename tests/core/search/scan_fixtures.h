#pragma once
// What the scanner tests share: a search engine over a temporary folder, and small writers of
// database records in every format (the program itself never writes the directory formats).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "search/search_engine.h"
#include "support/cp1251_literals.h"
#include "support/database_files.h"
#include "support/open_search_engine.h"
#include "support/recording_messenger.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "text/block_buffer.h"
#include "text/cp1251.h"
#include "text/packed_text.h"
#include "text/primitives.h"

namespace abonix::test {

// CP866 bytes of a UTF-8 literal (Russian letters, digits, Latin, punctuation).
inline std::string D(std::string_view utf8) {
  std::string out = W(utf8);
  for (char& c : out) c = static_cast<char>(WinToDosChar(static_cast<std::uint8_t>(c)));
  return out;
}
inline std::string Hex(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

inline std::string Header(int format) {
  return MakeHeaderBytes(static_cast<unsigned char>(format));
}

inline void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The address and telephone of a directory record.
struct Address {
  std::uint32_t street = 0;  // 0-8191
  std::uint32_t letter = 0;  // 0-7
  std::uint32_t house = 0;   // 0-1023
  std::uint32_t building = 0;
  std::uint32_t apartment = 0;  // 0-4095
  std::uint32_t phone = 0;      // 20 bits
};
inline std::uint32_t StreetWord(const Address& a) {
  return (a.street << 3) | a.letter;
}
inline std::uint32_t HouseWord(const Address& a) {
  return (a.house << 6) | a.building;
}
inline std::uint32_t ApartmentWord(const Address& a) {
  return (a.apartment << 4) | (a.phone & 15);
}

// Format 2: control byte, S, H, A, P, initials, surname (CP866 bytes as given).
inline std::string Format2(int control, const Address& a, std::string_view initials,
                           std::string_view surname = {}) {
  std::string r(1, static_cast<char>(control));
  Put16(r, StreetWord(a));
  Put16(r, HouseWord(a));
  Put16(r, ApartmentWord(a));
  Put16(r, a.phone >> 4);
  r.append(initials);
  r.append(surname);
  return r;
}

// Format 6: P, A, S, H, control value, surname, initials (Windows-1251 bytes as given).
inline std::string Format6(int control, const Address& a, std::string_view initials,
                           std::string_view surname = {}) {
  std::string r;
  Put16(r, a.phone >> 4);
  Put16(r, ApartmentWord(a));
  Put16(r, StreetWord(a));
  Put16(r, HouseWord(a));
  r.push_back(static_cast<char>(control));
  r.append(surname);
  r.append(initials);
  return r;
}

// Six-bit packing of a Windows-1251 text whose characters the packed table holds.
inline std::string Pack(std::string_view text) {
  std::vector<std::uint8_t> codes;
  for (char c : text) {
    int code = -1;
    for (int k = 0; k < 64 && code < 0; ++k)
      if (PackedCharTable[static_cast<std::size_t>(k)] == static_cast<std::uint8_t>(c)) code = k;
    if (code < 0) throw std::invalid_argument("character without a packed code");
    codes.push_back(static_cast<std::uint8_t>(code));
  }
  std::string out;
  std::size_t i = 0;
  for (; i + 4 <= codes.size(); i += 4) {
    const std::uint8_t c3 = codes[i + 3];
    out.push_back(static_cast<char>(codes[i] + 64 * (c3 % 4)));
    out.push_back(static_cast<char>(codes[i + 1] + 64 * ((c3 / 4) % 4)));
    out.push_back(static_cast<char>(codes[i + 2] + 64 * (c3 / 16)));
  }
  for (; i < codes.size(); ++i) out.push_back(static_cast<char>(codes[i]));
  return out;
}

// Format 3 main record. words: the eight type and key-word fields (Windows-1251), each at most
// 7 characters; their lengths go into the descriptor.
inline std::string OrgMain(std::string_view name, const Address& a,
                           const std::vector<std::string>& words) {
  std::string r(1, static_cast<char>(name.size()));
  Put16(r, StreetWord(a));
  Put16(r, HouseWord(a));
  Put16(r, a.apartment << 4);
  r.append(Pack(name));
  std::string text;
  std::uint32_t descriptor = 0;
  for (std::size_t f = 0; f < words.size(); ++f) {
    text += words[f];
    descriptor |= static_cast<std::uint32_t>(words[f].size()) << (29 - 3 * f);
  }
  descriptor |= static_cast<std::uint32_t>(text.size());
  Put16(r, descriptor & 0xFFFF);
  Put16(r, descriptor >> 16);
  r.append(Pack(text));
  return r;
}

// Format 3 line record.
inline std::string OrgLine(std::string_view text, std::uint32_t phone) {
  std::string r(1, static_cast<char>(0x80 | text.size()));
  r.push_back(static_cast<char>(phone & 15));
  Put16(r, phone >> 4);
  r.append(Pack(text));
  return r;
}

// Format 4: name control (name_control >= 0 overrides the name's length), street length,
// telephone bits and operator, P, name, street (Windows-1251).
inline std::string Pager(std::string_view name, std::string_view street, int op,
                         std::uint32_t phone, int name_control = -1) {
  std::string r(1, static_cast<char>(name_control >= 0 ? name_control : int(name.size())));
  r.push_back(static_cast<char>(street.size()));
  r.push_back(static_cast<char>((op << 4) | (phone & 15)));
  Put16(r, phone >> 4);
  r.append(name);
  r.append(street);
  return r;
}

// A notebook record: the seven texts as length-prefixed fields; fixed records are padded with
// padding to 128 bytes.
inline std::string NotebookFields(const std::vector<std::string>& texts) {
  std::string r;
  for (const std::string& t : texts) {
    r.push_back(static_cast<char>(t.size()));
    r.append(t);
  }
  return r;
}
inline std::string NotebookFixed(const std::vector<std::string>& texts, char padding = '\x55') {
  std::string r = NotebookFields(texts);
  r.resize(128, padding);
  return r;
}

// A RecordingSink that also keeps, for each row in the order given, "row:name|telephone"
// (Windows-1251). keep_rows false keeps only these keys (for scans of many thousand rows).
class KeySink : public RecordingSink {
 public:
  using RecordingSink::RecordingSink;
  void SetRow(int row, const ResultRow& cells) override {
    keys.push_back(std::to_string(row) + ":" + cells[1].str() + "|" + cells[5].str());
    if (keep_rows) RecordingSink::SetRow(row, cells);
  }
  bool keep_rows = true;
  std::vector<std::string> keys;
};

// A search engine over a fresh folder, with a street table of five streets (number 5 is
// ЛЕНИНА) and no condition active.
struct ScanFixture {
  explicit ScanFixture(int visible_rows = 0) : sink(visible_rows) {
    streets.SetNames({W("УЛИЦА"), W("УЛИЦА"), W("УЛИЦА"), W("УЛИЦА"), W("ЛЕНИНА")});
  }

  std::string Write(int format, std::string_view records, std::string_view name = "db.Phn") {
    return dir.Write(name, Header(format) + std::string(records));
  }

  // Rows 1..FoundCount as UTF-8 cells.
  std::vector<std::vector<std::string>> Found() const {
    std::vector<std::vector<std::string>> out;
    for (int r = 1; r <= engine.FoundCount; ++r) {
      std::vector<std::string> cells(8);
      auto it = sink.rows_by_number.find(r);
      if (it != sink.rows_by_number.end())
        for (int c = 0; c < 8; ++c) cells[c] = Cp1251ToUtf8(it->second[c].view());
      out.push_back(cells);
    }
    return out;
  }
  // Column c of rows 1..FoundCount.
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> out;
    for (const auto& row : Found()) out.push_back(row[static_cast<std::size_t>(c)]);
    return out;
  }

  TempDir dir;
  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  KeySink sink;
  RecordingMessenger messenger;
  test::OpenSearchEngine engine{phone_data, streets, buffer, sink, messenger};
};

inline void SetText(TTextCondition& c, TextMode mode, std::string_view utf8) {
  c.Active = true;
  c.Mode = mode;
  c.Value.Assign(W(utf8));
}

}  // namespace abonix::test
