#pragma once
// What the notebook tests share: Windows-1251 texts from UTF-8 literals, records, grids filled
// from tables, and a fault injector that fails the n-th write.

#include <cerrno>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/note_writer.h"
#include "search/grid_rows.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "text/file_io.h"

namespace abonix::test {

inline std::string W1251(std::string_view utf8) {
  return Utf8ToCp1251(utf8).bytes;
}

// Record fields in the record's order (telephone second), UTF-8.
inline NoteRecord Record(std::initializer_list<std::string_view> utf8) {
  NoteRecord record;
  int k = 0;
  for (std::string_view f : utf8) record[k++].Assign(W1251(f));
  return record;
}

// The bytes of a record as it lies in a file: packed, or fixed with zero padding.
inline std::string RecordBytes(const NoteRecord& record, bool fixed) {
  std::string bytes;
  for (const Text255& t : record)
    bytes.append(reinterpret_cast<const char*>(t.raw()), t.size() + 1);
  if (fixed) bytes.resize(kFixedRecordSize, '\0');
  return bytes;
}

inline std::string Header(std::uint8_t format, std::string_view title_1251 = {}) {
  std::string h(256, '\0');
  h[10] = static_cast<char>(format);
  h[20] = static_cast<char>(title_1251.size());
  h.replace(21, title_1251.size(), title_1251);
  return h;
}

// Grid cells (columns 0 to 7) as UTF-8, row by row from row 1.
using Table = std::vector<std::vector<std::string>>;

inline void Fill(GridRows& rows, const Table& table) {
  rows.SetRowCount(static_cast<int>(table.size()) + 1);
  for (std::size_t r = 0; r < table.size(); ++r)
    for (std::size_t c = 0; c < table[r].size(); ++c)
      rows.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, W1251(table[r][c]));
}

inline Table Cells(const GridRows& rows) {
  Table table;
  for (int r = 1; r < rows.RowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < kGridColumns; ++c) row.push_back(Cp1251ToUtf8(rows.Cell(c, r)));
    table.push_back(row);
  }
  return table;
}

// Fails the n-th write (from 1) to paths containing path_part with errnum, and every later one:
// a disk that fills part-way. Data the system took before the failure stays written.
class FailNthWrite {
 public:
  FailNthWrite(int n, int errnum, std::string path_part = "") {
    SetFileFaultInjector([this, n, errnum, path_part](FileOp op, const std::string& path) {
      if (op != FileOp::kWrite || path.find(path_part) == std::string::npos) return 0;
      return ++writes_ >= n ? errnum : 0;
    });
  }
  ~FailNthWrite() { SetFileFaultInjector(nullptr); }
  FailNthWrite(const FailNthWrite&) = delete;
  FailNthWrite& operator=(const FailNthWrite&) = delete;
  int writes() const { return writes_; }

 private:
  int writes_ = 0;
};

}  // namespace abonix::test
