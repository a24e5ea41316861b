/*
 * Each getter reads back a public field that the matching setter wrote, so a command under test
 * sees the effects of its own earlier calls. Each setter first appends a text line to calls and
 * then changes its field. Tests can set the public fields directly to start from another state,
 * and Snapshot turns the fields into the settings the closing window would save.
 */
#pragma once
// A CommandTarget for tests: holds the state a fresh main window has at 96 pixels per inch,
// changes it as the window would, and records every call that changes something.

#include <array>
#include <string>
#include <vector>

#include "workspace/command_target.h"
#include "workspace/settings_file.h"

namespace abonix::test {

class RecordingCommandTarget : public CommandTarget {
 public:
  // The bounds WindowGeometry reports while maximized is true, whatever normal holds.
  static constexpr WindowBounds kScreen = {0, 0, 768, 1024};

  // Column indexes widths through operator[], which does not check it, so it must lie in
  // 0..kGridColumns-1.
  std::int32_t GridColWidth(int column) const override { return widths[column]; }
  void SetGridColWidth(int column, std::int32_t width) override {
    Record("SetGridColWidth", column, width);
    widths[column] = width;
  }
  std::int32_t GridRowHeight() const override { return row_height; }
  void SetGridRowHeight(std::int32_t height) override {
    // The call is recorded before the check, so a refused negative height still shows up in calls.
    Record("SetGridRowHeight", height);
    // A grid refuses heights below 0, as the real one does, and keeps the old height.
    if (height >= 0) row_height = height;
  }
  // Only the displayed copy changes; row_height stays as it was, so tests can tell the grid's
  // height apart from what the box shows.
  void ShowGridRowHeight(std::int32_t height) override {
    Record("ShowGridRowHeight", height);
    row_height_box = height;
  }

  // Maximizing never touches normal, so clearing maximized brings the earlier bounds back.
  WindowBounds WindowGeometry() const override { return maximized ? kScreen : normal; }
  // The window setters change only normal, so while maximized they are stored but do not show in
  // WindowGeometry.
  void SetWindowTop(std::int32_t v) override {
    Record("SetWindowTop", v);
    normal.Top = v;
  }
  void SetWindowLeft(std::int32_t v) override {
    Record("SetWindowLeft", v);
    normal.Left = v;
  }
  void SetWindowHeight(std::int32_t v) override {
    Record("SetWindowHeight", v);
    normal.Height = v;
  }
  void SetWindowWidth(std::int32_t v) override {
    Record("SetWindowWidth", v);
    normal.Width = v;
  }
  void SetWindowMaximized(bool v) override {
    Record("SetWindowMaximized", v);
    maximized = v;
  }
  // A row height set before this call is lost, because creation always puts it back to 16.
  void RunCreationSteps() override {
    Record("RunCreationSteps");
    row_height = 16;  // creation resets the row height, among others
  }

  // Kind is cast to int and used as an index into the four-entry databases array.
  bool DatabaseEnabled(DatabaseKind kind) const override {
    return databases[static_cast<int>(kind)];
  }
  // The flag is flipped, not set, so two toggles of the same kind give back the starting state.
  void ToggleDatabase(DatabaseKind kind) override {
    Record("ToggleDatabase", static_cast<int>(kind));
    databases[static_cast<int>(kind)] = !databases[static_cast<int>(kind)];
  }
  void SwitchNotebookMode() override {
    Record("SwitchNotebookMode");
    notebook_mode = !notebook_mode;
  }

  // As with the row height, the value and its displayed copy are separate fields, written by
  // separate calls.
  void SetMaxOutItem(std::int32_t count) override {
    Record("SetMaxOutItem", count);
    max_out_item = count;
  }
  void ShowMaxOutItem(std::int32_t count) override {
    Record("ShowMaxOutItem", count);
    max_out_item_box = count;
  }

  bool OptionTicked(OptionBox box) const override { return boxes[static_cast<int>(box)]; }
  void SetOptionTicked(OptionBox box, bool ticked) override {
    Record("SetOptionTicked", static_cast<int>(box), ticked);
    boxes[static_cast<int>(box)] = ticked;
    // The sort boxes' click handlers write their column.
    const int column = static_cast<int>(box) - static_cast<int>(OptionBox::kSortColumn1) + 1;
    if (column >= 1) sort_as_number[column] = ticked ? 1 : 0;
  }
  std::uint8_t SortAsNumber(int column) const override { return sort_as_number[column]; }
  // Writes the value alone, so boxes and sort_as_number can disagree until the next
  // SetOptionTicked on that sort box.
  void SetSortAsNumber(int column, std::uint8_t value) override {
    Record("SetSortAsNumber", column, value);
    sort_as_number[column] = value;
  }

  // What the closing window would write.
  SettingsSnapshot Snapshot() const {
    // While maximized, Geometry is kScreen and NormalBounds is the kept normal rectangle, so the
    // two differ.
    SettingsSnapshot s;
    s.Options.ScreenCenter = OptionTicked(OptionBox::kScreenCenter);
    s.Options.HideSearchPanel = OptionTicked(OptionBox::kHideSearchPanel);
    s.Options.MaxOutItem = max_out_item;
    s.Options.ExtSearch = OptionTicked(OptionBox::kExtendedSearch);
    s.Options.GridLineVisible = OptionTicked(OptionBox::kGridLines);
    s.Options.SortAsNumber = sort_as_number;
    s.Window.GridColWidths = widths;
    s.Window.GridRowHeight = row_height;
    s.Window.State = maximized ? WindowState::kMaximized : WindowState::kNormal;
    s.Window.Geometry = WindowGeometry();
    s.Window.NormalBounds = normal;
    s.DataBase = databases;
    s.NoteBook = notebook_mode;
    return s;
  }

  // The starting values are those of a fresh window: designed grid sizes, every database on, and
  // 1001 items.
  std::array<std::int32_t, kGridColumns> widths = kDesignedGridColWidths;
  std::int32_t row_height = kDesignedGridRowHeight;
  std::int32_t row_height_box = kDesignedGridRowHeight;
  WindowBounds normal = {159, 192, 449, 640};
  bool maximized = false;
  std::array<bool, 4> databases = {true, true, true, true};
  bool notebook_mode = false;
  std::int32_t max_out_item = 1001;
  std::int32_t max_out_item_box = 1001;
  // Indexed by OptionBox: extended search, centre, grid lines, hide panel, sort columns 1 to 7.
  std::array<bool, 11> boxes = {true,  true, true, false, false, false,
                                false, true, true, false, false};
  // Starts in agreement with boxes: the boxes for sort columns 4 and 5 are ticked and those
  // columns hold 1.
  std::array<std::uint8_t, kGridColumns> sort_as_number = {0, 0, 0, 0, 1, 1, 0, 0};

  // Each entry is the call name, then a space and the arguments joined by commas, for example
  // "SetOptionTicked 7,1". A call with no arguments gives the bare name.
  std::vector<std::string> calls;

 private:
  template <typename... Args>
  void Record(const char* name, Args... args) {
    std::string call = name;
    std::string sep = " ";
    ((call += sep + std::to_string(+args), sep = ","), ...);
    calls.push_back(call);
  }
};

}  // namespace abonix::test
