// Grid commands of the main window and the windows they open: sorting, copying, selection,
// clearing, going to a row, statistics, the options window's pages.

#include "ui/goto_row_dialog.h"
#include "ui/main_commands.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/result_grid.h"
#include "ui/statistics_window.h"
#include "ui/window_placement.h"

namespace abonix {

void MainWindow::BeginSort(int column) {
  if (Idle()) StringGrid1->BeginSort(column);
}
void MainWindow::N21Click() {
  BeginSort(1);
}
void MainWindow::N22Click() {
  BeginSort(2);
}
void MainWindow::N23Click() {
  BeginSort(3);
}
void MainWindow::N24Click() {
  BeginSort(4);
}
void MainWindow::N25Click() {
  BeginSort(5);
}
void MainWindow::N41Click() {
  BeginSort(6);
}
void MainWindow::N42Click() {
  BeginSort(7);
}

void MainWindow::N10Click() {
  if (Idle()) StringGrid1->N10Click();
}

void MainWindow::N12Click() {
  if (!Idle()) return;
  StringGrid1->N12Click();
  commands_->UpdateCommandStates();
}

void MainWindow::N13Click() {
  if (Idle()) StringGrid1->N13Click();
}

void MainWindow::N29Click() {
  ws_.N29Click();
}

void MainWindow::UndoClick() {
  if (Idle()) KeepingView([this] { ws_.Undo(); });
}

void MainWindow::RedoClick() {
  if (Idle()) KeepingView([this] { ws_.Redo(); });
}

void MainWindow::N36Click() {
  if (!Idle() || !windows_.FGoToStr) return;
  DisableForDialog();
  windows_.FGoToStr->Open(ws_.Rows().RowCount());
}

void MainWindow::GoToRow(int row) {
  StringGrid1->SetTopRow(row);
}

void MainWindow::ShowOver(QWidget& dialog) {
  CentreOnScreen(dialog);
  DisableForDialog();
  dialog.show();
  // Its keys (Esc, Enter on its buttons) go to it, also where no window manager hands it the focus.
  dialog.activateWindow();
}

void MainWindow::DisableForDialog() {
  // Disabling takes the focus from its widget; the keys go back there when the dialog closes.
  focus_before_dialog_ = focusWidget();
  setEnabled(false);
}

void MainWindow::EnableAfterDialog() {
  setEnabled(true);
  activateWindow();
  if (focus_before_dialog_) focus_before_dialog_->setFocus();
}

void MainWindow::N7Click() {
  if (!Idle() || !windows_.Form5) return;
  windows_.Form5->Fill(ws_.Data().PhoneData);
  ShowOver(*windows_.Form5);
}

void MainWindow::ShowSettingsPage() {
  if (windows_.FOptions) windows_.FOptions->ShowOptionsPage(OptionsWindow::kSettingsPage);
}
void MainWindow::ShowHelpPage() {
  if (windows_.FOptions) windows_.FOptions->ShowOptionsPage(OptionsWindow::kHelpPage);
}
void MainWindow::ShowAboutPage() {
  if (windows_.FOptions) windows_.FOptions->ShowOptionsPage(OptionsWindow::kAboutPage);
}

}  // namespace abonix
