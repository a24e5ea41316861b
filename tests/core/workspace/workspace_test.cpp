// The workspace's commands: what each does to the rows, the view, the modified flag and the
// files, with the user's answers scripted, and what the observers hear.

#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include "catalogue/folder.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::DataCells;
using test::Record;
using test::Table;

const NoteRecord kPetrov = Record({"Петров", "112233", "Ленина", "5", "12", "01.02", "друг"});
const NoteRecord kIvanov = Record({"Иванов", "445566"});
// The grid orders cells differently from Record: the phone moves from second to fifth place and is
// shown in pairs, so 112233 reads 11-22-33.
const std::vector<std::string> kPetrovCells = {"Петров",   "Ленина", "5",   "12",
                                               "11-22-33", "01.02",  "друг"};
const std::vector<std::string> kIvanovCells = {"Иванов", "", "", "", "44-55-66", "", ""};

class WorkspaceCommands : public test::WorkspaceTest {
 protected:
  WorkspaceCommands() {
    // Ivanov lies in two sections, so a search with an empty panel finds three records.
    Section("Work.Phn", true, "Работа", {kPetrov, kIvanov});
    Section("Bank.Phn", false, "Банки", {kIvanov});
    Section("My.Phn", true, "", {});
    dir.Write("Firms.Phn", std::string(256, '\0'));  // not a notebook: not in the list
    Load();
  }
  // Row 0 is the header, so titles are read from row 1 down, column 1 holding the title.
  std::vector<std::string> ListTitles() const {
    std::vector<std::string> titles;
    for (int r = 1; r < ws.Rows().RowCount(); ++r)
      titles.push_back(Cp1251ToUtf8(ws.Rows().Cell(1, r)));
    return titles;
  }
};

TEST_F(WorkspaceCommands, StartsWithThirtyEmptyRowsInTheResults) {
  EXPECT_EQ(ws.View(), GridView::kResults);
  EXPECT_EQ(ws.Rows().RowCount(), kClearedGridRows);
  EXPECT_FALSE(ws.NoteModified());
}

TEST_F(WorkspaceCommands, TheSectionListIsSortedByTitle) {
  ws.N9Click();
  EXPECT_EQ(ws.View(), GridView::kSections);
  // The empty title of My.Phn sorts first, and column 2 holds the file name, so row 3, Работа,
  // names Work.Phn.
  EXPECT_EQ(ListTitles(), (std::vector<std::string>{"", "Банки", "Работа"}));
  EXPECT_EQ(Cp1251ToUtf8(ws.Rows().Cell(2, 3)), "Work.Phn");
  EXPECT_FALSE(ws.Rows().RecordTitles());
}

TEST_F(WorkspaceCommands, OpeningASectionShowsItsRowsAndLeavingShowsTheListAgain) {
  OpenSection("Work.Phn");
  EXPECT_EQ(ws.View(), GridView::kSection);
  EXPECT_EQ(DataCells(ws.Rows()), (Table{kPetrovCells, kIvanovCells}));
  EXPECT_TRUE(ws.Rows().RecordTitles());
  EXPECT_EQ(ws.States().WindowCaption, "Блокнот - Работа");
  // OpenSection switches from the results to the list before choosing, hence two view events
  // before the section's title.
  EXPECT_EQ(observer.events, (std::vector<std::string>{"view 1", "view 2", "section Работа"}));
  ws.SpeedButton14Click();
  EXPECT_EQ(ws.View(), GridView::kSections);
  ws.N9Click();
  EXPECT_EQ(ws.View(), GridView::kResults);
  // Returning to the results gives a cleared grid again, not the rows shown before.
  EXPECT_EQ(ws.Rows().RowCount(), kClearedGridRows);
  EXPECT_TRUE(ws.Rows().RecordTitles());
}

// With MaxOutItem 1 the search stops after one record with one message. Opening a section is not
// capped: 3 rows are the header and both records, and nothing new is said.
TEST_F(WorkspaceCommands, TheCapHoldsForASearchNotForAnOpenedSection) {
  Settings s = ws.GetSettings();
  s.MaxOutItem = 1;
  ws.SetSettings(s);
  EXPECT_TRUE(ws.Button1Click(SearchPanel{}));
  EXPECT_EQ(ws.Engine().FoundCount, 1);
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].text, "Поиск прерван.");
  OpenSection("Work.Phn");
  EXPECT_EQ(ws.Rows().RowCount(), 3);
  EXPECT_EQ(messenger.messages.size(), 1u);
}

TEST_F(WorkspaceCommands, ASearchFillsTheRowsAndOnlyInTheResults) {
  EXPECT_TRUE(ws.Button1Click(SearchPanel{}));
  EXPECT_EQ(ws.Engine().FoundCount, 3);  // Петров, Иванов twice
  // 4 rows are the header and the three found.
  EXPECT_EQ(ws.Rows().RowCount(), 4);
  EXPECT_EQ(observer.last_found, 3);
  EXPECT_EQ(observer.status.back(), "0: Поиск завершен");
  ws.N9Click();
  // In the section list neither a search nor the panel's clear command runs.
  EXPECT_FALSE(ws.Button1Click(SearchPanel{}));
  EXPECT_FALSE(ws.Button3Click());
}

// Which formats a toggle switches is the catalogue's rule; here, the command that flips it.
TEST_F(WorkspaceCommands, ADatabaseToggleFlipsItsDatabasesAndIsHeardOnce) {
  // Every kind starts enabled, so one toggle each switches them all off, and the later search runs
  // but finds nothing.
  for (DatabaseKind kind : kAllDatabaseKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    observer.events.clear();
    ws.ToggleDatabase(kind);
    EXPECT_FALSE(ws.DatabaseEnabled(kind));
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"toggle " + std::to_string(static_cast<int>(kind))}));
  }
  // With the notebooks off, a search finds nothing in either layout; on again, it does.
  EXPECT_TRUE(ws.Button1Click(SearchPanel{}));
  EXPECT_EQ(ws.Engine().FoundCount, 0);
  ws.ToggleDatabase(DatabaseKind::kNotebooks);
  EXPECT_TRUE(ws.DatabaseEnabled(DatabaseKind::kNotebooks));
  EXPECT_TRUE(ws.Button1Click(SearchPanel{}));
  EXPECT_EQ(ws.Engine().FoundCount, 3);
}

struct PasteCase {
  const char* name;
  bool in_section;
  std::string text;
  int pasted;
  bool modified;
};

// Each case builds its own workspace so that no rows or modified flag carry over. r.first equals
// the old row count, so rows are appended after the last one. A tab splits a line into columns 1
// and 2, and bare line feeds split rows as well as CR LF.
TEST_F(WorkspaceCommands, PasteAddsRowsBelowTheLastOne) {
  const PasteCase cases[] = {
      {"results", false, "А\t1\r\nБ\t2\r\n", 2, false},
      {"section", true, "А\t1\r\nБ\t2\r\n", 2, true},
      {"line feeds only", true, "А\t1\nБ\t2\n", 2, true},
      {"empty", true, "", 0, false},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir other;
    test::FakeWindowPort p;
    test::RecordingMessenger m;
    Workspace w(other.path(), p, m);
    other.Write("S.Phn", test::Header(1, "S") + test::RecordBytes(kIvanov, true));
    w.LoadCatalogue();
    if (c.in_section) {
      w.N9Click();
      // The only section is row 1 of the list.
      ASSERT_TRUE(w.ChooseNoteFile(1));
    }
    const int before = w.Rows().RowCount();
    const PasteResult r = w.SpeedButton17Click(test::W1251(c.text));
    EXPECT_EQ(r.count, c.pasted);
    EXPECT_EQ(w.Rows().RowCount(), before + c.pasted);
    EXPECT_EQ(w.NoteModified(), c.modified);
    if (c.pasted) {
      EXPECT_EQ(r.first, before);
      EXPECT_EQ(Cp1251ToUtf8(w.Rows().Cell(1, before + 1)), "Б");
      EXPECT_EQ(Cp1251ToUtf8(w.Rows().Cell(2, before + 1)), "2");
    }
  }
  // Nothing is pasted into the section list.
  ws.N9Click();
  const int rows = ws.Rows().RowCount();
  EXPECT_EQ(ws.SpeedButton17Click("x\r\n").count, 0);
  EXPECT_EQ(ws.Rows().RowCount(), rows);
}

// The unsaved-changes prompt, for leaving to the list and for switching to the directory.
TEST_F(WorkspaceCommands, ThePromptsThreeAnswers) {
  // Kept so that each case can restore the file before opening the section again.
  const std::string original = Read("Work.Phn");
  struct Case {
    MessageResult answer;
    bool back;  // SpeedButton14 (else N9)
    GridView view;
    bool modified;
    bool saved;
  } cases[] = {
      {kResultYes, true, GridView::kSections, false, true},
      {kResultNo, true, GridView::kSections, false, false},
      {kResultCancel, true, GridView::kSection, true, false},
      {kResultYes, false, GridView::kResults, false, true},
      {kResultNo, false, GridView::kResults, false, false},
      {kResultCancel, false, GridView::kSection, true, false},
  };
  // Yes saves and leaves, No leaves without saving, and Cancel stays in the section with the
  // changes. From the section, N9 goes on to the results.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.answer)) + (c.back ? " back" : " switch"));
    dir.Write("Work.Phn", original);
    if (ws.View() == GridView::kSection) ws.SpeedButton14Click();
    OpenSection("Work.Phn");
    // Deleting a row makes the section modified, which is what makes leaving ask.
    ws.N31Click(1, 1);  // Петров goes
    ASSERT_TRUE(ws.NoteModified());
    messenger.messages.clear();
    messenger.answers = {c.answer};
    if (c.back)
      ws.SpeedButton14Click();
    else
      ws.N9Click();
    ASSERT_EQ(messenger.messages.size(), 1u);
    EXPECT_EQ(messenger.messages[0].buttons, kButtonYes | kButtonNo | kButtonCancel);
    EXPECT_EQ(ws.View(), c.view);
    EXPECT_EQ(ws.NoteModified(), c.modified);
    // The file differs from the original exactly when the answer saved it.
    EXPECT_EQ(Read("Work.Phn") != original, c.saved);
    // Leaving with No brings the view back to the list, so the next case starts from there.
    if (c.modified) {  // cancelled: the changes are there to save
      messenger.answers = {kResultNo};
      ws.SpeedButton14Click();
    }
  }
}

// Pasting into the cleared results does not set the flag. In the section, four different changes
// give one modified event, and a save gives one saved event.
TEST_F(WorkspaceCommands, ModifiedOnlyInAnOpenSectionAndHeardOnce) {
  ws.N29Click();
  ws.SpeedButton17Click("a\r\n");
  EXPECT_FALSE(ws.NoteModified());
  OpenSection("Work.Phn");
  observer.events.clear();
  ws.SetCell(1, 1, "x");
  ws.N35Click(0, 1, 7, 1);
  ws.BeginSort(1);
  ws.AddRecord(kIvanov);
  EXPECT_EQ(observer.events, (std::vector<std::string>{"modified"}));
  EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  EXPECT_EQ(observer.events, (std::vector<std::string>{"modified", "saved"}));
  // An unchanged cell changes nothing.
  ws.SetCell(1, 1, ws.Rows().Cell(1, 1));
  EXPECT_FALSE(ws.NoteModified());
}

// Format 1 is fixed and 5 is packed. From the results the header title is empty, and from a
// section it is the section's title. SaveGridAs adds the .Phn extension to the name.
TEST_F(WorkspaceCommands, SaveLayouts) {
  struct Case {
    const char* name;
    bool from_section;
    SaveType type;
    std::uint8_t format;
    const char* title;
  } cases[] = {
      {"a", false, kSaveFixed, 1, ""},
      {"b", false, kSavePacked, 5, ""},
      {"c", true, kSaveFixed, 1, "Работа"},
      {"d", true, kSavePacked, 5, "Работа"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // After the first section case the view stays in the section, so the second case saves from it
    // without reopening.
    if (c.from_section && ws.View() != GridView::kSection) OpenSection("Work.Phn");
    // N29 leaves kClearedGridRows rows, and the paste adds one with the surname in column 1 and
    // the phone in column 5.
    if (!c.from_section) {
      ws.N29Click();
      ws.SpeedButton17Click(test::W1251("Петров\t\t\t\t11-22-33\r\n"));
    }
    ASSERT_TRUE(ws.SaveGridAs(dir.File(c.name), c.type));
    std::string expected = test::Header(c.format, test::W1251(c.title));
    if (c.from_section) {
      for (const NoteRecord& r : {kPetrov, kIvanov})
        expected += test::RecordBytes(r, c.format == 1);
    } else {
      // Rows of the results: 29 empty ones after the cleared grid's, then the pasted one.
      for (int r = 1; r < kClearedGridRows; ++r) expected += test::RecordBytes({}, c.format == 1);
      // The pasted phone 11-22-33 is saved as 112233, the same bytes as a record read with that
      // phone.
      expected += test::RecordBytes(Record({"Петров", "112233"}), c.format == 1);
    }
    EXPECT_EQ(Read(std::string(c.name) + ".Phn"), expected);
  }
  // The new files are in the catalogue.
  ws.SpeedButton14Click();
  // 8 rows are the header, the three notebooks and the four files just saved.
  EXPECT_EQ(ws.Rows().RowCount(), 8);
}

TEST_F(WorkspaceCommands, MyPhnIsNeverSavedPacked) {
  const std::string before = Read("My.Phn");
  OpenSection("Work.Phn");
  // My.Phn is refused in the packed format with a warning and left as it was, while the fixed
  // format is accepted.
  EXPECT_FALSE(ws.SaveGridAs(dir.File("My"), kSavePacked));
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].kind, MessageKind::kWarning);
  EXPECT_EQ(Read("My.Phn"), before);
  EXPECT_TRUE(ws.SaveGridAs(dir.File("My"), kSaveFixed));
}

TEST_F(WorkspaceCommands, AFailedSaveKeepsTheFileAndTheModifiedFlag) {
  const std::string before = Read("Work.Phn");
  OpenSection("Work.Phn");
  ws.N31Click(2, 2);
  {
    // The scope limits the injected ENOSPC failure to this one save.
    test::FailNthWrite fail(1, ENOSPC, "Work");
    EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kNotSaved);
  }
  // A failed save leaves the file as it was, keeps the flag and reports one error.
  EXPECT_EQ(Read("Work.Phn"), before);
  EXPECT_TRUE(ws.NoteModified());
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].kind, MessageKind::kError);
  // The prompt's "Да" with a failing save stays in the section, still modified.
  messenger.answers = {kResultYes};
  {
    test::FailNthWrite fail(1, ENOSPC, "Work");
    ws.SpeedButton14Click();
  }
  // When Yes at the prompt cannot save, the view stays in the section.
  EXPECT_EQ(ws.View(), GridView::kSection);
  EXPECT_TRUE(ws.NoteModified());
  EXPECT_EQ(Read("Work.Phn"), before);
}

TEST_F(WorkspaceCommands, SaveInTheResultsAsksForAName) {
  // The results have no file to save to, so a name is asked for. The list has nothing to save.
  EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kAskName);
  ws.N9Click();
  EXPECT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kNothing);
}

TEST_F(WorkspaceCommands, DeletingSectionsAsksThenDeletesTheFiles) {
  ws.N9Click();
  const int bank = ListRow("Bank.Phn");
  messenger.answers = {kResultNo};
  // No keeps the file, and the row index stays valid for the second attempt. Yes removes both the
  // file and its row in the list.
  ws.N31Click(bank, bank);
  EXPECT_TRUE(FileExists(dir.File("Bank.Phn")));
  messenger.answers = {kResultYes};
  ws.N31Click(bank, bank);
  EXPECT_FALSE(FileExists(dir.File("Bank.Phn")));
  EXPECT_EQ(ListTitles(), (std::vector<std::string>{"", "Работа"}));
}

TEST_F(WorkspaceCommands, CreateSectionAndAddRecordAndCopyRows) {
  ws.N9Click();
  ASSERT_TRUE(ws.CreateSection("New", Text255(test::W1251("Новый")), false));
  EXPECT_EQ(ListTitles(), (std::vector<std::string>{"", "Банки", "Новый", "Работа"}));
  // Outside a section a record goes to My.Phn.
  ASSERT_TRUE(ws.AddRecord(kIvanov));
  EXPECT_EQ(Read("My.Phn"), test::Header(1) + test::RecordBytes(kIvanov, true));
  // Copy targets are the catalogue's notebooks; rows go to the end of the file.
  ws.LoadCatalogue();
  OpenSection("Work.Phn");
  int bank = -1;
  for (std::size_t k = 0; k < ws.CopyTargets().size(); ++k)
    if (ws.CopyTargets()[k].FileName == "Bank.Phn") bank = static_cast<int>(k);
  ASSERT_GE(bank, 0);
  // Row 1, Петров, is appended after Bank.Phn's own record in that file's packed format.
  ASSERT_TRUE(ws.NF1Click(bank, 1, 1));
  EXPECT_EQ(Read("Bank.Phn"), test::Header(5, test::W1251("Банки")) +
                                  test::RecordBytes(kIvanov, false) +
                                  test::RecordBytes(kPetrov, false));
  // A target index past the list is refused.
  EXPECT_FALSE(ws.NF1Click(99, 1, 1));
}

// Every row signal agrees with the rows (the observer checks it) through a working session.
TEST_F(WorkspaceCommands, RowSignalsAgreeWithTheRows) {
  ws.Button1Click(SearchPanel{});
  ws.N29Click();
  ws.SpeedButton17Click("a\tb\r\nc\r\n");
  ws.N31Click(1, 3);
  // The rectangle reaches row 40, past the 29 rows left (30 cleared, 2 pasted, 3 deleted), so the
  // observer's range check passes only if the signalled cells stay within the rows.
  ws.N35Click(0, 1, 7, 40);
  OpenSection("Work.Phn");
  ws.SetCell(2, 1, "x");
  ws.BeginSort(2);
  ws.AddRecord(kPetrov);
  ws.N29Click();
  // The section is modified here, so switching asks, and No discards the changes.
  messenger.answers = {kResultNo};
  ws.N9Click();
  EXPECT_EQ(ws.View(), GridView::kResults);
  EXPECT_GT(observer.resets, 0);
}

}  // namespace
}  // namespace abonix
