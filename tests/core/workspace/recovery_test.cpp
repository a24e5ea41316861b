// Unsaved changes outlive the program: the open section's rows go to a recovery file every
// minute and when the session ends, never over the user's file; the next start offers them back;
// a save or an answered prompt removes the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "workspace/file_questions.h"
#include "workspace/recovery.h"
#include "workspace/workspace.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::Header;
using test::Record;
using test::RecordBytes;
using test::W1251;

const NoteRecord kKeptPetrov = Record({"Петров", "112233", "Ленина", "Xyz"});
const NoteRecord kKeptIvanov = Record({"Иванов", "445566"});

class Recovery : public test::WorkspaceTest {
 protected:
  Recovery() { ws.SetRecoveryFolder(state.path()); }

  const std::string original =
      Header(1, W1251("Работа")) + RecordBytes(kKeptPetrov, true) + RecordBytes(kKeptIvanov, true);
  // What saving the edited section writes.
  std::string Edited() const {
    NoteRecord petrov = kKeptPetrov;
    petrov[kNoteRemark].Assign(W1251("друг"));
    return Header(1, W1251("Работа")) + RecordBytes(petrov, true) + RecordBytes(kKeptIvanov, true);
  }
  void OpenAndEdit() {
    dir.Write("Work.Phn", original);
    Load();
    OpenSection("Work.Phn");
    ws.SetCell(7, 1, W1251("друг"));
  }
  std::string RecoveryPath() const { return state.File(RecoveryFileName(dir.File("Work.Phn"))); }
  bool HasRecovery() const { return std::filesystem::exists(RecoveryPath()); }
  std::optional<RecoveryFile> Recovered() const {
    return DecodeRecovery(test::TempDir::Read(RecoveryPath()));
  }
  // A second start over the same folders, its questions answered with answers.
  struct NextStart {
    test::FakeWindowPort port;
    test::RecordingMessenger messenger;
    std::unique_ptr<Workspace> ws;
  };
  std::unique_ptr<NextStart> Start(std::initializer_list<MessageResult> answers) {
    auto next = std::make_unique<NextStart>();
    next->ws = std::make_unique<Workspace>(dir.path(), next->port, next->messenger);
    next->ws->SetRecoveryFolder(state.path());
    next->ws->LoadCatalogue();
    next->messenger.answers = answers;
    return next;
  }

  test::TempDir state;
};

TEST_F(Recovery, AutosaveWritesTheRowsASaveWouldBesideTheUsersFile) {
  dir.Write("Work.Phn", original);
  Load();
  OpenSection("Work.Phn");
  // Nothing to keep yet.
  EXPECT_FALSE(ws.Autosave());
  ws.SetCell(7, 1, W1251("друг"));
  ASSERT_TRUE(test::AutosaveWhole(ws));
  EXPECT_FALSE(ws.WaitForAutosave());
  EXPECT_EQ(Read("Work.Phn"), original);
  const std::optional<RecoveryFile> r = Recovered();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->section_path, dir.File("Work.Phn"));
  EXPECT_EQ(r->title, W1251("Работа"));
  EXPECT_EQ(r->image, Edited());
  // The next minute writes again once the last write has ended.
  ws.SetCell(7, 2, W1251("брат"));
  ASSERT_TRUE(test::AutosaveWhole(ws));
  ws.WaitForAutosave();
  EXPECT_NE(Recovered()->image, Edited());
  // A save makes it needless.
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  EXPECT_FALSE(HasRecovery());
  EXPECT_FALSE(ws.Autosave());
}

// The copy is taken a few rows at a time; rows changed meanwhile make it begin again, so that the
// file holds the rows of one moment.
TEST_F(Recovery, TheCopyTakenInStepsHoldsTheLatestRows) {
  OpenAndEdit();
  ASSERT_TRUE(ws.Autosave());
  EXPECT_FALSE(ws.Autosave());  // one copy at a time
  EXPECT_TRUE(ws.AutosaveStep(1));
  ws.SetCell(7, 1, W1251("брат"));
  while (ws.AutosaveStep(1)) {
  }
  EXPECT_FALSE(ws.WaitForAutosave());
  NoteRecord petrov = kKeptPetrov;
  petrov[kNoteRemark].Assign(W1251("брат"));
  EXPECT_EQ(Recovered()->image, Header(1, W1251("Работа")) + RecordBytes(petrov, true) +
                                    RecordBytes(kKeptIvanov, true));
  // Given up when the section is saved meanwhile.
  ws.SetCell(7, 2, W1251("друг"));
  ASSERT_TRUE(ws.Autosave());
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  EXPECT_FALSE(ws.AutosaveStep(1000));
  ws.WaitForAutosave();
  EXPECT_FALSE(HasRecovery());
}

TEST_F(Recovery, AnsweredPromptsRemoveItACancelledOneKeepsIt) {
  struct Case {
    MessageResult answer;
    bool kept;
  } cases[] = {{kResultYes, false}, {kResultNo, false}, {kResultCancel, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    OpenAndEdit();
    ASSERT_TRUE(test::AutosaveWhole(ws));
    ws.WaitForAutosave();
    ASSERT_TRUE(HasRecovery());
    messenger.answers = {c.answer};
    ws.SpeedButton14Click();
    EXPECT_EQ(HasRecovery(), c.kept);
    if (c.kept) {
      messenger.answers = {kResultNo};
      ws.SpeedButton14Click();
      EXPECT_FALSE(HasRecovery());
    }
  }
}

// The session ends with a changed section: the recovery file and Phone.cfg are written, the
// section file is not; the next start offers the rows back.
TEST_F(Recovery, TheNextStartOffersWhatTheSessionsEndKept) {
  struct Case {
    MessageResult answer;
    bool restored;
    bool kept;
  } cases[] = {{kResultYes, true, true}, {kResultNo, false, false}, {kResultCancel, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    OpenAndEdit();
    std::filesystem::remove(dir.File("Phone.cfg"));
    EXPECT_TRUE(ws.EndSession());
    EXPECT_EQ(Read("Work.Phn"), original);
    EXPECT_TRUE(std::filesystem::exists(dir.File("Phone.cfg")));
    ASSERT_TRUE(HasRecovery());
    const std::int64_t saved_at = Recovered()->saved_at;

    auto next = Start({c.answer});
    EXPECT_EQ(next->ws->OfferRecovery(), c.restored);
    ASSERT_EQ(next->messenger.messages.size(), 1u);
    EXPECT_EQ(next->messenger.messages[0].text,
              RestoreQuestion("Работа", dir.File("Work.Phn"), saved_at));
    EXPECT_TRUE(next->messenger.messages[0].text.starts_with(
        "Восстановить несохранённые изменения раздела «Работа»?\r"));
    EXPECT_EQ(HasRecovery(), c.kept);
    EXPECT_EQ(Read("Work.Phn"), original);
    if (c.restored) {
      EXPECT_EQ(next->ws->View(), GridView::kSection);
      EXPECT_TRUE(next->ws->NoteModified());
      EXPECT_EQ(next->ws->SectionTitle(), W1251("Работа"));
      EXPECT_EQ(next->ws->Rows().Cell(7, 1), W1251("друг"));
      EXPECT_EQ(next->ws->Rows().Cell(1, 2), W1251("Иванов"));
      ASSERT_EQ(next->ws->SpeedButton5Click(), Workspace::SaveRequest::kSaved);
      EXPECT_EQ(Read("Work.Phn"), Edited());
      EXPECT_FALSE(HasRecovery());
    } else {
      EXPECT_EQ(next->ws->View(), GridView::kResults);
    }
    std::filesystem::remove(RecoveryPath());
    messenger.answers = {kResultNo};  // the first program gives its changes up
    ws.N9Click();
    ASSERT_EQ(ws.View(), GridView::kResults);
  }
}

// The file was changed by another program between the crash and the restore: the save asks.
TEST_F(Recovery, ARestoredSectionsSaveAsksWhenTheFileChangedMeanwhile) {
  OpenAndEdit();
  ASSERT_TRUE(ws.EndSession());
  const std::string theirs = original + RecordBytes(kKeptIvanov, true);
  dir.Write("Work.Phn", theirs);
  auto next = Start({kResultYes, kResultCancel});
  ASSERT_TRUE(next->ws->OfferRecovery());
  EXPECT_EQ(next->ws->SpeedButton5Click(), Workspace::SaveRequest::kNotSaved);
  ASSERT_EQ(next->messenger.messages.size(), 2u);
  EXPECT_EQ(next->messenger.messages[1].text,
            ChangedOnDiskQuestion("Работа", dir.File("Work.Phn")));
  EXPECT_EQ(Read("Work.Phn"), theirs);
}

// Rows too long for a fixed section are kept whole; files not whole, or of another folder's
// sections, are not offered.
TEST_F(Recovery, WhatIsOfferedIsWhole) {
  OpenAndEdit();
  const std::string long_remark(200, 'x');
  ws.SetCell(7, 2, long_remark);
  ASSERT_TRUE(ws.EndSession());
  {
    auto next = Start({kResultYes});
    ASSERT_TRUE(next->ws->OfferRecovery());
    EXPECT_EQ(next->ws->Rows().Cell(7, 2), long_remark);
  }

  RecoveryFile other = *Recovered();
  other.section_path = "/elsewhere/Work.Phn";
  WriteRecovery(state.path(), other);
  const std::string whole = test::TempDir::Read(RecoveryPath());
  state.Write(RecoveryFileName(dir.File("Work.Phn")), whole.substr(0, whole.size() - 1));
  auto next = Start({kResultYes});
  EXPECT_FALSE(next->ws->OfferRecovery());
  EXPECT_TRUE(next->messenger.messages.empty());
}

}  // namespace
}  // namespace abonix
