/*
 * Rows written through SetRow are kept by row number, and SetRowCount drops any stored row at or
 * past the new count, as a shrinking grid would. Row 0 is never returned by Rows, and row_count
 * starts at 1, so a sink with no results reports one row. Found counts, statuses and progress
 * values are appended in call order, so tests can check the sequence of updates as well as the
 * last one.
 */
#pragma once
// A ResultSink for tests: keeps the rows as a grid would (UTF-8 copies too) and records every
// status, count and progress call.

#include <map>
#include <string>
#include <vector>

#include "search/result_sink.h"
#include "text/cp1251.h"

namespace abonix::test {

class RecordingSink : public ResultSink {
 public:
  // Both values are fixed for the sink's life. With the defaults it reports no visible rows and
  // still asks for rows.
  explicit RecordingSink(int visible_rows = 0, bool wants_rows = true)
      : visible_rows_(visible_rows), wants_rows_(wants_rows) {}

  int VisibleRowCount() const override { return visible_rows_; }
  void SetRowCount(int rows) override {
    row_count = rows;
    row_count_history.push_back(rows);
    // With rows 1 to 5 stored, SetRowCount(3) drops 3, 4 and 5 and keeps 1 and 2. The history
    // keeps every count, repeats included.
    rows_by_number.erase(rows_by_number.lower_bound(rows), rows_by_number.end());
  }
  int RowCount() const override { return row_count; }
  // Writing the same row number again replaces its earlier cells.
  void SetRow(int row, const ResultRow& cells) override { rows_by_number[row] = cells; }
  bool WantsRows() const override { return wants_rows_; }
  void ShowFoundCount(int found, bool refresh_grid) override {
    found_updates.push_back({found, refresh_grid});
  }
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void ShowProgressBar(bool visible) override { progress_bar_visible = visible; }
  void ShowProgress(int percent) override { progress.push_back(percent); }
  void FocusResults() override { focused = true; }

  // Rows 1..row_count-1 as UTF-8 cells; a row never written gives empty cells.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> out;
    for (int r = 1; r < row_count; ++r) {
      std::vector<std::string> cells(8);
      auto it = rows_by_number.find(r);
      if (it != rows_by_number.end())
        for (int c = 0; c < 8; ++c) cells[c] = Cp1251ToUtf8(it->second[c].view());
      out.push_back(cells);
    }
    return out;
  }

  struct FoundUpdate {
    int found;
    bool refresh_grid;
  };
  int row_count = 1;
  std::vector<int> row_count_history;
  std::map<int, ResultRow> rows_by_number;
  std::vector<FoundUpdate> found_updates;
  std::vector<std::string> statuses;
  std::vector<int> progress;
  bool progress_bar_visible = false;
  bool focused = false;

 private:
  int visible_rows_;
  bool wants_rows_;
};

}  // namespace abonix::test
