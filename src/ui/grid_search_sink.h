#pragma once
// Where a search from the main window puts its rows and figures: the grid and the status bar.
// While the search runs, the window keeps painting and hears Esc and its close box.

#include <QElapsedTimer>

#include "search/result_sink.h"

namespace abonix {

class ResultGrid;
class StatusBar;

class GridSearchSink : public ResultSink {
 public:
  GridSearchSink(ResultGrid& grid, StatusBar& status);

  int VisibleRowCount() const override;
  void SetRowCount(int rows) override;
  int RowCount() const override;
  void SetRow(int row, const ResultRow& cells) override;
  void ShowFoundCount(int found, bool refresh_grid) override;
  void ShowStatus(const std::string& text) override;
  void ShowProgressBar(bool visible) override;
  void ShowProgress(int percent) override;
  void FocusResults() override;

 private:
  // Lets waiting events through, a few dozen times a second at most.
  void KeepResponsive();

  ResultGrid& grid_;
  StatusBar& status_;
  QElapsedTimer since_events_;
  // Rows the grid shows, asked for every row found: measured when the search starts and again
  // whenever events (a resize among them) have been let through.
  int visible_rows_ = 0;
};

}  // namespace abonix
