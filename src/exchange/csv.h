#pragma once
// CSV as spreadsheets here take it: UTF-8 with a byte-order mark, ";" between fields (or "," or
// TAB), a field quoted when it holds the separator, a quote or a line break (a quote doubled
// inside), CR LF after every line, the first line the column titles. Reading takes UTF-8 with or
// without the mark or Windows-1251, finds the separator in the first line, and takes quoted
// fields with separators, quotes and line breaks inside.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/records.h"
#include "search/grid_rows.h"

namespace abonix {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The formula guard: a spreadsheet takes a cell that begins with "=", "+", "-" or "@" as a formula
// (which can call other programs or fetch addresses), so such a cell is written with a "'" before
// it, which spreadsheets show as text. Telephone numbers are left as they are: a cell of digits,
// blanks and the marks "+-()." only, with at least one digit ("+7 (8312) 62-58-92", "-5"), can
// only compute a number, never call anything. A cell that begins with "'" followed by one of
// those marks or another "'" gets a "'" too, so that reading takes exactly one "'" away from
// every such cell and a guarded file comes back as it was written.
bool NeedsFormulaGuard(std::string_view cell);
// The reading side: the text without the guard's "'".
std::string_view WithoutFormulaGuard(std::string_view cell);

// One line of Windows-1251 cells, written as UTF-8 and ended by CR LF; guard puts the formula
// guard before the cells that need it. A cell that begins with "'" and needs the guard gets it
// even without guard, so that reading gives every cell back as it was.
void AppendCsvLine(std::string& out, const std::string_view* cells, int count, char separator,
                   bool guard = false);

// The grid's rows first to last, columns 1 to 7 ("№" left out), after the mark and the titles of
// row 0. Rows with every cell empty are left out.
std::string ExportCsv(const GridRows& rows, int first, int last, char separator = ';',
                      bool guard = false);

struct CsvTable {
  std::string error;  // not empty: the file cannot be read, lines is empty
  char separator = ';';
  std::vector<std::vector<std::string>> lines;  // the fields, UTF-8; empty lines left out
  std::vector<int> line_numbers;                // where each line starts in the file, from 1
};

CsvTable ReadCsvTable(std::string_view bytes);

// The columns of a table as record fields: the field of each column (or -1 for none). A first
// line of known titles maps by title and is no data; otherwise the columns are the grid's
// columns 1 to 7 in its order. header tells which it was.
struct CsvMapping {
  std::vector<int> field_of_column;
  bool header = false;
};
CsvMapping MapCsvColumns(const CsvTable& table);

// The lines of a table to records, the columns taken as mapping says (a header line skipped);
// the formula guard's "'" is taken off; records whose text the notebook cannot hold are refused
// one by one, lines with nothing to keep give no record.
ImportResult ImportCsvTable(const CsvTable& table, const CsvMapping& mapping);

// A CSV file to records as MapCsvColumns maps it; a file that cannot be read gives only its
// error.
ImportResult ImportCsv(std::string_view bytes);

}  // namespace abonix
