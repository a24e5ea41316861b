// The main window's own commands: Enter, the switch between directory and notebook, opening a
// section from the list and going back, saving.

#include "ui/dialog_commands.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/search_commands.h"
#include "ui/search_input_guard.h"

namespace abonix {

void MainWindow::Button4Click() {
  // Enter searches, opens the section chosen in the list, or edits the cell of an open section.
  switch (ws_.View()) {
    case GridView::kResults:
      search_->Button1Click();
      break;
    case GridView::kSections:
      ChooseNoteFile(StringGrid1->Selection().Top);
      break;
    case GridView::kSection:
      StringGrid1->StartEditing();
      break;
  }
}

void MainWindow::N9Click() {
  if (!Idle()) return;
  StringGrid1->SetSortColumn(-1);
  ws_.N9Click();
}

void MainWindow::ChooseNoteFile(int row) {
  if (!Idle() || ws_.View() != GridView::kSections) return;
  StringGrid1->SetSortColumn(-1);
  {
    // Loading a large section lets the window paint; no command may start meanwhile, and the
    // loading is not stopped half way, so that a save never writes part of a section.
    SearchInputGuard guard([] {});
    loading_section_ = true;
    ws_.ChooseNoteFile(row);
    loading_section_ = false;
  }
  if (close_after_search_) close();
}

void MainWindow::SpeedButton14Click() {
  StringGrid1->SetSortColumn(-1);
  if (Idle()) ws_.SpeedButton14Click();
}

void MainWindow::ToSectionList() {
  if (ws_.View() == GridView::kResults) N9Click();
  if (ws_.View() == GridView::kSection) SpeedButton14Click();
}

void MainWindow::SpeedButton5Click() {
  if (ws_.SpeedButton5Click() == Workspace::SaveRequest::kAskName) dialogs_->N57Click();
}

}  // namespace abonix
