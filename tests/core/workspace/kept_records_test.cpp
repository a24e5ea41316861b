// What the user did not touch stays as it was: opening and saving a section writes every record
// nobody edited back byte for byte, an edited cell writes what the user typed and nothing else of
// the file changes, and rows copied into the open section are kept by its next save.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <string>
#include <vector>

#include "catalogue/database_header.h"
#include "mkcity/city_generator.h"
#include "text/file_io.h"
#include "workspace/workspace.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::Header;
using test::Record;
using test::RecordBytes;
using test::W1251;

// Records whose cells show something other than what they store.
struct ShownOtherwise {
  const char* name;
  NoteRecord record;
};
const ShownOtherwise kShownOtherwise[] = {
    {"house of letters", Record({"Орлов", "112233", "Ленина", "Xyz", "1"})},
    {"house of one letter", Record({"Орлова", "112234", "Ленина", "C", "2"})},
    {"house Жук", Record({"Жуков", "112235", "Мира", "Жук", "3"})},
    {"house 0", Record({"Нулев", "112236", "Мира", "0", "4"})},
    {"apartment 0", Record({"Нулева", "112237", "Мира", "5", "0"})},
    {"city code without a blank", Record({"Кодов", "(8312)746432", "Мира", "6", "7"})},
    {"telephone with dashes", Record({"Тире", "74-64-32"})},
    {"blanks around texts",
     Record({" Пробел ", " 746432", " Мира ", " 7 ", " 8 ", " 1.1 ", " x "})},
};

// A fixed record whose padding is not zeros, as an older program may have left it.
std::string WithDirtyPadding(const NoteRecord& record) {
  std::string bytes = RecordBytes(record, true);
  for (std::size_t k = bytes.size() - 10; k < bytes.size(); ++k) bytes[k] = 'z';
  return bytes;
}

class KeptRecords : public test::WorkspaceTest {
 protected:
  // Writes name with the header of the layout and the records' bytes, opens it, saves it.
  std::string OpenAndSave(std::string_view name, const std::string& bytes) {
    dir.Write(name, bytes);
    Reopen(name);
    EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
    ws.SpeedButton14Click();
    return Read(name);
  }
  // Reads the catalogue again and opens the section of name from a fresh list.
  void Reopen(std::string_view name) {
    Load();
    if (ws.View() == GridView::kSections) ws.OpenChoose();
    OpenSection(name);
  }
  int CopyTarget(std::string_view file) const {
    for (std::size_t k = 0; k < ws.CopyTargets().size(); ++k)
      if (ws.CopyTargets()[k].FileName == file) return static_cast<int>(k);
    ADD_FAILURE() << "no copy target " << file;
    return -1;
  }
};

TEST_F(KeptRecords, OpeningAndSavingGivesTheSameBytes) {
  for (const bool fixed : {true, false}) {
    for (const ShownOtherwise& c : kShownOtherwise) {
      SCOPED_TRACE(std::string(c.name) + (fixed ? " fixed" : " packed"));
      const std::string bytes = Header(fixed ? 1 : 5, W1251("Книжка")) +
                                RecordBytes(c.record, fixed) +
                                RecordBytes(kShownOtherwise[0].record, fixed);
      EXPECT_EQ(OpenAndSave("s.Phn", bytes), bytes);
    }
  }
  const std::string dirty = Header(1) + WithDirtyPadding(kShownOtherwise[0].record);
  EXPECT_EQ(OpenAndSave("d.Phn", dirty), dirty);
}

std::string Packed(const std::vector<NoteRecord>& records) {
  std::string bytes = Header(5);
  for (const NoteRecord& r : records) bytes += RecordBytes(r, false);
  return bytes;
}

std::vector<NoteRecord> ShownOtherwiseRecords() {
  std::vector<NoteRecord> records;
  for (const ShownOtherwise& c : kShownOtherwise) records.push_back(c.record);
  return records;
}

TEST_F(KeptRecords, AnEditChangesOnlyTheEditedCells) {
  std::vector<NoteRecord> records = ShownOtherwiseRecords();
  dir.Write("s.Phn", Packed(records));
  Reopen("s.Phn");
  // The remark of the row with house "Xyz": its house stays "Xyz".
  ws.SetCell(7, 1, W1251("новое"));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  records[0][kNoteRemark].Assign(W1251("новое"));
  EXPECT_EQ(Read("s.Phn"), Packed(records));

  // A telephone typed with dashes is stored without them; a typed house as it was typed.
  ws.SetCell(5, 6, W1251("(8312) 74-64-33"));
  ws.SetCell(3, 2, W1251("7б"));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  records[5][kNotePhone].Assign(W1251("(8312) 746433"));
  records[1][kNoteHouse].Assign(W1251("7б"));
  EXPECT_EQ(Read("s.Phn"), Packed(records));
}

// The kept bytes move with their rows through a sort, a delete, clearing cells, a paste and an
// added record.
TEST_F(KeptRecords, KeptRecordsFollowTheirRows) {
  const std::vector<NoteRecord> records = ShownOtherwiseRecords();
  dir.Write("s.Phn", Packed(records));
  Reopen("s.Phn");
  ws.BeginSort(1);  // by name: " Пробел ", Жуков, Кодов, Нулев, Нулева, Орлов, Орлова, Тире
  ASSERT_TRUE(ws.N31Click(2, 2));  // Жуков
  ws.N35Click(3, 5, 3, 5);         // the house of Орлов ("Xyz")
  ws.SpeedButton17Click(W1251("Новый\tСадовая\t1\t2\t12-34-56\r\n"));
  ASSERT_TRUE(ws.AddRecord(Record({"Добавлен", "998877"})));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);

  NoteRecord orlov = records[0];
  orlov[kNoteHouse].clear();
  EXPECT_EQ(
      Read("s.Phn"),
      Packed({records[7], records[5], records[3], records[4], orlov, records[1], records[6],
              Record({"Новый", "123456", "Садовая", "1", "2"}), Record({"Добавлен", "998877"})}));
}

// Every notebook of the sample city, and a large one, opens and saves to the same bytes.
TEST_F(KeptRecords, TheSampleCitysNotebooksSaveUnchanged) {
  for (const int records : {60, 20000}) {
    SCOPED_TRACE(records);
    city::CityOptions options;
    options.apartments = 0;
    options.apartments_win = 0;
    options.organizations = 0;
    options.pagers = 0;
    options.streets = 300;
    options.notebook_records = records;
    city::WriteCity(dir.path(), options);
    for (const std::string_view name : {city::kNotebookFile.file, city::kNotebookPackedFile.file}) {
      SCOPED_TRACE(name);
      const std::string before = Read(name);
      Reopen(name);
      EXPECT_EQ(ws.Rows().RowCount(), records + 1);
      ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
      EXPECT_TRUE(Read(name) == before);
      ws.SpeedButton14Click();
    }
  }
}

TEST_F(KeptRecords, RowsCopiedIntoTheOpenSectionAreSavedWithIt) {
  const NoteRecord petrov = Record({"Петров", "112233", "Ленина", "Xyz"});
  const NoteRecord ivanov = Record({"Иванов", "445566"});
  Section("Work.Phn", true, "Работа", {petrov, ivanov});
  Load();
  OpenSection("Work.Phn");
  ASSERT_TRUE(ws.NF1Click(CopyTarget("Work.Phn"), 1, 1));
  EXPECT_TRUE(ws.NoteModified());
  ASSERT_EQ(ws.Rows().RowCount(), 4);
  EXPECT_EQ(ws.Rows().Cell(1, 3), W1251("Петров"));
  EXPECT_EQ(ws.Rows().Cell(0, 3), "3");
  ws.SetCell(7, 2, W1251("друг"));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  NoteRecord ivanov_edited = ivanov;
  ivanov_edited[kNoteRemark].Assign(W1251("друг"));
  EXPECT_EQ(Read("Work.Phn"), Header(1, W1251("Работа")) + RecordBytes(petrov, true) +
                                  RecordBytes(ivanov_edited, true) + RecordBytes(petrov, true));
  // A copy into another notebook leaves the open section's rows alone.
  Section("Other.Phn", false, "Другие", {});
  Load();
  ASSERT_TRUE(ws.NF1Click(CopyTarget("Other.Phn"), 1, 2));
  EXPECT_EQ(ws.Rows().RowCount(), 4);
  EXPECT_EQ(Read("Other.Phn"), Header(5, W1251("Другие")) + RecordBytes(petrov, false) +
                                   RecordBytes(ivanov_edited, false));
}

TEST_F(KeptRecords, ADamagedEndIsToldAndItsSaveAsksFirst) {
  const NoteRecord whole = kShownOtherwise[0].record;
  const NoteRecord cut = kShownOtherwise[5].record;
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "packed");
    const std::string header = Header(fixed ? 1 : 5);
    std::string records = RecordBytes(whole, fixed) + RecordBytes(cut, fixed);
    records.resize(records.size() - 3);
    const std::string damaged = header + records;
    const std::int64_t tail = static_cast<std::int64_t>(RecordBytes(cut, fixed).size()) - 3;
    dir.Write("d.Phn", damaged);
    messenger.messages.clear();
    Reopen("d.Phn");
    ASSERT_EQ(messenger.messages.size(), 1u);
    EXPECT_EQ(messenger.messages[0].text, DamagedEndText(1, tail));
    EXPECT_EQ(ws.Rows().RowCount(), 2);

    messenger.answers = {kResultCancel};
    EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kNotSaved);
    ASSERT_EQ(messenger.messages.size(), 2u);
    EXPECT_EQ(messenger.messages[1].text, DamagedEndSaveQuestion(tail));
    EXPECT_EQ(Read("d.Phn"), damaged);

    messenger.answers = {kResultOk};
    EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
    EXPECT_EQ(Read("d.Phn"), header + RecordBytes(whole, fixed));
    // What is left is whole: the next save asks nothing.
    EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
    EXPECT_EQ(messenger.messages.size(), 3u);
    ws.SpeedButton14Click();
  }
}

// The names in folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The process id of a child that ran step and ended.
int DeadChild(const std::function<void()>& step) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    step();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// At start, the files of saves whose process died go; nothing else does.
TEST_F(KeptRecords, StartRemovesOnlyTheFilesOfDeadSaves) {
  // A save killed half way, as a real one leaves its file.
  const std::string target = dir.File("Work.Phn");
  dir.Write("Work.Phn", Header(1));
  const int dead = DeadChild([&] {
    ReplaceFileWith(target, [](File& file) {
      file.Write("part", 4);
      ::_exit(0);
    });
  });
  const std::string d = std::to_string(dead);
  const std::string live = std::to_string(::getpid());
  std::vector<std::string> left = Names(dir.path());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(ReplaceTemporaryPid(left[0]), dead);
  for (const std::string& name :
       {".My.phn." + d + ".ab12.3", ".Phone.cfg." + d + ".f.0", ".Work.Phn." + live + ".ab.0",
        ".Street." + d + ".ab.0", ".Work.Phn." + d + ".xyz.0", ".Work.Phn." + d + ".ab.100",
        ".Work.Phn.0" + d + ".ab.0", "Work.Phn." + d + ".ab.0", ".Work.Phn." + d + ".abcdef1.0"})
    dir.Write(name, "x");
  std::filesystem::create_directory(dir.File(".Dir.Phn." + d + ".ab.0"));
  Load();
  std::vector<std::string> kept = {".Dir.Phn." + d + ".ab.0",    ".Street." + d + ".ab.0",
                                   ".Work.Phn.0" + d + ".ab.0",  ".Work.Phn." + live + ".ab.0",
                                   ".Work.Phn." + d + ".ab.100", ".Work.Phn." + d + ".abcdef1.0",
                                   ".Work.Phn." + d + ".xyz.0",  "Work.Phn",
                                   "Work.Phn." + d + ".ab.0"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(dir.path()), kept);
  EXPECT_EQ(Read("Work.Phn"), Header(1));
}

}  // namespace
}  // namespace abonix
