/*
 * Passes a running search's rows to the grid's model and its figures to the status bar, and lets
 * the event loop run in between. KeepResponsive is reached from ShowFoundCount and ShowProgress.
 * It processes waiting events at most once every kEventInterval and measures the visible rows
 * again afterwards. ShowProgressBar measures them at the start and resets the timer.
 */
#include "ui/grid_search_sink.h"

#include <QCoreApplication>

#include "ui/grid_model.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"
#include "ui/status_bar.h"

namespace abonix {

namespace {
constexpr qint64 kEventInterval = 40;  // ms
}

GridSearchSink::GridSearchSink(ResultGrid& grid, StatusBar& status) : grid_(grid), status_(status) {
  since_events_.start();
}

int GridSearchSink::VisibleRowCount() const {
  return visible_rows_;
}

void GridSearchSink::SetRowCount(int rows) {
  grid_.Model().SetRowCount(rows);
}

int GridSearchSink::RowCount() const {
  return grid_.Model().RowCount();
}

void GridSearchSink::SetRow(int row, const ResultRow& cells) {
  grid_.Model().SetRow(row, cells);
}

void GridSearchSink::ShowFoundCount(int found, bool refresh_grid) {
  if (refresh_grid) grid_.RepaintNow();
  // Panel 1 holds the found count; ShowStatus writes panel 0.
  status_.SetPanelText(1, QStringLiteral(" Найдено %1").arg(found));
  KeepResponsive();
}

void GridSearchSink::ShowStatus(const std::string& text) {
  status_.SetPanelText(0, FromUtf8(text));
}

void GridSearchSink::ShowProgressBar(bool visible) {
  status_.ShowProgressBar(visible);
  // The interval is counted afresh from when the bar appears or goes.
  visible_rows_ = grid_.VisibleRowCount();
  since_events_.restart();
}

void GridSearchSink::ShowProgress(int percent) {
  status_.SetProgress(percent);
  KeepResponsive();
}

void GridSearchSink::FocusResults() {
  grid_.setFocus();
}

void GridSearchSink::KeepResponsive() {
  // At 40 ms, waiting events run at most about 25 times a second, each time inside the search's
  // own call.
  if (since_events_.elapsed() < kEventInterval) return;
  QCoreApplication::processEvents();
  visible_rows_ = grid_.VisibleRowCount();
  since_events_.restart();
}

}  // namespace abonix
