#pragma once
// What the workspace tests share: a window port that keeps what it is told, an observer that
// records what it hears and checks the row signals as a table model's tester would, and a
// workspace over a temporary folder of notebook sections.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "notebook/notebook_fixtures.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "workspace/workspace.h"

namespace abonix::test {

class FakeWindowPort : public WindowPort {
 public:
  std::int32_t GridColWidth(int column) const override { return widths[column]; }
  void SetGridColWidth(int column, std::int32_t width) override { widths[column] = width; }
  std::int32_t GridRowHeight() const override { return row_height; }
  void SetGridRowHeight(std::int32_t height) override {
    if (height >= 1) row_height = height;
  }
  int VisibleRowCount() const override { return visible_rows; }
  WindowBounds WindowGeometry() const override { return geometry; }
  WindowBounds NormalBounds() const override { return normal; }
  WindowState State() const override { return state; }
  void SetWindowTop(std::int32_t v) override { geometry.Top = normal.Top = v; }
  void SetWindowLeft(std::int32_t v) override { geometry.Left = normal.Left = v; }
  void SetWindowHeight(std::int32_t v) override { geometry.Height = normal.Height = v; }
  void SetWindowWidth(std::int32_t v) override { geometry.Width = normal.Width = v; }
  void SetWindowMaximized(bool maximized) override {
    state = maximized ? WindowState::kMaximized : WindowState::kNormal;
    geometry = maximized ? WindowBounds{0, 0, 768, 1024} : normal;
  }
  void RunCreationSteps() override { ++creation_runs; }

  // The designed window at 96 pixels per inch, centred on a 1024 x 768 screen.
  std::array<std::int32_t, kGridColumns> widths = kDesignedGridColWidths;
  std::int32_t row_height = kDesignedGridRowHeight;
  int visible_rows = 5;
  WindowBounds geometry = {159, 192, 449, 640};
  WindowBounds normal = geometry;
  WindowState state = WindowState::kNormal;
  int creation_runs = 0;
};

// Records every call as a line, and checks the row signals against the rows: an insertion or
// removal names the rows that are about to come or go, and the rows agree once it is done.
class RecordingObserver : public WorkspaceObserver {
 public:
  explicit RecordingObserver(const Workspace& ws) : ws_(ws), rows_(ws.Rows().RowCount()) {}

  void RowsAboutToBeInserted(int first, int last) override {
    EXPECT_EQ(first, rows_);
    EXPECT_GE(last, first);
    pending_ = last + 1;
  }
  void RowsInserted() override { Done(); }
  void RowsAboutToBeRemoved(int first, int last) override {
    EXPECT_EQ(last, rows_ - 1);
    EXPECT_GE(first, 1);
    EXPECT_GE(last, first);
    pending_ = first;
  }
  void RowsRemoved() override { Done(); }
  void CellsChanged(int left, int top, int right, int bottom) override {
    EXPECT_TRUE(0 <= left && left <= right && right < kGridColumns);
    EXPECT_TRUE(1 <= top && top <= bottom && bottom < ws_.Rows().RowCount());
  }
  void RowsAboutToBeReset() override { pending_ = -1; }
  void RowsReset() override {
    rows_ = ws_.Rows().RowCount();
    ++resets;
  }
  void ViewChanged(GridView view) override {
    events.push_back("view " + std::to_string(static_cast<int>(view)));
  }
  void ModifiedChanged(bool modified) override {
    events.push_back(modified ? "modified" : "saved");
  }
  void SectionOpened(const std::string& title) override {
    events.push_back("section " + Cp1251ToUtf8(title));
  }
  void DatabaseToggled(DatabaseKind kind) override {
    events.push_back("toggle " + std::to_string(static_cast<int>(kind)));
  }
  void SettingsChanged() override { events.push_back("settings"); }
  void StatusText(int panel, const std::string& text) override {
    status.push_back(std::to_string(panel) + ":" + text);
  }
  void FoundCountChanged(int found, bool) override { last_found = found; }

  std::vector<std::string> events;
  std::vector<std::string> status;
  int resets = 0;
  int last_found = -1;

 private:
  void Done() {
    EXPECT_EQ(ws_.Rows().RowCount(), pending_);
    rows_ = ws_.Rows().RowCount();
  }
  const Workspace& ws_;
  int rows_;
  int pending_ = -1;
};

// Grid cells of the first n data rows, columns 1 to 7 (UTF-8).
inline Table DataCells(const GridRows& rows) {
  Table table;
  for (int r = 1; r < rows.RowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 1; c < kGridColumns; ++c) row.push_back(Cp1251ToUtf8(rows.Cell(c, r)));
    table.push_back(row);
  }
  return table;
}

// An autosave's copy taken in one go and its write begun; gives whether one was begun.
inline bool AutosaveWhole(Workspace& ws) {
  if (!ws.Autosave()) return false;
  while (ws.AutosaveStep(1000)) {
  }
  return true;
}

class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() : ws(dir.path(), port, messenger), observer(ws) { ws.AddObserver(observer); }
  ~WorkspaceTest() override { ws.RemoveObserver(observer); }

  // A section file: header of format 1 (fixed) or 5 (packed) with title, then records.
  void Section(std::string_view name, bool fixed, std::string_view title,
               std::initializer_list<NoteRecord> records) {
    std::string bytes = Header(fixed ? 1 : 5, W1251(title));
    for (const NoteRecord& r : records) bytes += RecordBytes(r, fixed);
    dir.Write(name, bytes);
  }
  void Load() { ws.LoadCatalogue(); }
  // The section list row whose file column names file.
  int ListRow(std::string_view file) const {
    for (int r = 1; r < ws.Rows().RowCount(); ++r)
      if (ws.Rows().Cell(2, r) == file) return r;
    ADD_FAILURE() << "no row for " << file;
    return 0;
  }
  // Switches to the notebook and opens the section of file.
  void OpenSection(std::string_view file) {
    if (ws.View() == GridView::kResults) ws.N9Click();
    ASSERT_EQ(ws.View(), GridView::kSections);
    ASSERT_TRUE(ws.ChooseNoteFile(ListRow(file)));
  }
  std::string Read(std::string_view name) const { return TempDir::Read(dir.File(name)); }

  TempDir dir;
  FakeWindowPort port;
  RecordingMessenger messenger;
  Workspace ws;
  RecordingObserver observer;
};

}  // namespace abonix::test
