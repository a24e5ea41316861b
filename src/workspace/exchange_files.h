#pragma once
// What the export and import commands decide without the grid's owner: the text an export
// writes, what an import file holds before anything is written (the preview's lines and their
// mapping, or the cards' records), the report of records refused, and the name of the section an
// import creates.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv.h"
#include "exchange/records.h"
#include "search/grid_rows.h"

namespace abonix {

enum class ExportFormat : int { kCsv = 0, kVCard30 = 1, kVCard40 = 2 };

// The export dialog's choices.
struct ExportChoice {
  ExportFormat format = ExportFormat::kCsv;
  char separator = ';';  // CSV: ';', ',' or TAB
  bool selected_only = false;
  bool guard_formulas = true;  // CSV: see NeedsFormulaGuard
};

// The file an export writes of rows first to last.
std::string ExportText(const GridRows& rows, int first, int last, const ExportChoice& choice);
// The file name suffix of the format: ".csv" or ".vcf".
std::string_view ExportSuffix(ExportFormat format);

// An import file, read and understood before anything is written.
struct ImportFile {
  std::string error;  // not empty: the file cannot be read, nothing of it is to be imported
  bool vcard = false;
  CsvTable table;      // CSV: its lines, for the preview
  CsvMapping mapping;  // CSV: the columns as fields (the preview may change it)
  ImportResult cards;  // vCard: its records and the cards refused
};

// Cards when the text starts with BEGIN:VCARD (after a byte-order mark and blank lines), else
// CSV.
ImportFile ReadImportBytes(std::string_view bytes);
// The records the file gives: a CSV file's as its mapping says.
ImportResult RecordsOf(const ImportFile& file);

// The columns of the preview: as many as the widest line has.
int CsvColumnCount(const CsvTable& table);

// The report of records refused (UTF-8): a line each, "Строка N: ..." (CSV) or "Карточка N: ..."
// (vCard), at most the first 20 and then how many more.
std::string RefusedText(const std::vector<ImportIssue>& refused, bool vcard);

// The name of the section an import of the file at path creates: its base name without the
// suffix ("Импорт" when that leaves nothing), with " 2", " 3" ... added while the folder has a
// file of that name with ".Phn" (letter case ignored).
std::string FreeSectionName(const std::string& folder, std::string_view path);

}  // namespace abonix
