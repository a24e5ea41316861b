// What the main window does when it hears the workspace's state change.

#include <QCoreApplication>
#include <QLineEdit>

#include "ui/main_commands.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/search_panel_widget.h"
#include "ui/status_bar.h"

namespace abonix {

namespace {
constexpr qint64 kEventInterval = 40;  // ms between events let through during a search
}

// --- what the workspace tells ---

void MainWindow::ViewChanged(GridView view) {
  const bool results = view == GridView::kResults;
  Panel1->setEnabled(results);
  if (results)
    Panel1->show();
  else if (ws_.GetSettings().HideSearchPanel)
    Panel1->hide();
  // An open section selects cells, not whole rows: the vertical block is on in it only.
  if (StringGrid1->VerticalBlock() != (view == GridView::kSection)) StringGrid1->N12Click();
  if (view != GridView::kSection) StringGrid1->SetGridOptions(GridOptions::ResultLayout);
  if (view == GridView::kSections) ShowSectionList();
  if (results) Panel1->Edit(1)->setFocus();
  commands_->UpdateCommandStates();
}

void MainWindow::SectionOpened(const std::string&) {
  StringGrid1->SetGridOptions(GridOptions::SectionLayout);
  StringGrid1->SetSelection({1, 1, 1, 1});
  StringGrid1->setFocus();
  commands_->UpdateCommandStates();
}

void MainWindow::SettingsChanged() {
  const Settings& s = ws_.GetSettings();
  StringGrid1->setShowGrid(s.GridLineVisible);
  Panel1->SetExtendedSearch(s.ExtSearch);
}

void MainWindow::ModesChanged(const std::array<int, 6>& modes) {
  Panel1->ShowModes(modes);
}

void MainWindow::StatusText(int panel, const std::string& text) {
  StatusBar1->SetPanelText(panel, FromUtf8(text));
  // A long paste counts its rows here while the window takes no events.
  if (panel == 1) StatusBar1->repaint();
}

void MainWindow::FoundCountChanged(int found, bool refresh_grid) {
  if (refresh_grid) StringGrid1->RepaintNow();
  StatusBar1->SetPanelText(1, QStringLiteral(" Найдено %1").arg(found));
  KeepResponsive();
}

void MainWindow::ProgressBarShown(bool visible) {
  StatusBar1->ShowProgressBar(visible);
  visible_rows_ = StringGrid1->VisibleRowCount();
  since_events_.restart();
}

void MainWindow::ProgressChanged(int percent) {
  StatusBar1->SetProgress(percent);
  KeepResponsive();
}

void MainWindow::FocusResults() {
  StringGrid1->setFocus();
}

void MainWindow::KeepResponsive() {
  if (since_events_.elapsed() < kEventInterval) return;
  QCoreApplication::processEvents();
  visible_rows_ = StringGrid1->VisibleRowCount();
  since_events_.restart();
}

}  // namespace abonix
