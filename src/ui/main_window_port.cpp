// What the workspace asks of the main window (its geometry, the grid's widths and row height, the
// rows it shows) and what the window does when it hears the workspace's state change.

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/search_input_guard.h"
#include "ui/search_panel_widget.h"
#include "ui/status_bar.h"

namespace abonix {

namespace {
constexpr qint64 kEventInterval = 40;     // ms between events let through while a section loads
constexpr qint64 kDeliveryInterval = 30;  // ms between two hand-overs of a search's rows
}  // namespace

// --- WindowPort ---

std::int32_t MainWindow::GridColWidth(int column) const {
  return StringGrid1->columnWidth(column);
}

void MainWindow::SetGridColWidth(int column, std::int32_t width) {
  StringGrid1->setColumnWidth(column, width);
}

std::int32_t MainWindow::GridRowHeight() const {
  return StringGrid1->verticalHeader()->defaultSectionSize();
}

void MainWindow::SetGridRowHeight(std::int32_t height) {
  // A height the grid cannot take leaves the present one in force.
  if (height < 1) return;
  StringGrid1->verticalHeader()->setDefaultSectionSize(height);
}

int MainWindow::VisibleRowCount() const {
  return visible_rows_;
}

WindowBounds MainWindow::WindowGeometry() const {
  return {y(), x(), height(), width()};
}

WindowBounds MainWindow::NormalBounds() const {
  return {normal_bounds_.y(), normal_bounds_.x(), normal_bounds_.height(), normal_bounds_.width()};
}

WindowState MainWindow::State() const {
  const Qt::WindowStates state = windowState();
  return state & Qt::WindowMaximized   ? WindowState::kMaximized
         : state & Qt::WindowMinimized ? WindowState::kMinimized
                                       : WindowState::kNormal;
}

// A window moved or sized by a command before it is shown gets no move or resize event; the
// bounds it will restore to are kept here.
void MainWindow::SetWindowTop(std::int32_t top) {
  move(x(), top);
  RememberNormalBounds();
}

void MainWindow::SetWindowLeft(std::int32_t left) {
  move(left, y());
  RememberNormalBounds();
}

void MainWindow::SetWindowHeight(std::int32_t height) {
  resize(width(), height);
  RememberNormalBounds();
}

void MainWindow::SetWindowWidth(std::int32_t width) {
  resize(width, height());
  RememberNormalBounds();
}

void MainWindow::SetWindowMaximized(bool maximized) {
  RememberNormalBounds();
  const Qt::WindowStates state = windowState();
  setWindowState(maximized ? (state | Qt::WindowMaximized) & ~Qt::WindowMinimized
                           : state & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void MainWindow::RunCreationSteps() {
  FormCreate();
  RememberNormalBounds();
}

// --- OwnerThread ---

void MainWindow::Post(std::function<void()> task) {
  // Dropped with the window, should it go first. Rows come faster than anyone reads them: the
  // grid takes them a few dozen times a second, each time all that has come.
  QMetaObject::invokeMethod(
      this,
      [this, task = std::move(task)] {
        const qint64 wait = kDeliveryInterval - since_delivery_.elapsed();
        if (since_delivery_.isValid() && wait > 0) {
          QTimer::singleShot(wait, this, [this, task] {
            since_delivery_.restart();
            task();
          });
          return;
        }
        since_delivery_.restart();
        task();
      },
      Qt::QueuedConnection);
}

// --- what the workspace tells ---

void MainWindow::RunningChanged(bool running) {
  if (loading_section_) return;  // the loading holds the input back itself
  if (running) {
    // Esc, "Новый поиск" and "Выход" stop the search from the keyboard and from the mouse; the
    // panel takes typing, and its Enter starts a newer search in place of this one.
    if (!search_guard_)
      search_guard_ = std::make_unique<SearchInputGuard>(
          [this] { Button3Click(); },
          std::vector<QPointer<QWidget>>{CoolBar1->widgetForAction(Button3),
                                         CoolBar1->widgetForAction(Button2)},
          Panel1, [this] { Button1Click(); });
    return;
  }
  search_guard_.reset();
  // The search gave the grid the focus as it ended; a clear command meant the surname box.
  if (cleared_during_search_) Panel1->Edit(1)->setFocus();
  cleared_during_search_ = false;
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
  if (view == GridView::kSections) ShowSectionList();
  if (results) Panel1->Edit(1)->setFocus();
  UpdateCommandStates();
}

void MainWindow::PreferencesChanged() {
  if (!ws_.GetPreferences().SearchAsYouType) typing_timer_.stop();
  UpdateCommandStates();
}

void MainWindow::SectionOpened(const std::string&) {
  StringGrid1->SetGridOptions(GridOptions::SectionLayout);
  StringGrid1->SetSelection({1, 1, 1, 1});
  StringGrid1->setFocus();
  UpdateCommandStates();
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
  StatusBar1->SetPanelText(1, QStringLiteral(" Найдено %1").arg(found));
  // A search hands its rows over between events; a section loads within this handler.
  if (!loading_section_) return;
  if (refresh_grid) StringGrid1->RepaintNow();
  KeepResponsive();
}

void MainWindow::ProgressBarShown(bool visible) {
  StatusBar1->ShowProgressBar(visible);
  visible_rows_ = StringGrid1->VisibleRowCount();
  since_events_.restart();
}

void MainWindow::ProgressChanged(int percent) {
  StatusBar1->SetProgress(percent);
  if (loading_section_) KeepResponsive();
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
