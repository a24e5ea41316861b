// The search commands of the main window: start (tool button, Ctrl+F, Enter), clear (Esc) and
// the database toggles.

#include <QLineEdit>

#include "ui/main_commands.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/search_input_guard.h"
#include "ui/search_panel_widget.h"

namespace abonix {

void MainWindow::Button1Click() {
  if (loading_section_ || ws_.View() != GridView::kResults) return;
  StringGrid1->SetSortColumn(-1);
  cleared_during_search_ = false;
  typing_timer_.stop();
  visible_rows_ = StringGrid1->VisibleRowCount();
  // A search still running gives way to this one.
  ws_.Button1Click(Panel1->Read());
}

void MainWindow::PanelEdited() {
  if (!ws_.GetPreferences().SearchAsYouType || loading_section_ || ws_.View() != GridView::kResults)
    return;
  // What the search was looking for is no longer what the boxes say.
  ws_.CancelSearch();
  typing_timer_.start();
}

void MainWindow::ShowSimilarClick() {
  if (Idle()) ws_.ShowSimilar();
}

void MainWindow::ShowSimilarAtOnceClick() {
  Preferences preferences = ws_.GetPreferences();
  preferences.ShowSimilarAtOnce = !preferences.ShowSimilarAtOnce;
  ws_.SetPreferences(preferences);
}

void MainWindow::SearchAsYouTypeClick() {
  Preferences preferences = ws_.GetPreferences();
  preferences.SearchAsYouType = !preferences.SearchAsYouType;
  ws_.SetPreferences(preferences);
}

void MainWindow::TypedSearch() {
  if (!ws_.GetPreferences().SearchAsYouType || loading_section_ || ws_.View() != GridView::kResults)
    return;
  StringGrid1->SetSortColumn(-1);
  cleared_during_search_ = false;
  visible_rows_ = StringGrid1->VisibleRowCount();
  ws_.Button1Click(Panel1->Read(), true);
}

void MainWindow::Button3Click() {
  typing_timer_.stop();
  if (!ws_.Button3Click()) return;
  Panel1->ClearTexts();
  // A new search begins with a surname, wherever the focus was (the grid after a search).
  Panel1->Edit(1)->setFocus();
  if (ws_.SearchRunning()) cleared_during_search_ = true;
}

void MainWindow::Button4Click() {
  // Enter searches, opens the section chosen in the list, or edits the cell of an open section.
  switch (ws_.View()) {
    case GridView::kResults:
      Button1Click();
      break;
    case GridView::kSections:
      ChooseNoteFile(StringGrid1->Selection().Top);
      break;
    case GridView::kSection:
      StringGrid1->StartEditing();
      break;
  }
}

void MainWindow::DatabaseToggled(DatabaseKind) {
  commands_->UpdateCommandStates();
}

void MainWindow::SpeedButton1Click() {
  ws_.ToggleDatabase(DatabaseKind::kNotebooks);
}
void MainWindow::SpeedButton3Click() {
  ws_.ToggleDatabase(DatabaseKind::kHomePhones);
}
void MainWindow::SpeedButton2Click() {
  ws_.ToggleDatabase(DatabaseKind::kPagers);
}
void MainWindow::SpeedButton4Click() {
  ws_.ToggleDatabase(DatabaseKind::kOrganizations);
}

}  // namespace abonix
