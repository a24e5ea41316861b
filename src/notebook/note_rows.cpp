/*
 * Moves notebook records between grid rows and records: the seven fields map to grid columns, and
 * column 0 holds each row's number as decimal text. The phone column shows the phone formatted,
 * while the record keeps it without dashes. Rows read from a file keep their stored bytes, so only
 * edited fields come from the cells. Pasting, deleting and copying rows, and the notebook section
 * list, all work on the same rows.
 */
#include "notebook/note_rows.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "catalogue/phone_data.h"
#include "text/cp1251.h"
#include "text/primitives.h"

namespace abonix {

namespace {

// Grid columns of the record's texts, in the record's order.
constexpr int kColumnOfField[kNoteFields] = {1, 5, 2, 3, 4, 6, 7};
constexpr int kLastColumn = kGridColumns - 1;

std::string Decimal(int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

bool IsNotebook(std::uint8_t format) {
  return format == kFormatNotebook || format == kFormatNotebookPacked;
}

std::string ShownFileName(const std::string& name) {
  return Utf8ToCp1251(name).bytes;
}

}  // namespace

// Reads length-prefixed texts until the bytes run out, leaving later fields empty and clipping a
// length that runs past the end: bytes {3,'a','b'} give "ab".
NoteRecord NoteRecordOfBytes(std::string_view bytes) {
  NoteRecord record;
  const auto limit = bytes.size();
  std::size_t offset = 0;
  for (Text255& field : record) {
    if (offset >= limit) break;
    const std::size_t length = static_cast<std::uint8_t>(bytes[offset]);
    field.Assign(bytes.substr(offset + 1, std::min(length, limit - offset - 1)));
    offset += 1 + length;
  }
  return record;
}

// A stored row starts from its bytes and takes from the cells only the fields whose column bit is
// set in edited; bit 5 alone, for example, replaces just the phone. With format 0, every field
// comes from the cells.
NoteRecord NoteRecordOfRow(const GridRows& rows, int row) {
  const GridRows::StoredRecord stored = rows.Stored(row);
  NoteRecord record;
  if (stored.format != 0) record = NoteRecordOfBytes(stored.bytes);
  for (int f = 0; f < kNoteFields; ++f) {
    const int col = kColumnOfField[f];
    if (stored.format != 0 && (stored.edited & (1u << col)) == 0) continue;
    record[f].Assign(rows.Cell(col, row));
    if (f == kNotePhone) record[f] = StripDashes(record[f]);
  }
  return record;
}

std::string_view UnchangedRecordBytes(const GridRows& rows, int row, std::uint8_t format) {
  const GridRows::StoredRecord stored = rows.Stored(row);
  // Only the bits of columns 1 to 7 are checked, so a changed row number alone still counts as
  // unchanged.
  if (stored.format != format || (stored.edited & 0xFE) != 0) return {};
  return stored.bytes;
}

std::vector<int> RowsTooLongForFixed(const GridRows& rows, int first, int last) {
  std::vector<int> found;
  for (int r = std::max(first, 1); r <= last && r < rows.RowCount(); ++r) {
    // A fixed record nobody changed fits as it was read.
    if (!UnchangedRecordBytes(rows, r, kFormatNotebook).empty()) continue;
    if (!FitsFixedRecord(NoteRecordOfRow(rows, r))) found.push_back(r);
  }
  return found;
}

PasteResult PasteRows(GridRows& rows, std::string_view text,
                      const std::function<void(int)>& progress) {
  const std::size_t n = text.size();
  const int first = rows.RowCount();
  int next = first;
  int col = 0;
  std::array<std::string_view, kLastColumn> fields;
  std::size_t pos = 0;
  // Only TAB and CR separate fields, so a lone LF stays inside a field. Fields past kLastColumn
  // are consumed but dropped.
  while (pos < n) {
    // The field runs to the first TAB or CR, or to the end of the text.
    const std::size_t end = std::min(text.find_first_of("\t\r", pos), n);
    if (col < kLastColumn) {
      if (col == 0) {
        ++next;
        // Grows by 1000 rows while under 1000, then by 10000; the spare rows are cut off at the
        // end.
        if (next > rows.RowCount())
          rows.SetRowCount(rows.RowCount() + (next < 1000 ? 1000 : 10000));
        rows.SetCell(0, next - 1, Decimal(next - 1));
        if (next % 512 == 0 && progress) progress(next - 1);
        fields = {};
      }
      fields[static_cast<std::size_t>(col)] = text.substr(pos, end - pos);
      ++col;
    }
    bool line_ended;
    if (end == n) {
      pos = n;
      line_ended = true;
    } else if (text[end] == '\t') {
      pos = end + 1;
      // A TAB as the last byte ends the line; otherwise the loop would stop without storing the
      // row's fields.
      line_ended = pos >= n;
    } else {
      pos = end + 1;
      if (pos < n && text[pos] == '\n') ++pos;  // CR LF ends the line as one
      line_ended = true;
    }
    if (line_ended) {
      // The columns after the line's last field stay empty.
      rows.SetCells(next - 1, fields);
      col = 0;
    }
  }
  rows.SetRowCount(next);
  return {first, next - first};
}

// Clamps the range to rows 1 to RowCount-1 and returns a default Slice when nothing is left. At
// least two rows remain afterwards.
GridRows::Slice DeleteGridRows(GridRows& rows, int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  const int count = bottom - top + 1;
  if (count <= 0) return {};
  GridRows::Slice removed = rows.TakeRows(top, count);
  if (rows.RowCount() < 2) rows.SetRowCount(2);
  return removed;
}

// Text that already holds a CR is returned as it is; otherwise each LF gets a CR before it.
std::string WithCarriageReturns(std::string_view text) {
  if (text.find('\r') != std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void SetRecordRow(GridRows& rows, int row, const NoteRecord& record) {
  ResultRow cells;
  cells[0].Assign(Decimal(row));
  for (int f = 0; f < kNoteFields; ++f) cells[kColumnOfField[f]] = record[f];
  cells[5] = FormatPhone(record[kNotePhone]);
  rows.SetRow(row, cells);
}

int AddRecordRow(GridRows& rows, const NoteRecord& record) {
  const int row = rows.RowCount();
  rows.SetRowCount(row + 1);
  SetRecordRow(rows, row, record);
  return row;
}

// Copies rows top to bottom, clamped as in DeleteGridRows, after the last row with fresh numbers,
// and returns how many were added.
int AppendRowCopies(GridRows& rows, int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  if (top > bottom) return 0;
  const int first = rows.RowCount();
  const int count = bottom - top + 1;
  rows.SetRowCount(first + count);
  for (int k = 0; k < count; ++k) {
    rows.CopyRow(top + k, first + k);
    rows.SetCell(0, first + k, Decimal(first + k));
  }
  return count;
}

int AddRecordRows(GridRows& rows, const std::vector<NoteRecord>& records) {
  const int first = rows.RowCount();
  rows.SetRowCount(first + static_cast<int>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i)
    SetRecordRow(rows, first + static_cast<int>(i), records[i]);
  return first;
}

// Row n gets the nth notebook database's number, title and shown file name. The rows are then
// sorted on column 1, and the count is returned.
int FillSectionList(const TPhoneData& data, GridRows& rows) {
  rows.StringGridMsg(false);
  int n = 0;
  for (const TDatabase& db : data.Databases) {
    if (!IsNotebook(db.Format)) continue;
    ++n;
    if (n >= rows.RowCount()) rows.SetRowCount(n + 1);
    ResultRow cells;
    cells[0].Assign(Decimal(n));
    cells[1] = db.Title;
    cells[2].Assign(ShownFileName(db.FileName));
    rows.SetRow(n, cells);
  }
  rows.SetRowCount(n + 1);
  rows.SortGridRows(1, 1, n);
  return n;
}

// Finds the notebook database whose shown name matches the cell. If none matches, the cell's text
// is converted back to UTF-8.
std::string SectionFileName(const TPhoneData& data, const GridRows& rows, int row) {
  const std::string_view shown = rows.Cell(2, row);
  for (const TDatabase& db : data.Databases)
    if (IsNotebook(db.Format) && ShownFileName(db.FileName) == shown) return db.FileName;
  return Cp1251ToUtf8(shown);
}

std::string DeleteSectionsQuestion(const GridRows& rows, int top, int bottom) {
  if (top == bottom)
    return "Вы действительно хотите удалить раздел '" + Cp1251ToUtf8(rows.Cell(1, top)) + "'?";
  return "Вы действительно хотите удалить разделы (" + Decimal(bottom - top + 1) + ")?";
}

}  // namespace abonix
