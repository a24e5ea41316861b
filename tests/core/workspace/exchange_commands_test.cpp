// Export and import as the workspace runs them: which rows go out, where the records come in,
// what is refused and asked, and that a file that cannot be read changes nothing.

#include <gtest/gtest.h>

#include "catalogue/folder.h"
#include "workspace_fixture.h"

namespace abonix::exchange_commands {
namespace {

using test::DataCells;
using test::Record;
using test::Table;

// Record takes name, phone, street, house, apartment, birthday and remark, but the grid puts the
// phone fifth and shows it with dashes, so "112233" appears as "11-22-33" in kPetrovCells.
const NoteRecord kPetrov = Record({"Петров", "112233", "Ленина", "5", "12", "01.02.1970", "друг"});
const NoteRecord kIvanov = Record({"Иванов", "445566"});
const std::vector<std::string> kPetrovCells = {"Петров",   "Ленина",     "5",   "12",
                                               "11-22-33", "01.02.1970", "друг"};
// Only name and phone are set for this record, so every other cell is an empty string.
const std::vector<std::string> kIvanovCells = {"Иванов", "", "", "", "44-55-66", "", ""};
const std::string kCsvTitles = "Абонент;Улица;Дом;Квартира;Телефон;День рождения;Примечание\r\n";

class ExchangeCommands : public test::WorkspaceTest {
 protected:
  // Work.Phn gets the two records and My.Phn none. Load must come after Section so the catalogue
  // sees both files.
  ExchangeCommands() {
    Section("Work.Phn", true, "Работа", {kPetrov, kIvanov});
    Section("My.Phn", true, "", {});
    Load();
  }
  // Imports the file name of the folder with bytes, as the window does after its preview.
  bool Import(std::string_view name, std::string_view bytes) {
    const std::string path = dir.Write(name, bytes);
    // Reading and importing are separate calls. A failed read is still passed to ImportRecords,
    // which the missing-file case expects to report it and return false.
    return ws.ImportRecords(ws.ReadImportFile(path), path);
  }
  // The records of a section file, as the notebook reads them back.
  Table SectionCells(std::string_view name) {
    GridRows rows;
    const std::string bytes = Read(name);
    // A file shorter than a header fails this check, and the loop below then reads no records.
    EXPECT_GE(bytes.size(), 256u);
    // Records are read as 128-byte blocks after a 256-byte header, and a shorter tail is skipped.
    // For example, 512 bytes give two records.
    for (std::size_t at = 256; at + 128 <= bytes.size(); at += 128)
      AddRecordRow(rows, NoteRecordOfBytes(std::string_view(bytes).substr(at, 128)));
    return DataCells(rows);
  }
};

TEST_F(ExchangeCommands, ExportWritesAllRowsOrTheSelectedOnes) {
  OpenSection("Work.Phn");
  struct Case {
    const char* name;
    ExportChoice choice;
    std::string expected;
  } cases[] = {
      {"csv, all",
       {ExportFormat::kCsv, ';', false, true},
       "\xEF\xBB\xBF" + kCsvTitles +
           "Петров;Ленина;5;12;11-22-33;01.02.1970;друг\r\nИванов;;;;44-55-66;;\r\n"},
      {"csv, selected, TAB",
       {ExportFormat::kCsv, '\t', true, true},
       "\xEF\xBB\xBF"
       "Абонент\tУлица\tДом\tКвартира\tТелефон\tДень рождения\tПримечание\r\n"
       "Иванов\t\t\t\t44-55-66\t\t\r\n"},
      {"vCard 4.0, selected",
       {ExportFormat::kVCard40, ';', true, true},
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Иванов\r\nN:Иванов;;;;\r\nTEL;TYPE=voice:44-55-66\r\n"
       "END:VCARD\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("out.txt");
    // With the choice's third field true, only rows 2 to 2 go out, which is Иванов alone. With it
    // false, as in "csv, all", both rows are written.
    EXPECT_TRUE(ws.ExportRows(path, c.choice, 2, 2));
    EXPECT_EQ(test::TempDir::Read(path), c.expected);
  }
  // Export changes nothing in the section and shows no message.
  EXPECT_FALSE(ws.NoteModified());
  EXPECT_TRUE(messenger.messages.empty());
}

TEST_F(ExchangeCommands, ExportFailuresAreToldAndTheSectionListIsNotExported) {
  OpenSection("Work.Phn");
  // A folder that does not exist makes ExportRows return false after exactly one error message.
  EXPECT_FALSE(ws.ExportRows(dir.File("no/such/folder.csv"), ExportChoice{}, 1, 1));
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].caption, kCaptionError);
  // SpeedButton14Click leaves the section for the section list, and from there export is refused
  // without creating a file.
  ws.SpeedButton14Click();
  EXPECT_FALSE(ws.ExportRows(dir.File("list.csv"), ExportChoice{}, 1, 1));
  EXPECT_FALSE(FileExists(dir.File("list.csv")));
}

TEST_F(ExchangeCommands, ImportIntoTheOpenSectionIsOneChangeBelowItsRows) {
  OpenSection("Work.Phn");
  // The count is taken first, so the whole import must cause exactly one reset.
  const int resets = observer.resets;
  // Windows-1251 with "," and titles in another order.
  EXPECT_TRUE(Import("in.csv", W1251("Телефон,Абонент\r\n62-58-92,Сидоров\r\n,Козлов\r\n")));
  EXPECT_EQ(observer.resets, resets + 1);
  EXPECT_TRUE(ws.NoteModified());
  EXPECT_EQ(DataCells(ws.Rows()), (Table{kPetrovCells,
                                         kIvanovCells,
                                         {"Сидоров", "", "", "", "62-58-92", "", ""},
                                         {"Козлов", "", "", "", "", "", ""}}));
  // Cards too; a card with two telephones gives two rows.
  EXPECT_TRUE(Import("in.vcf",
                     "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:"
                     "=D0=AF;\r\nTEL;HOME:1\r\nTEL;CELL:2\r\nEND:VCARD\r\n"));
  // One card with two TEL lines adds two rows: four data rows plus two, plus the title row, gives
  // 7.
  EXPECT_EQ(ws.Rows().RowCount(), 7);
  // Cell takes column then row, with the row number in column 0. Row 6 is the card's second row,
  // repeating the name with the second phone.
  EXPECT_EQ(Cp1251ToUtf8(ws.Rows().Cell(1, 6)), "Я");
  EXPECT_EQ(ws.Rows().Cell(5, 6), "2");
  // Saved, the section holds them all.
  EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  // The saved file holds six records: two old ones, two from the CSV and two from the card.
  EXPECT_EQ(SectionCells("Work.Phn").size(), 6u);
}

TEST_F(ExchangeCommands, BrokenFilesChangeNothing) {
  OpenSection("Work.Phn");
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"open quote", "a;b\r\n\"c;d\r\n", "кавычка не закрыта"},
      {"card not closed", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\n", "END:VCARD"},
      {"empty", "", "нет ни одной строки"},
      {"binary", std::string("a;b\0c", 5), "нулевые байты"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messenger.messages.clear();
    // The file is always named bad.csv, so the card case shows that cards are recognised by their
    // content. Each failure leaves the two original rows unmodified.
    EXPECT_FALSE(Import("bad.csv", c.bytes));
    ASSERT_EQ(messenger.messages.size(), 1u);
    EXPECT_EQ(messenger.messages[0].caption, kCaptionError);
    EXPECT_NE(messenger.messages[0].text.find(c.says), std::string::npos)
        << messenger.messages[0].text;
    EXPECT_EQ(DataCells(ws.Rows()), (Table{kPetrovCells, kIvanovCells}));
    EXPECT_FALSE(ws.NoteModified());
  }
  // A file that is not there: the system's text.
  messenger.messages.clear();
  // The message must name the file, here the second argument.
  EXPECT_FALSE(ws.ImportRecords(ws.ReadImportFile(dir.File("missing.csv")), "missing.csv"));
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_NE(messenger.messages[0].text.find("missing.csv"), std::string::npos);
}

TEST_F(ExchangeCommands, RecordsTheNotebookCannotHoldAreListedAndTheRestTakenOnlyWhenAsked) {
  OpenSection("Work.Phn");
  const std::string file =
      "Абонент;Примечание\r\nА;😀\r\nБ;ok\r\nВ;" + std::string(300, 'x') + "\r\n";
  // Answering No refuses the remaining record, so the rows stay at the title plus two.
  messenger.answers = {kResultNo};
  EXPECT_FALSE(Import("in.csv", file));
  ASSERT_EQ(messenger.messages.size(), 1u);
  const std::string& asked = messenger.messages[0].text;
  EXPECT_NE(asked.find("Строка 2: поле «Примечание»: знак «😀» нельзя записать"), std::string::npos)
      << asked;
  EXPECT_NE(asked.find("Строка 4: поле «Примечание» длиннее 255 знаков (300)"), std::string::npos)
      << asked;
  EXPECT_NE(asked.find("Импортировать остальные записи (1)?"), std::string::npos);
  EXPECT_EQ(messenger.messages[0].buttons, kButtonYes | kButtonNo);
  EXPECT_EQ(ws.Rows().RowCount(), 3);
  EXPECT_FALSE(ws.NoteModified());

  // Answering Yes takes the one good record, growing the grid from 3 to 4 rows with Б in row 3.
  messenger.answers = {kResultYes};
  EXPECT_TRUE(Import("in.csv", file));
  EXPECT_EQ(ws.Rows().RowCount(), 4);
  EXPECT_EQ(Cp1251ToUtf8(ws.Rows().Cell(1, 3)), "Б");

  // Nothing left to take: told, nothing asked.
  messenger.messages.clear();
  // When no record can be taken, there is no question, only an OK message, and the rows stay
  // unchanged.
  EXPECT_FALSE(Import("in.csv", "Абонент\r\n😀\r\n"));
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].buttons, kButtonOk);
  EXPECT_EQ(ws.Rows().RowCount(), 4);
}

TEST_F(ExchangeCommands, ImportOutsideASectionWritesANewSectionAndOpensIt) {
  // The existing file ends in ".phn" while the new one is "contacts 2.Phn", so a difference in
  // letter case still counts as taken.
  dir.Write("contacts.phn", Header(1));  // the name is taken: the new section gets another
  Load();
  OpenSection("Work.Phn");
  const std::string csv = dir.File("work.csv");
  // Written with the default choice and later read back, this file carries both rows through the
  // round trip.
  ASSERT_TRUE(ws.ExportRows(csv, ExportChoice{}, 1, 1));
  ws.SpeedButton14Click();
  // SpeedButton14 and then N9 reach kResults, outside any section, where an import writes a new
  // section instead of adding rows.
  ws.N9Click();
  ASSERT_EQ(ws.View(), GridView::kResults);

  // The data comes from work.csv, but the section is named from the second argument, contacts.csv.
  EXPECT_TRUE(ws.ImportRecords(ws.ReadImportFile(csv), dir.File("contacts.csv")));
  EXPECT_EQ(ws.View(), GridView::kSection);
  EXPECT_EQ(ws.States().WindowCaption, "Блокнот - contacts 2");
  EXPECT_FALSE(ws.NoteModified());
  // The section file holds what the old one did: the round trip through CSV.
  EXPECT_EQ(SectionCells("contacts 2.Phn"), SectionCells("Work.Phn"));
  EXPECT_EQ(DataCells(ws.Rows()), (Table{kPetrovCells, kIvanovCells}));
}

}  // namespace
}  // namespace abonix::exchange_commands
