/*
 * Connects the export and import commands to the exchange formats. ExportText hands rows to the
 * vCard or CSV writer. An import runs in order: ReadImportBytes tells cards from CSV, parses the
 * file and guesses a CSV column mapping. The preview may then change that mapping, and RecordsOf
 * produces the records from the result. RefusedText reports the refused records, and
 * FreeSectionName picks an unused section name for the import.
 */
#include "workspace/exchange_files.h"

#include <algorithm>

#include "catalogue/folder.h"
#include "exchange/vcard.h"
#include "text/primitives.h"

namespace abonix {

std::string ExportText(const GridRows& rows, int first, int last, const ExportChoice& choice) {
  switch (choice.format) {
    case ExportFormat::kVCard30:
      return ExportVCard(rows, first, last, VCardVersion::k30);
    case ExportFormat::kVCard40:
      return ExportVCard(rows, first, last, VCardVersion::k40);
    case ExportFormat::kCsv:
      // The CSV case leaves the switch and uses the CSV return below, as does any value outside
      // the enum.
      break;
  }
  return ExportCsv(rows, first, last, choice.separator, choice.guard_formulas);
}

std::string_view ExportSuffix(ExportFormat format) {
  // Every format other than CSV gets ".vcf".
  return format == ExportFormat::kCsv ? ".csv" : ".vcf";
}

namespace {

bool StartsWithCard(std::string_view text) {
  // The match is ASCII case-insensitive and needs only the prefix: "begin:vcard" after a BOM,
  // blank lines, spaces or tabs counts as a card.
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  while (!text.empty() && (text.front() == '\r' || text.front() == '\n' || text.front() == ' ' ||
                           text.front() == '\t'))
    text.remove_prefix(1);
  constexpr std::string_view kBegin = "BEGIN:VCARD";
  if (text.size() < kBegin.size()) return false;
  for (std::size_t i = 0; i < kBegin.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kBegin[i]) return false;
  }
  return true;
}

}  // namespace

ImportFile ReadImportBytes(std::string_view bytes) {
  ImportFile file;
  if (StartsWithCard(bytes)) {
    file.vcard = true;
    file.cards = ImportVCard(bytes);
    // The card error is copied so callers need to check file.error alone.
    file.error = file.cards.error;
    return file;
  }
  file.table = ReadCsvTable(bytes);
  file.error = file.table.error;
  // A CSV file without a single line gets an error of its own, so RecordsOf refuses it.
  if (file.error.empty() && file.table.lines.empty()) file.error = "В файле нет ни одной строки.";
  // A mapping is guessed only for a table read without error.
  if (file.error.empty()) file.mapping = MapCsvColumns(file.table);
  return file;
}

ImportResult RecordsOf(const ImportFile& file) {
  // Any error gives a result carrying only that error, whatever the file holds.
  if (!file.error.empty()) {
    ImportResult result;
    result.error = file.error;
    return result;
  }
  return file.vcard ? file.cards : ImportCsvTable(file.table, file.mapping);
}

int CsvColumnCount(const CsvTable& table) {
  std::size_t columns = 0;
  // The widest line sets the count. An empty table gives 0.
  for (const std::vector<std::string>& line : table.lines) columns = std::max(columns, line.size());
  return static_cast<int>(columns);
}

std::string RefusedText(const std::vector<ImportIssue>& refused, bool vcard) {
  constexpr std::size_t kListed = 20;
  std::string text;
  // Each line ends in "\r". With 25 refused, 20 lines are listed, then "… и еще 5".
  for (std::size_t i = 0; i < refused.size() && i < kListed; ++i)
    text += std::string(vcard ? "Карточка " : "Строка ") + std::to_string(refused[i].item) + ": " +
            refused[i].text + "\r";
  if (refused.size() > kListed)
    text += "… и еще " + std::to_string(refused.size() - kListed) + "\r";
  return text;
}

std::string FreeSectionName(const std::string& folder, std::string_view path) {
  // The base name starts after the last '/'. A path without one is used whole.
  std::string_view base =
      path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  // The test dot > 0 keeps a name such as ".list" whole. "a.b.csv" becomes "a.b".
  if (const std::size_t dot = base.rfind('.'); dot != std::string_view::npos && dot > 0)
    base = base.substr(0, dot);
  base = TrimBlanks(base);
  const std::string stem = base.empty() ? std::string("Импорт") : std::string(base);
  std::string name = stem;
  // For example, if "Клиенты.Phn" exists, "Клиенты.csv" gives "Клиенты 2", then "Клиенты 3" if
  // that is taken too, until a name is free.
  for (int n = 2; FindFileIgnoringCase(folder, name + ".Phn"); ++n)
    name = stem + " " + std::to_string(n);
  return name;
}

}  // namespace abonix
