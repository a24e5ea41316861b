// Grid commands of the main window and the windows they open: sorting, copying, selection,
// clearing, going to a row, statistics.

#include <QAction>

#include "ui/goto_row_dialog.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/statistics_window.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"
#include "workspace/program_data.h"
#include "workspace/settings.h"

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
  const bool cell_block = StringGrid1->N12Click();
  for (const char* name : {"N12", "N53"}) Command(name)->setChecked(cell_block);
}

void MainWindow::N13Click() {
  if (Idle()) StringGrid1->N13Click();
}

void MainWindow::N29Click() {
  if (!Idle() || ViewMode == GridView::kSections) return;
  MarkNoteModified();
  StringGrid1->Model().SetRowCount(1);
  StringGrid1->Model().SetRowCount(kClearedGridRows);
  StatusBar1->SetPanelText(0, QString());
  StatusBar1->SetPanelText(1, QString());
}

void MainWindow::N36Click() {
  if (!Idle() || !windows_.FGoToStr) return;
  setEnabled(false);
  windows_.FGoToStr->Open(StringGrid1->Model().RowCount());
}

void MainWindow::GoToRow(int row) {
  StringGrid1->SetTopRow(row);
}

void MainWindow::EnableAfterDialog() {
  setEnabled(true);
  activateWindow();
}

void MainWindow::N7Click() {
  if (!Idle() || !windows_.Form5) return;
  windows_.Form5->Fill(data_.PhoneData);
  CentreOnScreen(*windows_.Form5);
  setEnabled(false);
  windows_.Form5->show();
  // Its keys (Esc, Enter on "Закрыть") go to it, also where no window manager hands it the focus.
  windows_.Form5->activateWindow();
}

}  // namespace abonix
