// What the main window does when it hears the workspace's state change.

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

#include "ui/main_commands.h"
#include "ui/main_window.h"
#include "ui/no_database_hint.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/search_panel_widget.h"
#include "ui/status_bar.h"

namespace abonix {

namespace {
constexpr qint64 kEventInterval = 40;     // ms between events let through while a section loads
constexpr qint64 kDeliveryInterval = 30;  // ms between two hand-overs of a search's rows
}  // namespace

// --- OwnerThread ---

void MainWindow::Post(std::function<void()> task, When when) {
  // Dropped with the window, should it go first. Rows come faster than anyone reads them: the
  // grid takes them a few dozen times a second, each time all that has come.
  QMetaObject::invokeMethod(
      this,
      [this, task = std::move(task), when] {
        const qint64 wait = kDeliveryInterval - since_delivery_.elapsed();
        if (when == When::kPaced && since_delivery_.isValid() && wait > 0) {
          QTimer::singleShot(wait, this, [this, task] { RunPosted(task); });
          return;
        }
        RunPosted(task);
      },
      Qt::QueuedConnection);
}

void MainWindow::RunPosted(const std::function<void()>& task) {
  since_delivery_.restart();
  // The window takes events again as soon as the task returns: what it shows is painted then,
  // once, with the grid. (A message the task shows may run another task meanwhile.)
  const bool outer = StatusBar1->PaintLater();
  StatusBar1->SetPaintLater(true);
  task();
  StatusBar1->SetPaintLater(outer);
}

// --- what the workspace tells ---

void MainWindow::PreferencesChanged() {
  commands_->UpdateCommandStates();
}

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
  if (view == GridView::kSections) StringGrid1->ChooseFirstRow();
  if (results) Panel1->Edit(1)->setFocus();
  commands_->UpdateCommandStates();
}

void MainWindow::SectionOpened(const std::string&) {
  StringGrid1->SetGridOptions(GridOptions::SectionLayout);
  StringGrid1->SetSelection({1, 1, 1, 1});
  StringGrid1->setFocus();
  commands_->UpdateCommandStates();
}

void MainWindow::DatabaseToggled(DatabaseKind) {
  commands_->UpdateCommandStates();
}

void MainWindow::CatalogueChanged() {
  // The grid's words that the folder holds no database go once it holds one (a section made).
  if (ws_.Data().PhoneData.Count() > 0) delete StringGrid1->findChild<NoDatabaseHint*>();
}

void MainWindow::SettingsChanged() {
  const Settings& s = ws_.GetSettings();
  StringGrid1->setShowGrid(s.GridLineVisible);
  Panel1->SetExtendedSearch(s.ExtSearch);
}

void MainWindow::ModesChanged(const std::array<int, 6>& modes) {
  Panel1->ShowModes(modes);
}

void MainWindow::ChangesChanged() {
  commands_->UpdateCommandStates();
}

void MainWindow::StatusText(int panel, const std::string& text) {
  StatusBar1->SetPanelText(panel, FromUtf8(text));
  // A long paste counts its rows here while the window takes no events.
  if (panel == 1) StatusBar1->repaint();
}

void MainWindow::FoundCountChanged(int found, bool refresh_grid) {
  StatusBar1->SetPanelText(1, QStringLiteral(" Найдено %1").arg(found));
  // A search hands its rows over between events; a section loads within this handler.
  if (!loading_section_) return;
  if (refresh_grid) StringGrid1->RepaintNow();
  KeepResponsive();
}

void MainWindow::ProgressBarShown(bool visible) {
  StatusBar1->ShowProgressBar(visible);
  MeasureGrid();
}

void MainWindow::ProgressChanged(int percent) {
  StatusBar1->SetProgress(percent);
  if (loading_section_) KeepResponsive();
}

void MainWindow::SectionRenamed(const std::string&) {
  commands_->UpdateCommandStates();
}

void MainWindow::FocusResults() {
  StringGrid1->setFocus();
}

void MainWindow::KeepResponsive() {
  if (since_events_.elapsed() < kEventInterval) return;
  QCoreApplication::processEvents();
  MeasureGrid();
}

void MainWindow::MeasureGrid() {
  visible_rows_ = StringGrid1->VisibleRowCount();
  since_events_.restart();
}

}  // namespace abonix
