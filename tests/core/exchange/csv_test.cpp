// CSV out of the grid and back into records: the bytes written, the reading of other programs'
// files, the records refused and the files refused whole.

#include <gtest/gtest.h>

#include "exchange/csv.h"
#include "exchange/exchange_fixtures.h"

namespace abonix::test {
namespace {

// Export writes a UTF-8 byte order mark and the titles in grid order, then ";" between cells and
// CRLF after each row. The phone appears as the grid shows it, 62-58-92. Cells holding the
// separator, a quote or a line break are quoted, with inner quotes doubled: "Q" becomes """Q""".
TEST(CsvExport, BytesAsSpreadsheetsTakeThem) {
  GridRows rows;
  ShowSection(rows, Records({{"Иванов", "625892", "Ленина", "1", "2", "", "a;b"},
                             {"\"Q\"", "", "x\r\ny", "", "", "", ""}}));
  const std::string expected =
      "\xEF\xBB\xBF"
      "Абонент;Улица;Дом;Квартира;Телефон;День рождения;Примечание\r\n"
      "Иванов;Ленина;1;2;62-58-92;;\"a;b\"\r\n"
      "\"\"\"Q\"\"\";\"x\r\ny\";;;;;\r\n";
  // Rows 1 to 2 inclusive; row 0 is the grid's title row.
  EXPECT_EQ(ExportCsv(rows, 1, 2), expected);
  // With "," the ";" needs no quotes, the "," would.
  EXPECT_NE(ExportCsv(rows, 1, 2, ',').find(",a;b\r\n"), std::string::npos);
  EXPECT_NE(ExportCsv(rows, 1, 2, '\t').find("\ta;b\r\n"), std::string::npos);
  // Only the rows asked for.
  EXPECT_EQ(ExportCsv(rows, 2, 2).find("Иванов"), std::string::npos);
}

// For each separator the import is compared with SavedRecords, what a save of the grid would
// write, not with the section's input texts.
TEST(CsvRoundTrip, SectionComesBackTheSame) {
  const std::vector<NoteRecord> section = HardSection();
  for (char sep : {';', ',', '\t'}) {
    SCOPED_TRACE(std::string("separator ") + sep);
    GridRows rows;
    ShowSection(rows, section);
    const ImportResult back = ImportCsv(ExportCsv(rows, 1, rows.RowCount() - 1, sep));
    EXPECT_EQ(back.error, "");
    EXPECT_TRUE(back.refused.empty());
    EXPECT_EQ(Texts(back.records), Texts(SavedRecords(rows)));
  }
}

// A leading =, @, + or - is guarded with an apostrophe, except for text such as -5 or a phone with
// +7; a lone "-" is guarded. Of the cells that already start with an apostrophe, "'abc" is written
// plain and the other three get a second one.
TEST(CsvExport, FormulaGuard) {
  struct Case {
    const char* cell;
    bool guarded;
  } cases[] = {
      {"=HYPERLINK(\"http://x\")", true},
      {"@SUM(A1)", true},
      {"+cmd|' /C calc'!A0", true},
      {"-2+3*cmd", true},
      {"-", true},
      {"+7 (8312) 62-58-92", false},
      {"-5", false},
      {"8.831.2", false},
      {"Иванов", false},
      {"a=b", false},
      {"'=x", true},  // the guard's own mark, doubled so that reading gives it back
      {"''", true},
      {"'abc", false},
      {"'+7 123", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(NeedsFormulaGuard(c.cell), c.guarded);
    GridRows rows;
    ShowSection(rows, Records({{"", "", "", "", "", "", c.cell}}));
    // The last argument turns the guard on.
    const std::string out = ExportCsv(rows, 1, 1, ';', true);
    // The remark after the six separators, without its opening quote.
    std::string remark = out.substr(out.find("\r\n;;;;;;") + 8);
    if (remark[0] == '"') remark.erase(0, 1);
    // A guarded remark starts with the apostrophe followed by the cell's first character.
    EXPECT_EQ(remark.rfind(std::string("'") + c.cell[0], 0) == 0, c.guarded) << remark;
    // Read back, every cell is what it was.
    const ImportResult back = ImportCsv(out);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(U(back.records[0][kNoteRemark]), c.cell);
  }
  // Off, only the cells that begin with the guard's mark get it.
  GridRows rows;
  ShowSection(rows, Records({{"=1+2", "", "", "", "", "", "'=x"}}));
  const std::string plain = ExportCsv(rows, 1, 1, ';', false);
  // With the guard off, "=1+2" is written as it is, but "'=x" still gets the second apostrophe, so
  // reading gives the cell back.
  EXPECT_NE(plain.find("\r\n=1+2;;;;;;''=x\r\n"), std::string::npos);
  EXPECT_EQ(Texts(ImportCsv(plain).records), Texts(SavedRecords(rows)));
}

// The empty middle record writes no line; the rows after the title are only a and b.
TEST(CsvExport, EmptyRowsAreLeftOut) {
  GridRows rows;
  ShowSection(rows, Records({{"a"}, {}, {"b"}}));
  const std::string out = ExportCsv(rows, 1, 3);
  EXPECT_EQ(out.substr(out.find("\r\n") + 2), "a;;;;;;\r\nb;;;;;;\r\n");
}

// Titles match in any letter case and by other names, and two columns may feed one field: both
// Примечание and NOTE go to the remark.
TEST(CsvImport, TitlesMapWhateverTheirLetterCase) {
  const CsvTable table = ReadCsvTable("ИМЯ;Телефоны;Примечание;NOTE;абонент\r\nx;1;a;b;c\r\n");
  const CsvMapping mapping = MapCsvColumns(table);
  EXPECT_TRUE(mapping.header);
  EXPECT_EQ(mapping.field_of_column,
            (std::vector<int>{kNoteName, kNotePhone, kNoteRemark, kNoteRemark, kNoteName}));
}

// Encoding, separator and title row are found from the bytes. Without titles, columns follow the
// grid order, so the fifth column is the phone, and 62-58-92 comes back as 625892.
TEST(CsvImport, FilesOfOtherPrograms) {
  // W gives the Windows-1251 bytes of the text.
  const std::string cp1251_file = W("Иванов;625892;Ленина\r\n");
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::vector<std::string>> records;
  } cases[] = {
      {"UTF-8 without a mark, grid order, LF ends",
       "Иванов;Ленина;1;2;62-58-92;01.01.1990;x\nПетров\n",
       {{"Иванов", "625892", "Ленина", "1", "2", "01.01.1990", "x"},
        {"Петров", "", "", "", "", "", ""}}},
      {"Windows-1251 with titles in another order",
       W("Телефон;Абонент;Улица\r\n") + cp1251_file,
       {{"625892", "Иванов", "Ленина", "", "", "", ""}}},
      {"comma found, titles by other names, unknown column dropped",
       "Name,Phone,E-mail,Note\r\n\"Smith, J\",555,j@x.org,\"say \"\"hi\"\"\"\r\n",
       {{"Smith, J", "555", "", "", "", "", "say \"hi\""}}},
      {"TAB found, line break inside quotes, empty lines skipped",
       "\xEF\xBB\xBF\r\nА\tУл\t\t\t\t\t\"1\n2\"\r\n\r\n",
       {{"А", "", "Ул", "", "", "", "1\n2"}}},
      {"the mark and titles only",
       "\xEF\xBB\xBF\xD0\x90\xD0\xB1\xD0\xBE\xD0\xBD\xD0\xB5\xD0\xBD\xD1\x82\r\n",
       {}},
      {"lone CR ends a line",
       "a;b\rc;d",
       {{"a", "", "b", "", "", "", ""}, {"c", "", "d", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult r = ImportCsv(c.bytes);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(Texts(r.records), c.records);
  }
}

// A bad record is refused alone, with a number and a text naming the fault, while the other
// records still import. Ω has no Windows-1251 byte, 256 characters pass the 255 limit, and the
// euro fits.
TEST(CsvImport, RecordsTheNotebookCannotHoldAreRefusedOneByOne) {
  const std::string file =
      "Абонент;Примечание\r\n"
      "Иванов;ok\r\n"
      "Ωмега;x\r\n"  // Greek: no Windows-1251
      "Петров;" +
      std::string(256, 'z') +
      "\r\n"
      "Сидоров;\"a\r\nb\"\r\n"
      "Кузнецов;€\r\n";  // the euro is in Windows-1251
  const ImportResult r = ImportCsv(file);
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(U(r.records[0][kNoteName]), "Иванов");
  EXPECT_EQ(U(r.records[1][kNoteName]), "Сидоров");
  EXPECT_EQ(U(r.records[2][kNoteRemark]), "€");
  ASSERT_EQ(r.refused.size(), 2u);
  // The items are 3 and 4, the lines of those records in the file when the title line counts as 1.
  EXPECT_EQ(r.refused[0].item, 3);
  EXPECT_NE(r.refused[0].text.find("«Ω»"), std::string::npos) << r.refused[0].text;
  EXPECT_EQ(r.refused[1].item, 4);
  EXPECT_NE(r.refused[1].text.find("«Примечание» длиннее 255"), std::string::npos)
      << r.refused[1].text;
}

// A broken file gives only an error text, naming the line or the encoding fault. It yields no
// records and no refused list. The zero-byte case passes its length, 10, so the string keeps its
// embedded NUL.
TEST(CsvImport, BrokenFilesGiveAMessageAndNoRecords) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"quote not closed", "a;b\r\nc;\"d\r\ne;f\r\n", "Строка 2: кавычка не закрыта"},
      {"text after a closing quote", "a;b\r\n\"c\"x;d\r\n", "Строка 2: после закрывающей кавычки"},
      {"mark but not UTF-8",
       "\xEF\xBB\xBF"
       "a;\xC8\r\n",
       "не в кодировке UTF-8"},
      {"zero bytes", std::string("a;b\r\nc\0d\r\n", 10), "нулевые байты"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult r = ImportCsv(c.bytes);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    EXPECT_TRUE(r.records.empty());
    EXPECT_TRUE(r.refused.empty());
  }
}

}  // namespace
}  // namespace abonix::test
