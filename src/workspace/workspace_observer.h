#pragma once
// What the workspace tells the windows when its state changes. Row numbers are grid rows (row 0
// holds the titles, data rows count from 1); a table model shows grid row r as its row r - 1.
// Every change is told once, in the order it happens; "about to" comes before the rows change,
// the matching call after.

#include <array>
#include <string>

#include "workspace/command_target.h"  // DatabaseKind
#include "workspace/grid_view.h"

namespace abonix {

class WorkspaceObserver {
 public:
  virtual ~WorkspaceObserver() = default;

  // --- the grid's rows ---
  virtual void RowsAboutToBeInserted(int /*first*/, int /*last*/) {}
  virtual void RowsInserted() {}
  virtual void RowsAboutToBeRemoved(int /*first*/, int /*last*/) {}
  virtual void RowsRemoved() {}
  // Cells of columns left to right, rows top to bottom, hold new texts (row >= 1).
  virtual void CellsChanged(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
  // Row 0 shows the other title set.
  virtual void TitlesChanged() {}
  // Rows moved under fixed positions (a sort).
  virtual void RowsAboutToBeReordered() {}
  virtual void RowsReordered() {}
  // Many rows changed at once: take them afresh.
  virtual void RowsAboutToBeReset() {}
  virtual void RowsReset() {}

  // --- state ---
  virtual void ViewChanged(GridView /*view*/) {}
  virtual void ModifiedChanged(bool /*modified*/) {}
  // A change was made, taken back or done again, or the changes kept were forgotten: what Undo
  // and Redo would do now differs.
  virtual void ChangesChanged() {}
  virtual void RunningChanged(bool /*running*/) {}
  // The open section's title (Windows-1251), when a section was opened.
  virtual void SectionOpened(const std::string& /*title*/) {}
  // The open section is named anew (saved under another file's name).
  virtual void SectionRenamed(const std::string& /*title*/) {}
  virtual void DatabaseToggled(DatabaseKind /*kind*/) {}
  // The catalogue was read again: a section may have come or gone.
  virtual void CatalogueChanged() {}
  // A command changed the settings (the options window shows them anew).
  virtual void SettingsChanged() {}
  // The program's own settings changed.
  virtual void PreferencesChanged() {}
  // The search modes the lists are to show, after the automatic switching.
  virtual void ModesChanged(const std::array<int, 6>& /*modes*/) {}

  // --- the status bar and the search's progress ---
  // Panel 0 (" Идет поиск" …), panel 1 (" Найдено N", the pasted row) or panel 2 (what the
  // user probably meant, when nothing was found), UTF-8.
  virtual void StatusText(int /*panel*/, const std::string& /*text*/) {}
  // refresh_grid asks to repaint the grid now; the window may let waiting events through.
  virtual void FoundCountChanged(int /*found*/, bool /*refresh_grid*/) {}
  virtual void ProgressBarShown(bool /*visible*/) {}
  virtual void ProgressChanged(int /*percent*/) {}
  // The search ended with rows: the grid becomes the active control.
  virtual void FocusResults() {}
};

}  // namespace abonix
