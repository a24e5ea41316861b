// The notebook's file commands: opening a section, saving it in both layouts and under a new
// name, the prompt, creating and deleting sections, appending to My.Phn, copying rows into a
// notebook, and every failure leaving the files as they were.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "catalogue/phone_data.h"
#include "notebook/notebook.h"
#include "notebook/notebook_fixtures.h"
#include "search/engine_harness.h"
#include "support/file_faults.h"
#include "text/io_error.h"

namespace abonix::test {
namespace {

using Row = std::vector<std::string>;

// In record order, with the telephone as typed.
const NoteRecord kPetrov =
    Record({"Петров", "(8312)123456", "Садовая", "5а", "12", "1 мая", "друг"});
const NoteRecord kSidorova = Record({"Сидорова", "765432", "", "", "", "", ""});
// The same record as a grid row: number, name, street, house, fifth field, telephone with dashes,
// date, remark.
const Row kPetrovRow = {"1", "Петров", "Садовая", "5а", "12", "(8312) 12-34-56", "1 мая", "друг"};
const Row kSidorovaRow = {"2", "Сидорова", "", "", "", "76-54-32", "", ""};
// What saving the rows above stores: the telephones without their dashes.
const NoteRecord kPetrovSaved =
    Record({"Петров", "(8312) 123456", "Садовая", "5а", "12", "1 мая", "друг"});
// 765432 has no dashes to lose, so it saves unchanged.
const NoteRecord kSidorovaSaved = kSidorova;

// Members are built in declaration order: dir comes before folder takes its path. notebook comes
// last, after the folder, buffer and messenger it is given.
struct NotebookFixture {
  NotebookFixture() : folder(dir.path()), notebook(folder, buffer, messenger) {}

  // Writes a section with a 256-byte header of the given format and title, followed by the record
  // bytes, and returns its path.
  std::string Section(std::string_view name, std::uint8_t format, std::string_view records,
                      std::string_view title = "Друзья") {
    return dir.Write(name, Header(format, W1251(title)) + std::string(records));
  }
  // Opens name as a section and gives its rows as the grid would hold them.
  Table Open(const std::string& name) {
    // Opened rows go to the harness's sink, which Rows() reads back.
    notebook.OpenSection(harness.engine, name);
    return harness.sink.Rows();
  }
  std::string Read(std::string_view name) const { return TempDir::Read(dir.File(name)); }
  // Counts folder entries so a test can see that no extra file, such as a temporary one, was left
  // behind.
  int FilesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
  }

  TempDir dir;
  std::string folder;
  BlockBuffer buffer;
  RecordingMessenger messenger;
  EngineHarness harness;
  Notebook notebook;
};

// Record bytes laid end to end, all in one layout.
std::string Records(std::initializer_list<NoteRecord> records, bool fixed) {
  std::string bytes;
  for (const NoteRecord& r : records) bytes += RecordBytes(r, fixed);
  return bytes;
}

// Kind is 1 for a fixed section and 2 for a packed one. Saving keeps the header with its title and
// writes every row, telephones without dashes.
TEST(Notebook, OpenEditSaveAndReopenInBothLayouts) {
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "packed");
    NotebookFixture f;
    const std::uint8_t format = fixed ? 1 : 5;
    f.Section("s.Phn", format, Records({kPetrov, kSidorova}, fixed));
    GridRows rows;
    Fill(rows, f.Open("s.Phn"));
    EXPECT_EQ(Cells(rows), (Table{kPetrovRow, kSidorovaRow}));
    EXPECT_EQ(f.notebook.NoteEdit.Kind, fixed ? 1 : 2);

    // Fields not given stay empty.
    AddRecordRow(rows, Record({"Новиков", "223344"}));
    ASSERT_TRUE(f.notebook.SaveNoteFile(rows));
    // No message means no question was asked.
    EXPECT_TRUE(f.messenger.messages.empty());
    const NoteRecord novikov = Record({"Новиков", "223344"});
    EXPECT_EQ(f.Read("s.Phn"), Header(format, W1251("Друзья")) +
                                   Records({kPetrovSaved, kSidorovaSaved, novikov}, fixed));

    // Reopening shows exactly the grid as saved.
    Table reopened = f.Open("s.Phn");
    EXPECT_EQ(reopened, Cells(rows));
  }
}

// The notebook holds its own copy of the folder string, so changing the caller's string later does
// not move My.Phn.
TEST(Notebook, KeepsItsOwnCopyOfTheFolder) {
  NotebookFixture f;
  std::string folder = f.folder;
  Notebook notebook(folder, f.buffer, f.messenger);
  folder = "/elsewhere/";
  EXPECT_EQ(notebook.MyPhnPath(), f.folder + "My.Phn");
}

// A file too short for a header opens as one empty row with a fresh fixed header. A header alone
// keeps its own format and title.
TEST(Notebook, SectionWithoutRecordsOrHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string header;  // what NoteEdit holds afterwards
    int kind;
  } cases[] = {
      {"empty file", "", Header(1), 1},
      {"short file", "abc", Header(1), 1},
      {"header only", Header(5, "t"), Header(5, "t"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotebookFixture f;
    // A packed section with a title was open before: none of its header may carry over.
    f.Section("old.Phn", 5, Records({kPetrov}, false), "Старый");
    f.Open("old.Phn");
    f.dir.Write("n.Phn", c.bytes);
    // One empty row of eight cells.
    EXPECT_EQ(f.Open("n.Phn"), (Table{Row(8)}));
    EXPECT_EQ(f.notebook.NoteEdit.Kind, c.kind);
    EXPECT_EQ(std::string(f.notebook.NoteEdit.Header.begin(), f.notebook.NoteEdit.Header.end()),
              c.header);
    GridRows rows;
    Fill(rows, {Row(8)});
    ASSERT_TRUE(f.notebook.SaveNoteFile(rows));
    // Saving one empty row writes the kept header and one empty record in that layout.
    EXPECT_EQ(f.Read("n.Phn"), c.header + RecordBytes(NoteRecord{}, c.kind == 1));
  }
}

// The last record loses its final three bytes; it is dropped, and the record before it opens
// whole.
TEST(Notebook, DamagedSectionOpensWithItsWholeRecords) {
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "packed");
    NotebookFixture f;
    std::string records = Records({kPetrov, kSidorova}, fixed);
    records.resize(records.size() - 3);
    f.Section("d.Phn", fixed ? 1 : 5, records);
    EXPECT_EQ(f.Open("d.Phn"), Table{kPetrovRow});
  }
}

// My.Phn is read as fixed although its header says 5, and NoteEdit's header byte 10 reads 1.
TEST(Notebook, MyPhnIsAlwaysReadFixed) {
  NotebookFixture f;
  f.Section("My.Phn", 5, Records({kPetrov, kSidorova}, true));
  EXPECT_EQ(f.Open("My.Phn"), (Table{kPetrovRow, kSidorovaRow}));
  EXPECT_EQ(f.notebook.NoteEdit.Kind, 1);
  EXPECT_EQ(f.notebook.NoteEdit.Header[10], 1);
}

// From search results (last argument false) the new file gets a bare header, with no title from
// the open section. The trailing empty row is saved as an empty record.
TEST(Notebook, SaveAsFromResultsWritesAFreshHeader) {
  for (const int type : {kSaveFixed, kSavePacked}) {
    SCOPED_TRACE(type);
    NotebookFixture f;
    f.Section("s.Phn", 1, Records({kPetrov}, true), "Друзья");
    f.Open("s.Phn");  // its title must not reach the new file
    GridRows rows;
    Fill(rows, {kPetrovRow, kSidorovaRow, Row(8)});
    // "out" gets the .Phn extension and lands in the notebook's folder.
    ASSERT_TRUE(f.notebook.SaveNoteFileAs(rows, "out", type, false));
    const bool fixed = type == kSaveFixed;
    const std::string bytes = f.Read("out.Phn");
    EXPECT_EQ(bytes,
              Header(fixed ? 1 : 5) + Records({kPetrovSaved, kSidorovaSaved, NoteRecord{}}, fixed));
    // Three fixed records make 256 + 384 bytes; the packed size is not checked here.
    EXPECT_EQ(bytes.size(), fixed ? 256u + 128u * 3u : bytes.size());
    EXPECT_EQ(f.notebook.NoteEdit.FileName, f.dir.File("out.Phn"));
    // The notebook now edits the new file, in its new layout.
    EXPECT_EQ(f.notebook.NoteEdit.Kind, fixed ? 1 : 2);
  }
}

// With true, the open section's header is copied, including the bytes the test set at 70 to 74.
// Only byte 10 changes, to 5 for packed.
TEST(Notebook, SaveAsFromASectionKeepsItsHeaderAndLeavesTheOldFile) {
  NotebookFixture f;
  std::string header = Header(1, W1251("Друзья"));
  header[70] = 4;
  header.replace(71, 4, "8312");
  const std::string old = header + Records({kPetrov}, true);
  f.dir.Write("s.Phn", old);
  GridRows rows;
  Fill(rows, f.Open("s.Phn"));
  // A full path ending in ".phn" is used as given.
  ASSERT_TRUE(f.notebook.SaveNoteFileAs(rows, f.dir.File("new.phn"), kSavePacked, true));
  header[10] = 5;
  EXPECT_EQ(f.Read("new.phn"), header + Records({kPetrovSaved}, false));
  EXPECT_EQ(f.Read("s.Phn"), old);
  EXPECT_EQ(f.notebook.NoteEdit.FileName, f.dir.File("new.phn"));
}

// 30 rows are 29 empty rows after row 0, each saved as 128 zeros.
TEST(Notebook, ClearedTableSavesTwentyNineEmptyRecords) {
  NotebookFixture f;
  f.Section("s.Phn", 1, Records({kPetrov}, true));
  f.Open("s.Phn");
  GridRows rows;
  rows.SetRowCount(30);
  ASSERT_TRUE(f.notebook.SaveNoteFile(rows));
  EXPECT_EQ(f.Read("s.Phn"), Header(1, W1251("Друзья")) + std::string(29 * 128, '\0'));
}

// Only a file with content brings the question. Cancel leaves that file as it was and opens
// nothing.
TEST(Notebook, ReplacingAFileAsksFirst) {
  NotebookFixture f;
  GridRows rows;
  Fill(rows, {kPetrovRow});
  f.dir.Write("full.Phn", "old bytes");
  f.dir.Write("empty.Phn", "");

  f.messenger.answers = {kResultCancel};
  EXPECT_FALSE(f.notebook.SaveNoteFileAs(rows, "full.Phn", kSaveFixed, false));
  ASSERT_EQ(f.messenger.messages.size(), 1u);
  EXPECT_EQ(f.messenger.messages[0].text, "Такой файл уже существует.\rПереписать?");
  EXPECT_EQ(f.messenger.messages[0].caption, "Внимание");
  EXPECT_EQ(f.messenger.messages[0].kind, MessageKind::kWarning);
  EXPECT_EQ(f.messenger.messages[0].buttons, kButtonOk | kButtonCancel | kDefaultNo);
  EXPECT_EQ(f.Read("full.Phn"), "old bytes");
  EXPECT_EQ(f.notebook.NoteEdit.FileName, "");

  f.messenger.answers = {kResultOk};
  // "FULL" finds full.Phn whatever the letter case.
  EXPECT_TRUE(f.notebook.SaveNoteFileAs(rows, "FULL", kSaveFixed, false));
  EXPECT_EQ(f.Read("full.Phn"), Header(1) + Records({kPetrovSaved}, true));  // the name there
  EXPECT_EQ(f.messenger.messages.size(), 2u);

  EXPECT_TRUE(f.notebook.SaveNoteFileAs(rows, "empty", kSaveFixed, false));
  EXPECT_EQ(f.messenger.messages.size(), 2u);  // an empty file is replaced without asking
  // Only full.Phn and empty.Phn are there, so no other file was made.
  EXPECT_EQ(f.FilesInFolder(), 2);
}

// My.Phn must stay fixed: SaveAs and CreateSection both refuse packed with a message naming it,
// and create nothing.
TEST(Notebook, MyPhnRefusesThePackedLayout) {
  NotebookFixture f;
  GridRows rows;
  Fill(rows, {kPetrovRow});
  EXPECT_FALSE(f.notebook.SaveNoteFileAs(rows, "My", kSavePacked, false));
  EXPECT_FALSE(f.notebook.CreateSection("My.Phn", Text255("t"), true));
  ASSERT_EQ(f.messenger.messages.size(), 2u);
  EXPECT_NE(f.messenger.messages[0].text.find("My.Phn"), std::string::npos);
  EXPECT_EQ(f.FilesInFolder(), 0);

  f.dir.Write("My.Phn", "");
  // "my" matches the existing My.Phn, and packed is still refused.
  EXPECT_FALSE(f.notebook.SaveNoteFileAs(rows, "my", kSavePacked, false));
  EXPECT_TRUE(f.notebook.SaveNoteFileAs(rows, "my", kSaveFixed, false));
  EXPECT_EQ(f.Read("My.Phn"), Header(1) + Records({kPetrovSaved}, true));
}

// A 130-byte name in row 2 does not fit 121 bytes. One Yes/No/Cancel question names the row: Yes
// saves packed, No cuts the name to 121, Cancel writes nothing.
TEST(Notebook, RecordsTooLongForTheFixedLayout) {
  const std::string long_name(130, 'x');
  struct Case {
    const char* name;
    MessageResult answer;
    bool saved;
    bool packed;
  } cases[] = {
      {"cancel", kResultCancel, false, false},
      {"packed instead", kResultYes, true, true},
      {"cut", kResultNo, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotebookFixture f;
    f.Section("s.Phn", 1, Records({kSidorova}, true));
    GridRows rows;
    Fill(rows, f.Open("s.Phn"));
    // Replaces the opened rows with three, the middle one too long.
    Fill(rows, {kPetrovRow, {"2", long_name}, kSidorovaRow});
    const std::string before = f.Read("s.Phn");
    f.messenger.answers = {c.answer};
    EXPECT_EQ(f.notebook.SaveNoteFile(rows), c.saved);
    ASSERT_EQ(f.messenger.messages.size(), 1u);
    EXPECT_EQ(f.messenger.messages[0].buttons, kButtonYes | kButtonNo | kButtonCancel);
    EXPECT_NE(f.messenger.messages[0].text.find("Запись в строке 2 "), std::string::npos);
    if (!c.saved) {
      EXPECT_EQ(f.Read("s.Phn"), before);
      continue;
    }
    NoteRecord longest = Record({});
    longest[kNoteName].Assign(long_name);
    NoteRecord cut = longest;
    cut[kNoteName].truncate(121);
    const std::string header = Header(c.packed ? 5 : 1, W1251("Друзья"));
    EXPECT_EQ(
        f.Read("s.Phn"),
        header + Records({kPetrovSaved, c.packed ? longest : cut, kSidorovaSaved}, !c.packed));
    // Choosing packed turns the section packed, and its header byte becomes 5.
    EXPECT_EQ(f.notebook.NoteEdit.Kind, c.packed ? 2 : 1);
  }
}

// In My.Phn packed is not offered. The question has OK and Cancel, default No; Cancel saves
// nothing, and OK cuts the 200 bytes to 121.
TEST(Notebook, LongRecordsInMyPhnAreOnlyCut) {
  NotebookFixture f;
  f.Section("My.Phn", 1, "");
  GridRows rows;
  Fill(rows, {{"1", std::string(200, 'y')}});
  f.Open("My.Phn");
  // One answer for each of the two saves.
  f.messenger.answers = {kResultCancel, kResultOk};
  EXPECT_FALSE(f.notebook.SaveNoteFile(rows));
  EXPECT_TRUE(f.notebook.SaveNoteFile(rows));
  EXPECT_EQ(f.messenger.messages[0].buttons, kButtonOk | kButtonCancel | kDefaultNo);
  NoteRecord cut;
  cut[kNoteName].Assign(std::string(121, 'y'));
  EXPECT_EQ(f.Read("My.Phn"), Header(1, W1251("Друзья")) + RecordBytes(cut, true));
}

// Every way a save can fail leaves the old file byte for byte, no temporary file, and the
// section modified and where it was.
TEST(Notebook, FailedSaveKeepsTheOldFile) {
  for (const bool fixed : {true, false}) {
    // About 3 blocks of 256 KB in either layout.
    GridRows rows;
    for (int r = 1; r <= 6000; ++r)
      AddRecordRow(rows, Record({"Абонент " + std::to_string(r), "123456", std::string(80, 'u')}));
    // Each case builds its own folder and open section, and its fault lives only while
    // SaveNoteFile runs. The error must name s.Phn itself.
    const auto check = [&](const std::string& name, auto make_fault, const char* text) {
      SCOPED_TRACE(std::string(fixed ? "fixed " : "packed ") + name);
      NotebookFixture f;
      const std::string old = Header(fixed ? 1 : 5, W1251("Друзья")) + Records({kPetrov}, fixed);
      f.dir.Write("s.Phn", old);
      f.Open("s.Phn");
      const TNoteBookEdit edit = f.notebook.NoteEdit;
      f.messenger.answers = {kResultNo};  // cut long records, should any be asked about
      try {
        // Kept in a local so the fault ends with the try block, before the file is read back.
        const auto fault = make_fault(f);
        f.notebook.SaveNoteFile(rows);
        ADD_FAILURE() << "saved";
      } catch (const IoError& e) {
        EXPECT_EQ(e.text(), text);
        EXPECT_EQ(e.path(), f.dir.File("s.Phn"));
      }
      // The old bytes are intact and the folder holds only s.Phn.
      EXPECT_EQ(f.Read("s.Phn"), old);
      EXPECT_EQ(f.FilesInFolder(), 1);
      // NoteEdit still names the same file, in the same layout.
      EXPECT_EQ(f.notebook.NoteEdit.FileName, edit.FileName);
      EXPECT_EQ(f.notebook.NoteEdit.Kind, edit.Kind);
    };
    // A full disk at any of the first three writes gives the notebook's own write-error text
    // rather than the system's.
    for (int n = 1; n <= 3; ++n)
      check(
          "disk full at write " + std::to_string(n),
          [n](NotebookFixture&) { return std::make_unique<FailNthWrite>(n, ENOSPC); },
          "Ошибка записи в файл.");
    // EIO gives the system's text instead.
    check(
        "I/O error at write 2",
        [](NotebookFixture&) { return std::make_unique<FailNthWrite>(2, EIO); },
        SystemErrorText(EIO).c_str());
    check(
        "target not writable",
        [](NotebookFixture&) {
          // Fails only opens of paths that contain "/s.Phn".
          return std::make_unique<ScopedFileFault>(FileOp::kOpen, EACCES, "/s.Phn");
        },
        SystemErrorText(EACCES).c_str());
    check(
        "folder not writable",
        [](NotebookFixture&) {
          // Fails opens of a path holding "/.s.Phn.", which s.Phn itself does not match.
          return std::make_unique<ScopedFileFault>(FileOp::kOpen, EACCES, "/.s.Phn.");
        },
        SystemErrorText(EACCES).c_str());
    check(
        "flush fails",
        [](NotebookFixture&) { return std::make_unique<ScopedFileFault>(FileOp::kSync, EIO); },
        SystemErrorText(EIO).c_str());
    // Even a rename failing with EXDEV must leave the old file whole.
    check(
        "rename fails",
        [](NotebookFixture&) { return std::make_unique<ScopedFileFault>(FileOp::kRename, EXDEV); },
        SystemErrorText(EXDEV).c_str());
  }
}

// Saving through link.Phn writes into real.Phn, leaves the link a link, and keeps mode 0640.
TEST(Notebook, SaveFollowsALinkAndKeepsThePermissionBits) {
  NotebookFixture f;
  f.Section("real.Phn", 1, Records({kPetrov}, true));
  std::filesystem::permissions(f.dir.File("real.Phn"), std::filesystem::perms(0640));
  std::filesystem::create_symlink("real.Phn", f.dir.File("link.Phn"));
  GridRows rows;
  Fill(rows, f.Open("link.Phn"));
  ASSERT_TRUE(f.notebook.SaveNoteFile(rows));
  EXPECT_TRUE(std::filesystem::is_symlink(f.dir.File("link.Phn")));
  EXPECT_EQ(f.Read("real.Phn"), Header(1, W1251("Друзья")) + Records({kPetrovSaved}, true));
  EXPECT_EQ(std::filesystem::status(f.dir.File("real.Phn")).permissions(),
            std::filesystem::perms(0640));
}

// Yes saves and goes on, No goes on without saving, and Cancel stops; in each case the question is
// asked once.
TEST(Notebook, AskSaveNotebookAnswers) {
  struct Case {
    MessageResult answer;
    bool go_on;
    bool written;
  } cases[] = {
      {kResultYes, true, true},
      {kResultNo, true, false},
      {kResultCancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    NotebookFixture f;
    f.Section("s.Phn", 1, Records({kPetrov}, true));
    GridRows rows;
    Fill(rows, f.Open("s.Phn"));
    // Deleting the only row leaves one empty row and a changed section.
    DeleteGridRows(rows, 1, 1);
    const std::string before = f.Read("s.Phn");
    f.messenger.answers = {c.answer};
    EXPECT_EQ(f.notebook.AskSaveNotebook(rows), c.go_on);
    ASSERT_EQ(f.messenger.messages.size(), 1u);
    EXPECT_EQ(f.messenger.messages[0].text,
              "   Записная книжка была изменена.     \r\r   Сохранить изменения?");
    EXPECT_EQ(f.messenger.messages[0].caption, "Внимание");
    EXPECT_EQ(f.messenger.messages[0].buttons, kButtonYes | kButtonNo | kButtonCancel);
    // Once saved, that empty row is 128 zero bytes after the kept header.
    EXPECT_EQ(f.Read("s.Phn"),
              c.written ? Header(1, W1251("Друзья")) + std::string(128, '\0') : before);
  }
}

// A failed save after Yes throws instead of letting the action go on.
TEST(Notebook, AskSaveNotebookFailedSaveStopsTheAction) {
  NotebookFixture f;
  f.Section("s.Phn", 1, Records({kPetrov}, true));
  GridRows rows;
  Fill(rows, f.Open("s.Phn"));
  f.messenger.answers = {kResultYes};
  ScopedFileFault fault(FileOp::kOpen, EACCES, "s.Phn");
  EXPECT_THROW(f.notebook.AskSaveNotebook(rows), IoError);
}

// Blanks around the title are trimmed, and a fixed header keeps only 49 bytes of a 255-byte title.
// A name with its own extension, even in upper case, is kept.
TEST(Notebook, CreateSection) {
  NotebookFixture f;
  ASSERT_TRUE(f.notebook.CreateSection("Новый", Text255(W1251("  Мой раздел  ")), true));
  EXPECT_EQ(f.Read("Новый.Phn"), Header(5, W1251("Мой раздел")));
  ASSERT_TRUE(f.notebook.CreateSection("b.PHN", Text255(std::string(255, 't')), false));
  EXPECT_EQ(f.Read("b.PHN"), Header(1, std::string(49, 't')));
  EXPECT_TRUE(f.messenger.messages.empty());

  // A file that is there is replaced whole, once the user agrees.
  f.Section("full.Phn", 1, Records({kPetrov}, true), "Старый");
  // Cancel on the first try, OK on the second.
  f.messenger.answers = {kResultCancel, kResultOk};
  EXPECT_FALSE(f.notebook.CreateSection("FULL", Text255("x"), false));
  EXPECT_EQ(f.Read("full.Phn"), Header(1, W1251("Старый")) + Records({kPetrov}, true));
  EXPECT_TRUE(f.notebook.CreateSection("FULL", Text255("x"), false));
  EXPECT_EQ(f.Read("full.Phn"), Header(1, "x"));
  EXPECT_EQ(f.messenger.messages.size(), 2u);
  EXPECT_EQ(f.messenger.messages[1].text, "Такой файл уже существует.\rПереписать?");
  // Новый.Phn, b.PHN and full.Phn.
  EXPECT_EQ(f.FilesInFolder(), 3);

  // Any failing open makes CreateSection throw.
  ScopedFileFault fault(FileOp::kOpen, EACCES);
  EXPECT_THROW(f.notebook.CreateSection("c", Text255("x"), false), IoError);
}

// The first append makes My.Phn with a fixed header. Records go in as given, without reformatting
// the telephone.
TEST(Notebook, AppendToMyPhn) {
  NotebookFixture f;
  ASSERT_TRUE(f.notebook.AppendToMyPhn(kPetrov));
  EXPECT_EQ(f.Read("My.Phn"), Header(1) + RecordBytes(kPetrov, true));  // telephone as typed

  NoteRecord longer = kSidorova;
  longer[kNoteRemark].Assign(std::string(150, 'r'));
  // A 150-byte remark pushes the record past 121 bytes, so an OK/Cancel question comes first.
  f.messenger.answers = {kResultCancel, kResultOk};
  EXPECT_FALSE(f.notebook.AppendToMyPhn(longer));
  // After Cancel the file still holds only the header and one record.
  EXPECT_EQ(f.Read("My.Phn").size(), 256u + 128u);
  EXPECT_TRUE(f.notebook.AppendToMyPhn(longer));
  ASSERT_EQ(f.messenger.messages.size(), 2u);
  EXPECT_EQ(f.messenger.messages[0].buttons, kButtonOk | kButtonCancel | kDefaultNo);
  NoteRecord cut = longer;
  CutToFixedRecord(cut);
  EXPECT_EQ(f.Read("My.Phn"), Header(1) + Records({kPetrov, cut}, true));

  {
    FailNthWrite fault(1, ENOSPC);
    // A full disk at the first write throws and leaves the file as it was.
    EXPECT_THROW(f.notebook.AppendToMyPhn(kPetrov), ShortWriteError);
  }
  EXPECT_EQ(f.Read("My.Phn"), Header(1) + Records({kPetrov, cut}, true));
}

// Rows 1 and 2 go into a packed notebook that does not exist yet. Then rows 2 and 3 go into a
// fixed one, where row 3's 130-byte name must be cut.
TEST(Notebook, CopyRowsIntoNotebooks) {
  NotebookFixture f;
  GridRows rows;
  Fill(rows, {kPetrovRow, kSidorovaRow, {"3", std::string(130, 'z')}});
  // A packed notebook that is missing is created with the packed format code.
  ASSERT_TRUE(f.notebook.CopyRowsToNotebook(rows, 1, 2, "p.Phn", true));
  EXPECT_EQ(f.Read("p.Phn"), Header(5) + Records({kPetrovSaved, kSidorovaSaved}, false));

  f.Section("fixed.Phn", 1, "");
  f.messenger.answers = {kResultCancel, kResultOk};
  // Cancel on row 3 writes nothing, not even row 2.
  EXPECT_FALSE(f.notebook.CopyRowsToNotebook(rows, 2, 3, "fixed.Phn", false));
  EXPECT_EQ(f.Read("fixed.Phn"), Header(1, W1251("Друзья")));
  // The question names row 3 of the grid.
  EXPECT_NE(f.messenger.messages[0].text.find("строке 3 "), std::string::npos);
  EXPECT_TRUE(f.notebook.CopyRowsToNotebook(rows, 2, 3, "fixed.Phn", false));
  NoteRecord cut;
  cut[kNoteName].Assign(std::string(121, 'z'));
  EXPECT_EQ(f.Read("fixed.Phn"), Header(1, W1251("Друзья")) + Records({kSidorovaSaved, cut}, true));

  // A disk that fills at the second record keeps the first one whole.
  const std::string before = f.Read("p.Phn");
  {
    FailNthWrite fault(2, ENOSPC);
    EXPECT_THROW(f.notebook.CopyRowsToNotebook(rows, 1, 2, "p.Phn", true), ShortWriteError);
  }
  // Only the first record of the failed copy stays.
  EXPECT_EQ(f.Read("p.Phn"), before + Records({kPetrovSaved}, false));
}

// The catalogue is loaded from the folder and listed by title, so rows 1 and 2 are a.Phn and
// b.Phn.
TEST(Notebook, DeleteSections) {
  NotebookFixture f;
  f.Section("a.Phn", 1, "", "А");
  f.Section("b.Phn", 5, "", "Б");
  f.Section("c.Phn", 1, "", "В");
  TPhoneData data;
  data.LoadCatalogue(f.folder, f.messenger);
  GridRows rows;
  ASSERT_EQ(FillSectionList(data, rows), 3);

  f.messenger.answers = {kResultNo};
  // Answering No deletes nothing.
  EXPECT_FALSE(f.notebook.DeleteSections(data, rows, 1, 2));
  EXPECT_EQ(f.FilesInFolder(), 3);
  f.messenger.answers = {kResultYes};
  EXPECT_TRUE(f.notebook.DeleteSections(data, rows, 1, 2));
  EXPECT_EQ(f.messenger.messages[1].text, "Вы действительно хотите удалить разделы (2)?");
  // Yes and No, with No as the default.
  EXPECT_EQ(f.messenger.messages[1].buttons, kButtonYes | kButtonNo | kDefaultNo);
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("a.Phn")));
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("b.Phn")));
  EXPECT_TRUE(std::filesystem::exists(f.dir.File("c.Phn")));

  f.messenger.answers = {kResultYes};
  // Row 1's file was removed above, so deleting it again throws.
  EXPECT_THROW(f.notebook.DeleteSections(data, rows, 1, 1), IoError);  // gone already
}

// A missing My.Phn is created empty, without a header. An existing one is left as it is (256 + 128
// bytes).
TEST(Notebook, EnsureMyPhn) {
  NotebookFixture f;
  f.notebook.EnsureMyPhn();
  EXPECT_EQ(f.Read("My.Phn"), "");
  f.dir.Write("My.Phn", Header(1) + Records({kPetrov}, true));
  f.notebook.EnsureMyPhn();
  EXPECT_EQ(f.Read("My.Phn").size(), 384u);

  NotebookFixture g;
  g.dir.Write("my.phn", "x");
  g.notebook.EnsureMyPhn();
  // my.phn counts as My.Phn whatever the letter case: no second file is made, and MyPhnPath points
  // to it.
  EXPECT_EQ(g.FilesInFolder(), 1);
  EXPECT_EQ(g.notebook.MyPhnPath(), g.dir.File("my.phn"));
}

}  // namespace
}  // namespace abonix::test
