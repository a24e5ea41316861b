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

// One line of Windows-1251 cells, written as UTF-8 and ended by CR LF.
void AppendCsvLine(std::string& out, const std::string_view* cells, int count, char separator);

// The grid's rows first to last, columns 1 to 7 ("№" left out), after the mark and the titles of
// row 0.
std::string ExportCsv(const GridRows& rows, int first, int last, char separator = ';');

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

// A CSV file to records as MapCsvColumns maps it; records whose text the notebook cannot hold
// are refused one by one, a file that cannot be read gives only its error.
ImportResult ImportCsv(std::string_view bytes);

}  // namespace abonix
