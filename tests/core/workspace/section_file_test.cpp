// Another program changes the open section's file: a save asks before writing over its changes,
// the window's return offers to read an unchanged section again, and the program's own writes
// are never taken for another program's.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "workspace/file_questions.h"
#include "workspace/workspace.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::Header;
using test::Record;
using test::RecordBytes;
using test::W1251;

const NoteRecord kFilePetrov = Record({"Петров", "112233", "Ленина", "Xyz"});
const NoteRecord kFileIvanov = Record({"Иванов", "445566"});
const NoteRecord kFileSidorov = Record({"Сидоров", "778899"});

// Moves the file's modification time by seconds, bytes untouched.
void Touch(const std::string& path, int seconds) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + seconds, st.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class SectionFile : public test::WorkspaceTest {
 protected:
  std::string Ours() const {
    NoteRecord petrov = kFilePetrov;
    petrov[kNoteRemark].Assign(W1251("друг"));
    return Header(1, W1251("Работа")) + RecordBytes(petrov, true) + RecordBytes(kFileIvanov, true);
  }
  const std::string original =
      Header(1, W1251("Работа")) + RecordBytes(kFilePetrov, true) + RecordBytes(kFileIvanov, true);
  // Work.Phn open, its first row's remark edited.
  void OpenAndEdit() {
    dir.Write("Work.Phn", original);
    Load();
    OpenSection("Work.Phn");
    ws.SetCell(7, 1, W1251("друг"));
    ASSERT_TRUE(ws.NoteModified());
    messenger.messages.clear();
  }
  std::string Path() const { return dir.File("Work.Phn"); }
};

TEST_F(SectionFile, ASaveAsksBeforeWritingOverAnotherProgramsChange) {
  const std::string theirs_same_size =
      Header(1, W1251("Работа")) + RecordBytes(kFilePetrov, true) + RecordBytes(kFileSidorov, true);
  const std::string theirs_longer = original + RecordBytes(kFileSidorov, true);
  enum class Asked { kNothing, kChanged, kGone };
  enum class Rows { kOurs, kTheirs };
  struct Case {
    const char* name;
    std::function<void(const test::TempDir&)> change;
    Asked asked;
    MessageResult answer;
    std::string file;  // the file afterwards; empty: no file
    bool modified;
    Rows rows;
  };
  const std::string ours = Ours();
  const std::string path = Path();
  const auto rewrite = [](const std::string& bytes) {
    return [bytes](const test::TempDir& d) { d.Write("Work.Phn", bytes); };
  };
  const auto replace_by_rename = [&](const test::TempDir& d) {
    d.Write("new.tmp", original);
    ASSERT_EQ(std::rename(d.File("new.tmp").c_str(), d.File("Work.Phn").c_str()), 0);
  };
  const Case cases[] = {
      {"untouched", [](const test::TempDir&) {}, Asked::kNothing, kResultOk, ours, false,
       Rows::kOurs},
      {"only touched", [&](const test::TempDir&) { Touch(path, 5); }, Asked::kNothing, kResultOk,
       ours, false, Rows::kOurs},
      {"same bytes by rename", replace_by_rename, Asked::kNothing, kResultOk, ours, false,
       Rows::kOurs},
      {"same size, read again", rewrite(theirs_same_size), Asked::kChanged, kResultYes,
       theirs_same_size, false, Rows::kTheirs},
      {"same size, written over", rewrite(theirs_same_size), Asked::kChanged, kResultNo, ours,
       false, Rows::kOurs},
      {"same size, cancelled", rewrite(theirs_same_size), Asked::kChanged, kResultCancel,
       theirs_same_size, true, Rows::kOurs},
      {"longer, read again", rewrite(theirs_longer), Asked::kChanged, kResultYes, theirs_longer,
       false, Rows::kTheirs},
      {"longer, closed box", rewrite(theirs_longer), Asked::kChanged, kResultCancel, theirs_longer,
       true, Rows::kOurs},
      {"deleted, written anew", [&](const test::TempDir&) { std::remove(path.c_str()); },
       Asked::kGone, kResultOk, ours, false, Rows::kOurs},
      {"deleted, cancelled", [&](const test::TempDir&) { std::remove(path.c_str()); }, Asked::kGone,
       kResultCancel, "", true, Rows::kOurs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAndEdit();
    c.change(dir);
    messenger.answers = {c.answer};
    const Workspace::SaveRequest saved = ws.SpeedButton5Click();
    EXPECT_EQ(saved == Workspace::SaveRequest::kSaved, c.file == ours);
    switch (c.asked) {
      case Asked::kNothing:
        EXPECT_TRUE(messenger.messages.empty());
        break;
      case Asked::kChanged:
        ASSERT_EQ(messenger.messages.size(), 1u);
        EXPECT_EQ(messenger.messages[0].text, ChangedOnDiskQuestion("Работа", path));
        // Enter and Esc write nothing.
        EXPECT_EQ(messenger.messages[0].buttons,
                  kButtonYes | kButtonNo | kButtonCancel | kDefaultCancel);
        break;
      case Asked::kGone:
        ASSERT_EQ(messenger.messages.size(), 1u);
        EXPECT_EQ(messenger.messages[0].text, GoneFromDiskQuestion("Работа", path));
        break;
    }
    if (c.file.empty())
      EXPECT_FALSE(std::filesystem::exists(path));
    else
      EXPECT_TRUE(Read("Work.Phn") == c.file);
    EXPECT_EQ(ws.NoteModified(), c.modified);
    EXPECT_EQ(ws.View(), GridView::kSection);
    if (c.rows == Rows::kOurs) {
      EXPECT_EQ(ws.Rows().Cell(7, 1), W1251("друг"));
    } else {
      EXPECT_EQ(ws.Rows().Cell(7, 1), "");
      EXPECT_EQ(ws.Rows().Cell(1, 2), c.file == theirs_longer ? W1251("Иванов") : W1251("Сидоров"));
    }
    // What was read or written now is what the next save compares with.
    messenger.messages.clear();
    ws.SetCell(6, 1, "1");
    if (c.modified) messenger.answers = {c.asked == Asked::kGone ? kResultOk : kResultNo};
    EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
    EXPECT_EQ(messenger.messages.size(), c.modified ? 1u : 0u);
    ws.SpeedButton14Click();
  }
}

// The prompt of leaving a modified section names it, and its "Да" asks as a save does.
TEST_F(SectionFile, ThePromptsSaveAsksToo) {
  OpenAndEdit();
  dir.Write("Work.Phn", original + RecordBytes(kFileSidorov, true));
  messenger.answers = {kResultYes, kResultCancel};
  ws.SpeedButton14Click();
  ASSERT_EQ(messenger.messages.size(), 2u);
  EXPECT_EQ(messenger.messages[0].text, SaveChangesQuestion("Работа"));
  EXPECT_EQ(messenger.messages[0].text,
            "   Записная книжка была изменена.     \r\r   Сохранить изменения в разделе «Работа»?");
  EXPECT_EQ(messenger.messages[1].text, ChangedOnDiskQuestion("Работа", Path()));
  EXPECT_EQ(ws.View(), GridView::kSection);
  EXPECT_TRUE(ws.NoteModified());
  EXPECT_EQ(Read("Work.Phn"), original + RecordBytes(kFileSidorov, true));
}

TEST_F(SectionFile, TheWindowsReturnOffersToReadAnUnchangedSectionAgain) {
  dir.Write("Work.Phn", original);
  Load();
  OpenSection("Work.Phn");
  ws.WindowActivated();
  EXPECT_TRUE(messenger.messages.empty());

  // Touched only: nothing to read.
  Touch(Path(), 3);
  ws.WindowActivated();
  EXPECT_TRUE(messenger.messages.empty());

  // Declined: not offered again for the same change, but for the next one.
  dir.Write("Work.Phn", original + RecordBytes(kFileSidorov, true));
  messenger.answers = {kResultNo};
  ws.WindowActivated();
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].text, ReloadQuestion("Работа", Path()));
  EXPECT_EQ(messenger.messages[0].buttons, kButtonYes | kButtonNo);
  EXPECT_EQ(ws.Rows().RowCount(), 3);
  ws.WindowActivated();
  EXPECT_EQ(messenger.messages.size(), 1u);
  // A save still asks: the rows shown are not the file's.
  messenger.answers = {kResultCancel};
  EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kNotSaved);
  EXPECT_EQ(messenger.messages.size(), 2u);

  dir.Write("Work.Phn",
            original + RecordBytes(kFileSidorov, true) + RecordBytes(kFileIvanov, true));
  messenger.answers = {kResultYes};
  ws.WindowActivated();
  EXPECT_EQ(messenger.messages.size(), 3u);
  EXPECT_EQ(ws.Rows().RowCount(), 5);
  EXPECT_EQ(ws.Rows().Cell(1, 3), W1251("Сидоров"));
  EXPECT_FALSE(ws.NoteModified());

  // A section with changes of its own is not offered: its save asks.
  ws.SetCell(7, 1, W1251("друг"));
  dir.Write("Work.Phn", original);
  ws.WindowActivated();
  EXPECT_EQ(messenger.messages.size(), 3u);
  // Nor is anything in the section list.
  messenger.answers = {kResultNo};
  ws.SpeedButton14Click();
  ASSERT_EQ(ws.View(), GridView::kSections);
  dir.Write("Work.Phn", original + RecordBytes(kFileSidorov, true));
  ws.WindowActivated();
  EXPECT_EQ(messenger.messages.size(), 4u);
}

// Saves, save-as and copies into the open section are the program's own: nothing is asked after.
TEST_F(SectionFile, TheProgramsOwnWritesAreNotAnotherPrograms) {
  dir.Write("Work.Phn", original);
  Load();
  OpenSection("Work.Phn");
  int target = -1;
  for (std::size_t k = 0; k < ws.CopyTargets().size(); ++k)
    if (ws.CopyTargets()[k].FileName == "Work.Phn") target = static_cast<int>(k);
  ASSERT_TRUE(ws.NF1Click(target, 2, 2));
  ws.WindowActivated();
  ws.SetCell(7, 1, W1251("друг"));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  ws.WindowActivated();
  ASSERT_TRUE(ws.SaveGridAs("Copy", kSaveFixed));
  // The caption names the new file.
  EXPECT_EQ(ws.States().WindowCaption, "Блокнот - Работа (Copy.Phn)");
  ws.WindowActivated();
  ws.SetCell(7, 2, W1251("брат"));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  EXPECT_TRUE(messenger.messages.empty());
  // The section is the new file now: the old one may change freely, the new one may not.
  dir.Write("Work.Phn", original);
  ws.WindowActivated();
  EXPECT_TRUE(messenger.messages.empty());
  dir.Write("Copy.Phn", original);
  messenger.answers = {kResultNo};
  ws.WindowActivated();
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].text, ReloadQuestion("Работа (Copy.Phn)", dir.File("Copy.Phn")));
}

// With a trash, the question says so and the files go there; a file the trash does not take is
// deleted only after a second question; without one, deleting is as it always was.
TEST_F(SectionFile, DeletedSectionsGoToTheTrashWhereThereIsOne) {
  struct Case {
    const char* name;
    bool has_trash;
    bool trash_takes;
    std::vector<MessageResult> answers;
    bool in_trash;
    bool file_left;
  } cases[] = {
      {"into the trash", true, true, {kResultYes}, true, false},
      {"declined", true, true, {kResultNo}, false, true},
      {"no trash for it, deleted", true, false, {kResultYes, kResultYes}, false, false},
      {"no trash for it, kept", true, false, {kResultYes, kResultNo}, false, true},
      {"no trash at all", false, false, {kResultYes}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir trash_dir;
    dir.Write("Work.Phn", original);
    if (c.has_trash)
      ws.SetTrash([&](const std::string& path) {
        if (!c.trash_takes) return false;
        return std::rename(path.c_str(), trash_dir.File("Work.Phn").c_str()) == 0;
      });
    else
      ws.SetTrash({});
    Load();
    if (ws.View() == GridView::kResults) ws.N9Click();
    ws.OpenChoose();
    messenger.messages.clear();
    messenger.answers.assign(c.answers.begin(), c.answers.end());
    ws.N31Click(ListRow("Work.Phn"), ListRow("Work.Phn"));
    ASSERT_EQ(messenger.messages.size(), c.answers.size());
    const std::string question = "Вы действительно хотите удалить раздел 'Работа'?";
    EXPECT_EQ(messenger.messages[0].text, c.has_trash ? ToTrashQuestion(question) : question);
    // Enter keeps the sections either way.
    EXPECT_TRUE(messenger.messages[0].buttons & kDefaultNo);
    if (c.answers.size() > 1) {
      EXPECT_EQ(messenger.messages[1].text, NoTrashQuestion(Path()));
    }
    EXPECT_EQ(std::filesystem::exists(trash_dir.File("Work.Phn")), c.in_trash);
    EXPECT_EQ(std::filesystem::exists(Path()), c.file_left);
  }
}

}  // namespace
}  // namespace abonix
