// Taking changes back and doing them again: every command that changes the rows is one change;
// undo gives back the rows as they were (their numbers and what they were read from with them,
// so that a save writes the file as it was), redo the rows after the command; the open section is
// modified exactly when its rows are away from where its file was read or saved.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::Header;
using test::Record;
using test::RecordBytes;
using test::W1251;

// Every cell of every row, column 0 included, and what each row was read from (UTF-8 cells).
std::vector<std::string> WholeRows(const GridRows& rows) {
  std::vector<std::string> out;
  for (int r = 0; r < rows.RowCount(); ++r) {
    std::string line;
    for (int c = 0; c < kGridColumns; ++c) line += Cp1251ToUtf8(rows.Cell(c, r)) + "|";
    const GridRows::StoredRecord s = rows.Stored(r);
    line += std::to_string(s.format) + "/" + std::to_string(s.edited) + "/" + std::string(s.bytes);
    out.push_back(line);
  }
  return out;
}

// Records whose cells show something else than the file holds: an undo that lost what they were
// read from would write them otherwise.
const std::vector<NoteRecord> kRecords = {
    Record({"Орлов", "112233", "Ленина", "Xyz", "1"}),
    Record({"Жуков", "(8312)746432", "Мира", "Жук", "0"}),
    Record({"Агеев", "74-64-32", "", "", "", "01.02.1970", "друг"}),
    Record({"Быков", "445566", "Садовая", "7"}),
};

class Undo : public test::WorkspaceTest {
 protected:
  Undo() {
    file_ = Header(5, W1251("Книжка"));
    for (const NoteRecord& r : kRecords) file_ += RecordBytes(r, false);
    dir.Write("s.Phn", file_);
    Section("Other.Phn", true, "Другие", {});
    Load();
    OpenSection("s.Phn");
  }
  std::string file_;
};

struct EditCase {
  const char* name;
  std::function<bool(Workspace&)> edit;  // gives whether the command took
  const char* caption;                   // the undo item's caption after it
};

const EditCase kEdits[] = {
    {"cell edit",
     [](Workspace& ws) {
       ws.SetCell(7, 1, W1251("новое"));
       return true;
     },
     "О&тменить изменение ячейки"},
    {"edit of a house shown otherwise",
     [](Workspace& ws) {
       ws.SetCell(3, 1, W1251("12"));
       return true;
     },
     "О&тменить изменение ячейки"},
    {"added record",
     [](Workspace& ws) {
       return ws.AddRecord(Record({"Новиков", "998877"}));
     },
     "О&тменить добавление записи"},
    {"paste",
     [](Workspace& ws) {
       return ws.SpeedButton17Click(W1251("Первый\tМира\t1\r\nВторой\t\t\t\t12-34-56\r\n")).count ==
              2;
     },
     "О&тменить вставку 2 строк"},
    {"delete in the middle", [](Workspace& ws) { return ws.N31Click(2, 3); },
     "О&тменить удаление 2 строк"},
    {"delete of one row", [](Workspace& ws) { return ws.N31Click(4, 4); },
     "О&тменить удаление 1 строки"},
    {"delete of every row", [](Workspace& ws) { return ws.N31Click(1, 4); },
     "О&тменить удаление 4 строк"},
    {"sort",
     [](Workspace& ws) {
       ws.BeginSort(1);
       return true;
     },
     "О&тменить сортировку"},
    {"clear cells",
     [](Workspace& ws) {
       ws.N35Click(1, 1, 3, 2);
       return true;
     },
     "О&тменить очистку ячеек"},
    {"clear the grid",
     [](Workspace& ws) {
       ws.N29Click();
       return true;
     },
     "О&тменить очистку таблицы"},
    {"import",
     [](Workspace& ws) {
       const ImportFile file = ReadImportBytes(
           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Импортов\r\nTEL:112244\r\n"
           "END:VCARD\r\n");
       return ws.ImportRecords(file, "x.vcf");
     },
     "О&тменить импорт 1 записи"},
};

TEST_F(Undo, EveryEditIsTakenBackAndDoneAgainWithTheSameSavedBytes) {
  for (const EditCase& c : kEdits) {
    SCOPED_TRACE(c.name);
    dir.Write("s.Phn", file_);
    Load();
    ws.OpenChoose();
    OpenSection("s.Phn");
    const auto before = WholeRows(ws.Rows());
    ASSERT_TRUE(c.edit(ws));
    const auto after = WholeRows(ws.Rows());
    ASSERT_NE(after, before);
    EXPECT_TRUE(ws.NoteModified());
    EXPECT_EQ(ws.States().UndoCaption, c.caption);
    EXPECT_TRUE(ws.States().UndoItem.enabled);
    EXPECT_FALSE(ws.States().RedoItem.enabled);
    ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
    const std::string saved_after = Read("s.Phn");

    // Back: the rows as read, and the file as it was (saving marked the edit as the clean point).
    ASSERT_TRUE(ws.Undo());
    EXPECT_EQ(WholeRows(ws.Rows()), before);
    EXPECT_TRUE(ws.NoteModified());
    EXPECT_EQ(ws.States().RedoCaption,
              "Ве&рнуть" + std::string(c.caption).substr(std::string("О&тменить").size()));
    ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
    EXPECT_TRUE(Read("s.Phn") == file_);

    // Again: the rows after the edit, and what the edit saved.
    ASSERT_TRUE(ws.Redo());
    EXPECT_EQ(WholeRows(ws.Rows()), after);
    EXPECT_TRUE(ws.NoteModified());
    ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
    EXPECT_TRUE(Read("s.Phn") == saved_after);
    EXPECT_FALSE(ws.Redo());
  }
}

TEST_F(Undo, TheModifiedFlagFollowsTheCleanPoint) {
  ws.SetCell(7, 1, W1251("a"));
  ws.SetCell(7, 2, W1251("b"));
  observer.events.clear();
  ASSERT_TRUE(ws.Undo());
  EXPECT_TRUE(ws.NoteModified());
  ASSERT_TRUE(ws.Undo());
  EXPECT_FALSE(ws.NoteModified());
  EXPECT_EQ(observer.events, std::vector<std::string>{"saved"});
  EXPECT_FALSE(ws.Undo());
  EXPECT_EQ(ws.States().UndoCaption, "О&тменить");
  EXPECT_FALSE(ws.States().UndoItem.enabled);
  ASSERT_TRUE(ws.Redo());
  EXPECT_TRUE(ws.NoteModified());
  // Leaving now asks nothing: the rows are as the file holds them.
  ASSERT_TRUE(ws.Undo());
  ws.SpeedButton14Click();
  EXPECT_EQ(ws.View(), GridView::kSections);
  EXPECT_TRUE(messenger.messages.empty());

  // A new change after an undo drops what could have been done again, and with it the clean
  // point when it lay there.
  OpenSection("s.Phn");
  ws.SetCell(7, 1, W1251("a"));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  ASSERT_TRUE(ws.Undo());
  ws.SetCell(7, 2, W1251("c"));
  EXPECT_FALSE(ws.States().RedoItem.enabled);
  ASSERT_TRUE(ws.Undo());
  EXPECT_TRUE(ws.NoteModified());  // the saved rows are out of reach
}

TEST_F(Undo, OpeningASectionOrSearchingForgetsTheChanges) {
  ws.SetCell(7, 1, W1251("a"));
  ASSERT_EQ(ws.SpeedButton5Click(), Workspace::SaveRequest::kSaved);
  ws.SpeedButton14Click();
  EXPECT_FALSE(ws.Undo());
  OpenSection("s.Phn");
  EXPECT_FALSE(ws.States().UndoItem.enabled);
  EXPECT_FALSE(ws.Undo());

  // The results take changes back too, until the next search.
  ws.SpeedButton14Click();
  ws.N9Click();
  ASSERT_EQ(ws.View(), GridView::kResults);
  EXPECT_FALSE(ws.States().UndoItem.enabled);
  ws.SpeedButton17Click(W1251("Первый\r\n"));
  EXPECT_EQ(ws.States().UndoCaption, "О&тменить вставку 1 строки");
  EXPECT_FALSE(ws.NoteModified());
  SearchPanel panel;
  ASSERT_TRUE(ws.Button1Click(panel));
  EXPECT_FALSE(ws.States().UndoItem.enabled);
  EXPECT_FALSE(ws.Undo());
}

// The count panel shows the section's rows after every change; column 0 keeps the numbers the
// rows were read with, and a sort leaves it reading from the top.
TEST_F(Undo, TheCountFollowsTheRows) {
  ASSERT_TRUE(ws.N31Click(2, 3));
  EXPECT_EQ(observer.last_found, 2);
  EXPECT_EQ(ws.Rows().Cell(0, 2), "4");
  ws.SpeedButton17Click(W1251("Первый\r\nВторой\r\n"));
  EXPECT_EQ(observer.last_found, 4);
  ws.BeginSort(1);
  EXPECT_EQ(ws.Rows().Cell(0, 1), "1");
  EXPECT_EQ(ws.Rows().Cell(0, 2), "4");
  ASSERT_TRUE(ws.Undo());
  ASSERT_TRUE(ws.Undo());
  EXPECT_EQ(observer.last_found, 2);
  ASSERT_TRUE(ws.Undo());
  EXPECT_EQ(observer.last_found, 4);
  EXPECT_EQ(ws.Rows().Cell(0, 2), "2");
}

TEST_F(Undo, RowsCopiedIntoTheOpenSectionLeaveItModifiedBothWays) {
  int target = -1;
  for (std::size_t k = 0; k < ws.CopyTargets().size(); ++k)
    if (ws.CopyTargets()[k].FileName == "s.Phn") target = static_cast<int>(k);
  ASSERT_GE(target, 0);
  ASSERT_TRUE(ws.NF1Click(target, 1, 2));
  EXPECT_EQ(ws.States().UndoCaption, "О&тменить копирование 2 строк");
  // The file holds the copies already: without them the rows differ from it too.
  ASSERT_TRUE(ws.Undo());
  EXPECT_EQ(ws.Rows().RowCount(), 5);
  EXPECT_TRUE(ws.NoteModified());
  ASSERT_TRUE(ws.Redo());
  EXPECT_EQ(ws.Rows().RowCount(), 7);
  EXPECT_TRUE(ws.NoteModified());
}

TEST(UndoStack, KeepsTheNewestChangesWithinItsLimits) {
  GridRows rows;
  rows.SetRowCount(1);
  UndoStack steps(std::size_t{1} << 20, 3);
  for (int k = 0; k < 5; ++k) {
    rows.SetRowCount(rows.RowCount() + 1);
    steps.Push(RowChange::Splice("r" + std::to_string(k), rows.RowCount() - 1, {}, 1));
  }
  EXPECT_EQ(steps.Size(), 3);
  EXPECT_EQ(steps.NextUndo()->Name(), "r4");
  EXPECT_FALSE(steps.AtClean());  // the clean point was dropped with the oldest
  while (steps.Undo(rows)) {
  }
  EXPECT_EQ(rows.RowCount(), 3);

  // A change larger than the memory limit is still kept, alone.
  UndoStack small(100, 10);
  small.Push(RowChange::Splice("a", 1, {}, 0));
  small.Push(RowChange::Splice("b", 1, rows.TakeRows(1, 2), 0));
  EXPECT_EQ(small.Size(), 1);
  EXPECT_EQ(small.NextUndo()->Name(), "b");
  small.Undo(rows);
  EXPECT_EQ(rows.RowCount(), 3);
}

}  // namespace
}  // namespace abonix
