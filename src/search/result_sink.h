#pragma once
// Where a search puts what it finds: the result grid, the command-line tool, a test recorder.
// The search decides everything (row numbers, growth, the cap, when to refresh); a sink only
// stores and shows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/text255.h"

namespace abonix {

// The columns of the result grid, and so the eight cells of a result row: "№", "Абонент", "Улица",
// "Дом", "Квартира", "Телефон", "День рождения", "Примечание". Windows-1251.
constexpr int kGridColumns = 8;
using ResultRow = std::array<Text255, kGridColumns>;

// The row cap a search starts with (MaskEdit1, "maxoutitem").
constexpr std::int32_t kDefaultMaxOutItem = 1001;
// The columns sorted as numbers unless the settings say otherwise: "Квартира" and "Телефон".
template <class Flag>
constexpr std::array<Flag, kGridColumns> DefaultSortAsNumber() {
  return {0, 0, 0, 0, 1, 1, 0, 0};
}

class ResultSink {
 public:
  virtual ~ResultSink() = default;

  // Scrollable rows that fit wholly on screen; 0 for a sink without a screen.
  virtual int VisibleRowCount() const = 0;
  // The grid is to hold this many rows, the title row included.
  virtual void SetRowCount(int rows) = 0;
  // The rows it holds, the title row included: what the last SetRowCount gave, or what the
  // grid held before the search.
  virtual int RowCount() const = 0;
  // Row n (from 1) gets these cells.
  virtual void SetRow(int row, const ResultRow& cells) = 0;
  // Row n, just set from a notebook record, was read from these bytes in the layout of format
  // (1 fixed, 5 packed): what is kept to write the record back as it was.
  virtual void SetStoredRecord(int /*row*/, std::string_view /*bytes*/, std::uint8_t /*format*/) {}
  // The rows given from now on come from the catalogue's database of this index (from 0).
  virtual void BeginDatabase(int /*index*/) {}
  // False for a sink that only counts: rows are then neither formatted nor given to it.
  virtual bool WantsRows() const { return true; }

  // The found count (status panel 1 " Найдено N"); refresh_grid asks to repaint the grid now.
  virtual void ShowFoundCount(int found, bool refresh_grid) = 0;
  // Status panel 0 (" Идет поиск", " Поиск завершен", " Поиск прерван"), UTF-8.
  virtual void ShowStatus(const std::string& text) = 0;
  // The progress bar: shown at the start of a search, hidden at the end; percent 0-100.
  virtual void ShowProgressBar(bool visible) = 0;
  virtual void ShowProgress(int percent) = 0;
  // The search ended with rows: the grid becomes the active control.
  virtual void FocusResults() {}
};

// A sink that only counts: the search's found count is all it gives.
class CountingSink : public ResultSink {
 public:
  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int rows) override { rows_ = rows; }
  int RowCount() const override { return rows_; }
  void SetRow(int, const ResultRow&) override {}
  bool WantsRows() const override { return false; }
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

 private:
  int rows_ = 1;
};

}  // namespace abonix
