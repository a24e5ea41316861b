// Result rows: the row's cells, how the grid grows while a search runs, the row cap and the
// rationed found-count updates. The core decides all of it; the sink stores and shows.

#include <cassert>
#include <cstdint>

#include "catalogue/street_table.h"
#include "search/search_engine.h"
#include "text/decimal.h"
#include "text/messenger.h"
#include "text/primitives.h"

namespace abonix {

namespace {

constexpr int kGrowthStep = 997;

void FormatRow(const TAbonent& a, const TStreetTable& streets, std::int32_t number,
               ResultRow& cells) {
  assert(number > 0);  // rows count from 1
  char digits[kMaxDecimalDigits];
  cells[0].assign(digits, WriteDecimal(digits, static_cast<std::uint32_t>(number)));
  cells[1] = a.Name;
  cells[2].Assign(streets.GetStreetName());
  cells[3] = FormatHouse(a.House, a.Letter, a.Building);
  cells[4] = NumberOrEmpty(a.Apartment);
  cells[5] = FormatPhone(a.Phone);
  cells[6] = a.Birthday;
  cells[7] = a.Remark;
}

}  // namespace

void SearchEngine::OutToStringGridAll() {
  const std::int32_t n = ++FoundCount;

  // One row at a time while the rows are on screen, then steps of 997.
  const int held = Sink->RowCount();
  int rows = held;
  if (n == 1) {
    rows = 2;
  } else if (n <= Sink->VisibleRowCount() + 1) {
    rows = held + 1;
  } else if (held <= n && (n <= MaxOutItem || UncappedRun)) {
    rows = held + kGrowthStep;
  }
  if (rows != held || n == 1) Sink->SetRowCount(rows);

  if (n >= rows || (n > MaxOutItem && !UncappedRun)) {
    FoundCount = n - 1;
    // Shown once per search: an organization line that gives a second row after the cap was
    // reached (before its scanner sees StopSearch) finds the flag already raised.
    if (!StopSearch) Msg->ShowWarning("Поиск прерван.");
    StopSearch = true;
    return;
  }

  if (Sink->WantsRows()) {
    ResultRow cells;
    FormatRow(CurAbonent, StreetTable, n, cells);
    Sink->SetRow(n, cells);
  }

  // Keep the found count up to date without refreshing for every row once the screen is full.
  if (n <= 70) {
    if (n <= Sink->VisibleRowCount() + 1)
      FindUpDate(true);
    else if (n % 16 == 0)
      FindUpDate(false);
  } else if (n <= 512) {
    if (n % 128 == 0) FindUpDate(false);
  } else if (n % 512 == 0) {
    FindUpDate(false);
  }
}

void SearchEngine::FindUpDate(bool refresh_grid) {
  Sink->ShowFoundCount(FoundCount, refresh_grid);
}

void SearchEngine::UnFindError() {
  Msg->ShowWarning("Абонент не найден.");
}

}  // namespace abonix
