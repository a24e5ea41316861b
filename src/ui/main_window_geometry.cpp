#include "ui/main_window_geometry.h"

#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>

#include "ui/result_grid.h"

namespace abonix {

MainWindowGeometry::MainWindowGeometry(QMainWindow& window, ResultGrid& grid,
                                       std::function<int()> visible_rows,
                                       std::function<void()> creation_steps)
    : QObject(&window),
      window_(window),
      grid_(grid),
      visible_rows_(std::move(visible_rows)),
      creation_steps_(std::move(creation_steps)) {
  window_.installEventFilter(this);
}

bool MainWindowGeometry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    RememberNormalBounds();
  return false;
}

void MainWindowGeometry::RememberNormalBounds() {
  // A maximised or minimised window keeps the geometry it had before, for the settings file.
  if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
    return;
  // The frame's position, which move() takes back, and the size resize() takes.
  normal_bounds_ = QRect(window_.pos(), window_.size());
}

std::int32_t MainWindowGeometry::GridColWidth(int column) const {
  return grid_.columnWidth(column);
}

void MainWindowGeometry::SetGridColWidth(int column, std::int32_t width) {
  grid_.setColumnWidth(column, width);
}

std::int32_t MainWindowGeometry::GridRowHeight() const {
  return grid_.verticalHeader()->defaultSectionSize();
}

void MainWindowGeometry::SetGridRowHeight(std::int32_t height) {
  // A height the grid cannot take leaves the present one in force.
  if (height < 1) return;
  grid_.verticalHeader()->setDefaultSectionSize(height);
}

int MainWindowGeometry::VisibleRowCount() const {
  return visible_rows_();
}

WindowBounds MainWindowGeometry::WindowGeometry() const {
  return {window_.y(), window_.x(), window_.height(), window_.width()};
}

WindowBounds MainWindowGeometry::NormalBounds() const {
  return {normal_bounds_.y(), normal_bounds_.x(), normal_bounds_.height(), normal_bounds_.width()};
}

WindowState MainWindowGeometry::State() const {
  const Qt::WindowStates state = window_.windowState();
  return state & Qt::WindowMaximized   ? WindowState::kMaximized
         : state & Qt::WindowMinimized ? WindowState::kMinimized
                                       : WindowState::kNormal;
}

// A window moved or sized by a command before it is shown gets no move or resize event; the
// bounds it will restore to are kept here.
void MainWindowGeometry::SetWindowTop(std::int32_t top) {
  window_.move(window_.x(), top);
  RememberNormalBounds();
}

void MainWindowGeometry::SetWindowLeft(std::int32_t left) {
  window_.move(left, window_.y());
  RememberNormalBounds();
}

void MainWindowGeometry::SetWindowHeight(std::int32_t height) {
  window_.resize(window_.width(), height);
  RememberNormalBounds();
}

void MainWindowGeometry::SetWindowWidth(std::int32_t width) {
  window_.resize(width, window_.height());
  RememberNormalBounds();
}

void MainWindowGeometry::SetWindowMaximized(bool maximized) {
  RememberNormalBounds();
  const Qt::WindowStates state = window_.windowState();
  window_.setWindowState(maximized ? (state | Qt::WindowMaximized) & ~Qt::WindowMinimized
                                   : state & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void MainWindowGeometry::RunCreationSteps() {
  creation_steps_();
  RememberNormalBounds();
}

}  // namespace abonix
