/*
 * Writes grid rows as CSV and reads CSV back into notebook records. Export runs ExportCsv into
 * AppendCsvLine, which quotes and guards each cell and writes Windows-1251 text as UTF-8. Import
 * runs ImportCsv through ReadCsvTable (encoding check, separator, fields with their line numbers),
 * then MapCsvColumns (by titles or by grid order), then ImportCsvTable, which takes the guard off
 * and builds records. NeedsFormulaGuard and WithoutFormulaGuard are a matched pair, so each
 * guarded cell loses exactly one leading "'" on reading.
 */
#include "exchange/csv.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/cp1251.h"

namespace abonix {

namespace {

// The grid's columns 1 to 7 as record fields.
constexpr std::array<int, 7> kFieldOfGridColumn = {
    kNoteName, kNoteStreet, kNoteHouse, kNoteApartment, kNotePhone, kNoteBirthday, kNoteRemark};

// A quote or a line-break byte forces quoting even without the separator, since unquoted it would
// split or end the field on reading.
bool NeedsQuotes(std::string_view cell, char separator) {
  for (char c : cell)
    if (c == separator || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

// Only blanks and tabs are removed, from both ends, so " Имя\t" still matches a title.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// The UTF-8 text with its Latin and Russian capitals in lower case ("ИМЯ", "Имя" -> "имя").
std::string Lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // A lead byte at the very end reads next as 0, which matches no range, so it is copied
    // unchanged.
    const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    if (c >= 'A' && c <= 'Z') {
      out.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А-П -> а-п
      out += {'\xD0', static_cast<char>(next + 0x20)};
      ++i;
    } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р-Я -> р-я
      // This half's lower-case forms use lead byte D1: D0 A5 becomes D1 85 (next minus 0x20).
      out += {'\xD1', static_cast<char>(next - 0x20)};
      ++i;
    } else if (c == 0xD0 && next == 0x81) {  // Ё -> ё
      out += "\xD1\x91";
      ++i;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// The field a column title names (letter case ignored), or -1.
int FieldOfTitle(const std::string& title) {
  // Both sides are lowered, so a field's own title matches in any letter case; the aliases are
  // already lower case and are compared as they stand.
  const std::string lower = Lower(title);
  for (int f = 0; f < kNoteFields; ++f)
    if (lower == Lower(kNoteFieldTitles[static_cast<std::size_t>(f)])) return f;
  struct Alias {
    std::string_view title;
    int field;
  };
  static constexpr Alias kAliases[] = {{"фио", kNoteName},          {"имя", kNoteName},
                                       {"name", kNoteName},         {"телефоны", kNotePhone},
                                       {"phone", kNotePhone},       {"street", kNoteStreet},
                                       {"house", kNoteHouse},       {"apartment", kNoteApartment},
                                       {"birthday", kNoteBirthday}, {"note", kNoteRemark},
                                       {"remark", kNoteRemark}};
  for (const Alias& a : kAliases)
    if (lower == a.title) return a.field;
  // A column with -1 is skipped on import.
  return -1;
}

// The separator of the first line: the one of ";", TAB and "," met most often outside quotes (";"
// on a tie, and when there is none).
char DetectSeparator(std::string_view text) {
  std::array<int, 3> counts{};
  constexpr std::array<char, 3> kSeparators = {';', '\t', ','};
  bool quoted = false;
  while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
  for (char c : text) {
    // A doubled quote toggles twice and leaves the state unchanged, so only separators between
    // real quotes are hidden.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    for (std::size_t i = 0; i < kSeparators.size(); ++i)
      if (c == kSeparators[i]) ++counts[i];
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < counts.size(); ++i)
    if (counts[i] > counts[best]) best = i;
  return kSeparators[best];
}

}  // namespace

bool NeedsFormulaGuard(std::string_view cell) {
  if (cell.empty()) return false;
  const auto formula_mark = [](char c) { return c == '=' || c == '+' || c == '-' || c == '@'; };
  // A cell already starting with "'" needs another only when a mark or a second "'" follows: "'=1"
  // is written "''=1", which reading turns back into "'=1".
  if (cell[0] == '\'') return cell.size() > 1 && (formula_mark(cell[1]) || cell[1] == '\'');
  if (!formula_mark(cell[0])) return false;
  // After a mark, digits, blanks and "+-()." with at least one digit read as a number: "-5" gives
  // false, while "-" alone and "=A1" give true; "=" and "@" are not in that set, so a cell they
  // begin always needs the guard.
  bool digit = false;
  for (char c : cell) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != ' ' && c != '+' && c != '-' && c != '(' && c != ')' && c != '.')
      return true;
  }
  return !digit;
}

std::string_view WithoutFormulaGuard(std::string_view cell) {
  // The "'" comes off only when what follows would itself need the guard, so "'abc" keeps its
  // apostrophe.
  if (cell.size() > 1 && cell[0] == '\'' && NeedsFormulaGuard(cell.substr(1)))
    cell.remove_prefix(1);
  return cell;
}

void AppendCsvLine(std::string& out, const std::string_view* cells, int count, char separator,
                   bool guard) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.push_back(separator);
    const std::string_view cell = cells[i];
    // A cell that begins with the guard's own "'" gets another whether or not formulas are
    // guarded: reading takes it off again.
    const bool guarded = NeedsFormulaGuard(cell) && (guard || cell[0] == '\'');
    if (!NeedsQuotes(cell, separator)) {
      if (guarded) out.push_back('\'');
      AppendUtf8Of(out, cell);
      continue;
    }
    out.push_back('"');
    // The guard goes inside the quotes, as the first byte of the field's text.
    if (guarded) out.push_back('\'');
    std::size_t start = 0;
    // Each quote is copied with the text before it, then written again: a"b becomes "a""b".
    for (std::size_t q; (q = cell.find('"', start)) != std::string_view::npos; start = q + 1) {
      AppendUtf8Of(out, cell.substr(start, q + 1 - start));
      out.push_back('"');
    }
    AppendUtf8Of(out, cell.substr(start));
    out.push_back('"');
  }
  out += "\r\n";
}

std::string ExportCsv(const GridRows& rows, int first, int last, char separator, bool guard) {
  // With the mark, reading takes the text as UTF-8 and refuses it rather than convert it from
  // Windows-1251.
  std::string out(kUtf8Bom);
  std::array<std::string_view, 7> cells;
  const auto line = [&](int row) {
    // The titles row is written even when all its cells are empty; a data row only when some cell
    // of columns 1 to 7 has text.
    bool any = row == 0;
    for (int c = 1; c <= 7; ++c) {
      cells[static_cast<std::size_t>(c - 1)] = rows.Cell(c, row);
      any = any || !rows.Cell(c, row).empty();
    }
    // For the titles row guard is passed as false, so a title is guarded only when it begins with
    // "'".
    if (any) AppendCsvLine(out, cells.data(), 7, separator, guard && row > 0);
  };
  line(0);
  // Starting at 1 keeps the titles from being written twice; last is held below the grid's row
  // count.
  for (int r = std::max(first, 1); r <= last && r < rows.RowCount(); ++r) line(r);
  return out;
}

CsvTable ReadCsvTable(std::string_view bytes) {
  CsvTable table;
  std::string converted;
  std::string_view text = bytes;
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    text.remove_prefix(kUtf8Bom.size());
    if (!IsValidUtf8(text)) {
      table.error = "Файл начинается с метки UTF-8, но его текст не в кодировке UTF-8.";
      return table;
    }
  } else if (!IsValidUtf8(text)) {
    converted = Cp1251ToUtf8(text);  // not UTF-8: taken as Windows-1251
    text = converted;
  }
  // A NUL byte is valid UTF-8, so binary content can pass the encoding checks and is refused here.
  if (text.find('\0') != std::string_view::npos) {
    table.error = "Файл не текстовый: в нём есть нулевые байты.";
    return table;
  }
  const char sep = DetectSeparator(text);
  table.separator = sep;

  int line = 1;
  std::vector<std::string> fields;
  std::string field;
  int line_start = 1;
  bool any = false;  // the line has a separator, a quote or a byte
  // The widest line so far sizes the next line's field list, sparing regrowth when lines have
  // equal widths.
  std::size_t widest = 0;
  const auto end_line = [&] {
    // The last field is pushed even when empty: "a;" gives two fields, and a line holding one
    // separator gives two empty fields.
    fields.push_back(std::move(field));
    field.clear();
    widest = std::max(widest, fields.size());
    // A line with no byte at all is dropped, but line still advances, so later line numbers stay
    // true to the file.
    if (any) {
      table.lines.push_back(std::move(fields));
      table.line_numbers.push_back(line_start);
    }
    fields.clear();
    fields.reserve(widest);
    any = false;
  };
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    // A quote opens a quoted field only at the field's start; anywhere else it is plain text.
    if (c == '"' && field.empty()) {
      const int quote_line = line;
      any = true;
      ++i;
      for (;;) {
        if (i >= n) {
          // The partial table is thrown away, so an error leaves lines empty as CsvTable promises.
          table = CsvTable{};
          table.error =
              "Строка " + std::to_string(quote_line) + ": кавычка не закрыта до конца файла.";
          return table;
        }
        const char q = text[i];
        if (q == '"') {
          // A doubled quote inside is one literal quote: "a""b" gives a"b.
          if (i + 1 < n && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        // CR LF, a lone CR and a lone LF each count as one line; for CR LF only the LF counts.
        if (q == '\n' || (q == '\r' && (i + 1 >= n || text[i + 1] != '\n'))) ++line;
        field.push_back(q);
        ++i;
      }
      // Only a separator, a line end or the end of the file may follow the closing quote; "ab"c is
      // refused.
      if (i < n && text[i] != sep && text[i] != '\r' && text[i] != '\n') {
        table = CsvTable{};
        table.error = "Строка " + std::to_string(line) +
                      ": после закрывающей кавычки идёт текст, а не разделитель.";
        return table;
      }
      // any is already set, so a line holding only "" is kept as one empty field.
      continue;
    }
    if (c == sep) {
      any = true;
      fields.push_back(std::move(field));
      field.clear();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      end_line();
      // CR LF is taken as one line end, so it counts once.
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      ++line;
      line_start = line;
      continue;
    }
    // A run of plain bytes at once (a quote inside an unquoted field is one of them).
    any = true;
    // The run stops at a quote, but field is then not empty, so the quote starts the next run as
    // plain text: ab"c reads as ab"c.
    std::size_t j = i + 1;
    while (j < n && text[j] != sep && text[j] != '\r' && text[j] != '\n' && text[j] != '"') ++j;
    field.append(text.data() + i, j - i);
    i = j;
  }
  // Ends the last line, so a file without a final line break keeps its last line; after a final
  // break the empty line is dropped.
  end_line();
  return table;
}

CsvMapping MapCsvColumns(const CsvTable& table) {
  CsvMapping mapping;
  if (!table.lines.empty()) {
    const std::vector<std::string>& first = table.lines.front();
    for (const std::string& title : first) {
      // One known title makes the whole first line a header, and its unknown columns map to -1.
      const int f = FieldOfTitle(Trimmed(title));
      mapping.field_of_column.push_back(f);
      if (f >= 0) mapping.header = true;
    }
  }
  if (!mapping.header)
    mapping.field_of_column.assign(kFieldOfGridColumn.begin(), kFieldOfGridColumn.end());
  return mapping;
}

ImportResult ImportCsvTable(const CsvTable& table, const CsvMapping& mapping) {
  ImportResult result;
  std::array<std::string, kNoteFields> fields;
  // Field sizes plus one byte each, and kNoteFields more per line, make the second figure given to
  // reserve.
  std::size_t bytes = 0;
  for (const std::vector<std::string>& line : table.lines)
    for (const std::string& field : line) bytes += field.size() + 1;
  result.records.reserve(table.lines.size(), bytes + kNoteFields * table.lines.size());
  for (std::size_t l = mapping.header ? 1 : 0; l < table.lines.size(); ++l) {
    // Clearing per line makes a short line leave its missing fields empty rather than keep the
    // previous line's text.
    for (std::string& f : fields) f.clear();
    const std::vector<std::string>& line = table.lines[l];
    for (std::size_t c = 0; c < line.size() && c < mapping.field_of_column.size(); ++c) {
      const int f = mapping.field_of_column[c];
      // When two columns map to one field, the later column's text wins.
      if (f >= 0 && f < kNoteFields)
        fields[static_cast<std::size_t>(f)] = WithoutFormulaGuard(line[c]);
    }
    NoteRecord record;
    std::string why;
    if (RecordOfUtf8Fields(fields, record, why)) {
      // A line with nothing to keep (";;;", a lone "-" for a telephone) is no record.
      if (std::any_of(record.begin(), record.end(), [](const Text255& t) { return !t.empty(); }))
        result.records.push_back(record);
    } else
      result.refused.push_back({table.line_numbers[l], why});
  }
  return result;
}

ImportResult ImportCsv(std::string_view bytes) {
  const CsvTable table = ReadCsvTable(bytes);
  // An unreadable file gives a result holding only the error text.
  if (!table.error.empty()) {
    ImportResult result;
    result.error = table.error;
    return result;
  }
  return ImportCsvTable(table, MapCsvColumns(table));
}

}  // namespace abonix
