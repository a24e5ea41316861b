#pragma once
// What the tests that start the whole program share: a sample city to start it on, and the
// grid's rows as text to compare.

#include <cstdint>
#include <string>
#include <vector>

#include "find_control.h"
#include "mkcity/city_generator.h"
#include "text/cp1251.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"

namespace abonix::test {

// A small city in every format: a few thousand subscribers unless told otherwise.
inline void WriteSmallCity(const std::string& folder, std::int64_t apartments = 3000) {
  city::CityOptions options;
  options.apartments = apartments;
  options.apartments_win = 500;
  options.organizations = 200;
  options.pagers = 300;
  options.notebook_records = 40;
  options.streets = 300;
  city::WriteCity(folder, options);
}

// Rows 1 to the last of the main window's grid, as UTF-8 texts.
inline std::vector<std::vector<std::string>> GridRowsOf(MainWindow& window) {
  const GridModel& model = window.Grid()->Model();
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r < model.RowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < kGridColumns; ++c) row.push_back(Cp1251ToUtf8(model.Cell(c, r)));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace abonix::test
