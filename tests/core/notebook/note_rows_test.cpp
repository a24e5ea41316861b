// The notebook's rules over the grid's rows: pasting, removing and adding rows, the record of a
// row, and the section list.

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/phone_data.h"
#include "notebook/note_rows.h"
#include "notebook/notebook_fixtures.h"

namespace abonix::test {
namespace {

using Row = std::vector<std::string>;

// Pads to the grid's eight columns with empty cells, so an expected row compares whole against
// Cells().
Row Cells8(std::initializer_list<std::string> cells) {
  Row row(cells);
  row.resize(8);
  return row;
}

// Column 0 gets the row number. TAB splits fields, and CR LF or a lone CR ends a line, while a
// lone LF stays inside its field. A line end at the very end adds no empty row. Only seven fields
// are kept, so "nine fields" loses 8 and 9.
TEST(PasteRows, LineAndFieldRules) {
  struct Case {
    const char* name;
    std::string text;
    Table rows;
  } cases[] = {
      {"tab and CR LF", "a\tb\r\nc", {Cells8({"1", "a", "b"}), Cells8({"2", "c"})}},
      {"ends in CR LF", "a\r\n", {Cells8({"1", "a"})}},
      {"empty line between", "a\r\n\r\nb", {Cells8({"1", "a"}), Cells8({"2"}), Cells8({"3", "b"})}},
      {"lone CR ends a line", "a\rb\tc\r", {Cells8({"1", "a"}), Cells8({"2", "b", "c"})}},
      {"lone LF stays in the field", "a\nb\tc", {Cells8({"1", "a\nb", "c"})}},
      {"CR CR LF", "a\r\r\nb", {Cells8({"1", "a"}), Cells8({"2"}), Cells8({"3", "b"})}},
      {"LF CR", "a\n\rb", {Cells8({"1", "a\n"}), Cells8({"2", "b"})}},
      {"trailing TAB", "a\t", {Cells8({"1", "a"})}},
      {"TAB before CR LF", "a\t\r\nb", {Cells8({"1", "a", ""}), Cells8({"2", "b"})}},
      {"nine fields",
       "1\t2\t3\t4\t5\t6\t7\t8\t9\r\nx",
       {{"1", "1", "2", "3", "4", "5", "6", "7"}, Cells8({"2", "x"})}},
      {"Russian text", "Иванов\t(8312)12-34-56", {Cells8({"1", "Иванов", "(8312)12-34-56"})}},
      {"only CR LF", "\r\n", {Cells8({"1"})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridRows rows;
    // PasteRows takes Windows-1251 bytes, so the UTF-8 case text is converted first.
    const PasteResult result = PasteRows(rows, W1251(c.text));
    // Into a new GridRows the first pasted row is 1, and count is the number of rows added.
    EXPECT_EQ(result.first, 1);
    EXPECT_EQ(result.count, static_cast<int>(c.rows.size()));
    EXPECT_EQ(Cells(rows), c.rows);
  }
}

// Fill leaves row 0 and one filled row; pasting nothing keeps the count at 2.
TEST(PasteRows, EmptyTextAddsNothing) {
  GridRows rows;
  Fill(rows, {Cells8({"1", "a"})});
  const PasteResult result = PasteRows(rows, "");
  EXPECT_EQ(result.count, 0);
  EXPECT_EQ(rows.RowCount(), 2);
}

// Row 29 is the last row although only one cell of it holds text. Pasting starts at row 30, the
// old row count, and numbers the new rows 30 and 31 in column 0.
TEST(PasteRows, GoesBelowTheLastRowAndNeverOverwrites) {
  GridRows rows;
  rows.SetRowCount(30);  // a cleared table: 29 empty rows
  rows.SetCell(1, 29, "keep");
  const PasteResult result = PasteRows(rows, "x\ty\r\nz");
  EXPECT_EQ(result.first, 30);
  EXPECT_EQ(result.count, 2);
  EXPECT_EQ(rows.RowCount(), 32);
  EXPECT_EQ(rows.Cell(1, 29), "keep");
  EXPECT_EQ(rows.Cell(0, 30), "30");
  EXPECT_EQ(rows.Cell(2, 30), "y");
  EXPECT_EQ(rows.Cell(0, 31), "31");
  EXPECT_EQ(rows.Cell(1, 31), "z");
}

// The rows grow by 1000 while fewer than 1000, then by 10000; progress comes at every 512th
// row with the row count as it stands then.
TEST(PasteRows, GrowthStepsAndProgress) {
  std::string text;
  for (int k = 0; k < 12000; ++k) text += "r\r\n";
  GridRows rows;
  // Each progress call records its row and the row count at that moment, which exposes the growth
  // steps.
  std::vector<std::pair<int, int>> seen;  // row started, row count then
  PasteRows(rows, text, [&](int row) { seen.emplace_back(row, rows.RowCount()); });
  ASSERT_EQ(seen.size(), 23u);  // next = 512, 1024, ... 11776
  // Starting from one row, the first step of 1000 gives 1001.
  EXPECT_EQ(seen[0], std::make_pair(511, 1001));
  EXPECT_EQ(seen[1], std::make_pair(1023, 11001));  // next 1001 passed 1001 rows: +10000
  // seen[20] is row 21 × 512 − 1 = 10751, still inside the 11001 rows.
  EXPECT_EQ(seen[20], std::make_pair(10751, 11001));
  // The next row, 11776, passes 11001 rows, so another 10000 are added: 21001.
  EXPECT_EQ(seen[22], std::make_pair(11775, 21001));
  // Rows left unused by the last step are dropped: 12000 lines plus row 0.
  EXPECT_EQ(rows.RowCount(), 12001);
  EXPECT_EQ(rows.Cell(0, 12000), "12000");
}

TEST(PasteRows, MillionLinesStayBounded) {
  std::string text;
  text.reserve(12'000'000);
  for (int k = 0; k < 1'000'000; ++k) text += "Иван\t123\r\n";
  // The whole text is converted at once, as a paste would hand it over.
  text = W1251(text);
  GridRows rows;
  int most = 0;
  // How long it takes is the paste benchmark's to say; here, that the rows grow in steps.
  const PasteResult result =
      PasteRows(rows, text, [&](int) { most = std::max(most, rows.RowCount()); });
  EXPECT_EQ(result.count, 1'000'000);
  EXPECT_EQ(rows.RowCount(), 1'000'001);
  EXPECT_LE(most, 1'000'001 + 10'000);  // never more than one growth step ahead
  // Each line has only two fields, so column 5 stays empty while column 2 holds the second field.
  EXPECT_EQ(rows.Cell(5, 1'000'000), "");
  EXPECT_EQ(rows.Cell(2, 1'000'000), "123");
}

TEST(PasteRows, LinesEndedByLfAloneBecomeRows) {
  // Other programs here end lines with LF alone; text that holds a CR keeps LF inside fields.
  struct Case {
    std::string text, want;
  } cases[] = {{"a\tb\nc\n", "a\tb\r\nc\r\n"},
               {"a\n\nb", "a\r\n\r\nb"},
               {"a\nb\r\nc", "a\nb\r\nc"},
               {"a\rb", "a\rb"},
               {"", ""}};
  // Only text with no CR at all has its LFs turned into CR LF; "a\nb\r\nc" and "a\rb" come back
  // unchanged.
  for (const Case& c : cases) EXPECT_EQ(WithCarriageReturns(c.text), c.want) << c.text;
  GridRows rows;
  rows.SetRowCount(1);
  // "x\ny\n" becomes two lines; the final CR LF adds no third row.
  EXPECT_EQ(PasteRows(rows, WithCarriageReturns("x\ny\n")).count, 2);
}

TEST(DeleteGridRows, RowsMoveUpWithTheirNumbers) {
  Table ten;
  for (int k = 1; k <= 10; ++k) ten.push_back(Cells8({std::to_string(k), "n" + std::to_string(k)}));
  GridRows rows;
  Fill(rows, ten);
  // The range 3 to 4 is inclusive, so rows 3 and 4 go.
  DeleteGridRows(rows, 3, 4);
  std::vector<std::string> numbers;
  for (const Row& row : Cells(rows)) numbers.push_back(row[0]);
  // The numbers in column 0 move up with their rows and are not renumbered, leaving a gap after 2.
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(rows.Cell(1, 3), W1251("n5"));

  // Deleting every row from 1 leaves one empty row rather than none.
  DeleteGridRows(rows, 1, rows.RowCount() - 1);
  EXPECT_EQ(Cells(rows), Table{Cells8({})});
}

// The new row goes after the last one, and its index is returned.
TEST(AddRecordRow, ShowsTheRecordAsTheSearchDoes) {
  GridRows rows;
  Fill(rows, {Cells8({"1", "a"})});
  const NoteRecord record =
      Record({"Петров", "(8312)123456", "Садовая", "5а", "12", "1 мая", "друг"});
  EXPECT_EQ(AddRecordRow(rows, record), 2);
  // Grid columns differ from record order: street, house and the fifth field come before the
  // telephone. The telephone gets the dashes a search shows: (8312)123456 becomes (8312) 12-34-56.
  EXPECT_EQ(Cells(rows)[1],
            (Row{"2", "Петров", "Садовая", "5а", "12", "(8312) 12-34-56", "1 мая", "друг"}));
}

// The reverse of AddRecordRow. Column 0's number is ignored, the telephone loses its dashes but
// keeps its space, and a 300-character remark is cut to 255.
TEST(NoteRecordOfRow, RecordOrderTelephoneWithoutDashes) {
  GridRows rows;
  Fill(rows,
       {{"7", "Петров", "Садовая", "5а", "12", "(8312) 12-34-56", "1 мая", std::string(300, 'x')}});
  const NoteRecord record = NoteRecordOfRow(rows, 1);
  const char* expected[] = {"Петров", "(8312) 123456", "Садовая", "5а", "12", "1 мая"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(record[k].view(), W1251(expected[k])) << k;
  EXPECT_EQ(record[kNoteRemark].view(), std::string(255, 'x'));

  Fill(rows, {Cells8({"1", std::string(60, 'a'), std::string(60, 'b')}),
              Cells8({"2", std::string(60, 'a'), std::string(62, 'b')}),
              Cells8({"3", std::string(60, 'a'), "", "", "", std::string(62, '-') + "1"})});
  // The rows hold 120, 122 and 61 bytes of text against the fixed layout's 121. Row 3's 62 dashes
  // go with the telephone's other dashes, leaving "1", so only row 2 is too long.
  EXPECT_EQ(RowsTooLongForFixed(rows, 1, 3), std::vector<int>{2});
}

TEST(SectionList, NotebooksSortedByTitleNumberedFromTheTop) {
  TPhoneData data;
  // Adds a catalogue entry with a file name, a format byte and a title in Windows-1251.
  auto add = [&](const char* file, std::uint8_t format, const char* title) {
    TDatabase db;
    db.FileName = file;
    db.Format = format;
    db.Title.Assign(W1251(title));
    data.Databases.push_back(db);
  };
  add("My.Phn", 1, "Мои");
  add("city.Phn", 2, "Город");
  add("Друзья.Phn", 5, "Друзья");
  add("work.Phn", 1, "Адреса работы");
  GridRows rows;
  Fill(rows, {Cells8({"1", "old"}), Cells8({"2"}), Cells8({"3"}), Cells8({"4"}), Cells8({"5"})});
  // Of four entries three are listed: city.Phn, with format 2, is left out. The rest are sorted by
  // title and replace the five old rows.
  EXPECT_EQ(FillSectionList(data, rows), 3);
  EXPECT_FALSE(rows.RecordTitles());
  EXPECT_EQ(Cells(rows),
            (Table{Cells8({"1", "Адреса работы", "work.Phn"}),
                   Cells8({"2", "Друзья", "Друзья.Phn"}), Cells8({"3", "Мои", "My.Phn"})}));
  EXPECT_EQ(SectionFileName(data, rows, 1), "work.Phn");
  EXPECT_EQ(SectionFileName(data, rows, 2), "Друзья.Phn");  // the system's bytes again

  // One row names its section by title; several rows give only their count.
  EXPECT_EQ(DeleteSectionsQuestion(rows, 2, 2), "Вы действительно хотите удалить раздел 'Друзья'?");
  EXPECT_EQ(DeleteSectionsQuestion(rows, 1, 3), "Вы действительно хотите удалить разделы (3)?");

  TPhoneData none;
  // With no sections, only row 0 remains.
  EXPECT_EQ(FillSectionList(none, rows), 0);
  EXPECT_EQ(rows.RowCount(), 1);
}

// A name the code page cannot show is shown with "?" and still leads back to its file.
TEST(SectionList, NameOutsideTheCodePageFindsItsFile) {
  TPhoneData data;
  TDatabase db;
  db.FileName = "日記.Phn";
  db.Format = 1;
  data.Databases.push_back(db);
  GridRows rows;
  FillSectionList(data, rows);
  // Column 2 shows the file name, with each character outside Windows-1251 as "?".
  EXPECT_EQ(rows.Cell(2, 1), "??.Phn");
  // The name is found again through the catalogue, not read back from the cell.
  EXPECT_EQ(SectionFileName(data, rows, 1), "日記.Phn");
}

}  // namespace
}  // namespace abonix::test
