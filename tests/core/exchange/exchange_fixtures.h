#pragma once
// A notebook section as records, and the grid the section shows, for the round trips.

#include <string>
#include <vector>

#include "exchange/records.h"
#include "notebook/note_rows.h"
#include "support/cp1251_literals.h"

namespace abonix::test {

// Records of seven UTF-8 texts in the record's order.
inline std::vector<NoteRecord> Records(const std::vector<std::vector<std::string>>& texts) {
  std::vector<NoteRecord> records;
  for (const auto& t : texts) {
    NoteRecord& r = records.emplace_back();
    for (std::size_t f = 0; f < t.size(); ++f) r[f] = T(t[f]);
  }
  return records;
}

inline void ShowSection(GridRows& rows, const std::vector<NoteRecord>& records) {
  rows.StringGridMsg(true);
  AddRecordRows(rows, records);
}

// The records a save of the grid's rows would write: what an export and import must give back.
inline std::vector<NoteRecord> SavedRecords(const GridRows& rows) {
  std::vector<NoteRecord> records;
  for (int r = 1; r < rows.RowCount(); ++r) records.push_back(NoteRecordOfRow(rows, r));
  return records;
}

// A record as UTF-8 texts, for failures that read well.
inline std::vector<std::string> Texts(const NoteRecord& r) {
  std::vector<std::string> out;
  for (const Text255& t : r) out.push_back(U(t));
  return out;
}
template <class Records>
std::vector<std::vector<std::string>> Texts(const Records& records) {
  std::vector<std::vector<std::string>> out;
  for (const NoteRecord& r : records) out.push_back(Texts(r));
  return out;
}

// A section with what is hard to carry: separators, quotes, line breaks, backslashes, commas
// in a street, a city code, a long name, empty fields, a birthday that is not a date.
inline std::vector<NoteRecord> HardSection() {
  return Records({
      {"Иванов Иван Иванович", "(8312)625892", "Ленина", "12", "5", "01.02.1970", "друг"},
      {"ООО \"Ромашка\"; склад", "4321", "пр. Гагарина, 2-я линия", "5а/1", "", "", ""},
      {"Петров, П.", "", "", "", "", "весной", "строка1\r\nстрока2\\конец"},
      {"Tab\there", "12", "", "", "17", "", "a;b,c\"d"},
      {std::string(200, 'x'), "", "", "", "", "", ""},
      {"", "", "", "", "", "", "только примечание"},
  });
}

}  // namespace abonix::test
