// CSV export of 1,000,000 grid rows and import of 200,000 CSV rows, each beside the clipboard
// route over the same rows (copy as TAB-separated text, paste it back), core only.
// Run by hand: bin/exchange_bench

#include <chrono>
#include <cstdio>
#include <string>

#include "exchange/csv.h"
#include "notebook/note_rows.h"
#include "text/cp1251.h"

using namespace abonix;

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed wall time since the given point, in seconds as a double, from the monotonic steady clock
// so clock adjustments cannot skew a figure.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Sizes the rows to n + 1 so data lives in rows 1 to n, then puts the row number in column 0 and
// the same seven values in every row; only the number differs from row to row.
void Fill(GridRows& rows, int n) {
  rows.StringGridMsg(true);
  rows.SetRowCount(n + 1);
  // The texts are converted to CP1251 once, outside the loop, because every row shares them.
  const std::string name = Utf8ToCp1251("Иванов Иван Петрович").bytes;
  const std::string street = Utf8ToCp1251("Ленина; угол Мира").bytes;  // quoted in CSV
  const std::string remark = Utf8ToCp1251("друг").bytes;
  for (int r = 1; r <= n; ++r) {
    const std::string number = std::to_string(r);
    rows.SetCell(0, r, number);
    rows.SetCells(r, {name, street, number, "12", "62-58-92", "01.02.1970", remark});
  }
}

}  // namespace

int main() {
  {
    constexpr int kRows = 1'000'000;
    GridRows rows;
    Fill(rows, kRows);
    auto start = Clock::now();
    // Only the export is timed: the rows were built before the clock started.
    const std::string csv = ExportCsv(rows, 1, kRows);
    const double export_s = Seconds(start);
    start = Clock::now();
    const std::string tsv = rows.CopyBlock(1, 7, 1, kRows);
    const double copy_s = Seconds(start);
    // A ratio above 1 means the CSV export took longer than copying the same rows as text.
    std::printf("export %d rows to CSV: %.3f s (%.1f MB); copy as text: %.3f s; ratio %.2f\n",
                kRows, export_s, static_cast<double>(csv.size()) / 1e6, copy_s, export_s / copy_s);
  }
  {
    constexpr int kRows = 200'000;
    GridRows source;
    Fill(source, kRows);
    // The CSV and the TAB text come from the same source rows and are made before any clock runs,
    // so neither route's timing includes producing its input.
    const std::string csv = ExportCsv(source, 1, kRows);
    const std::string tsv = source.CopyBlock(1, 7, 1, kRows);

    // The import figure covers both parsing the CSV and adding the records to a fresh grid,
    // because the paste below does both in one call.
    auto start = Clock::now();
    const ImportResult imported = ImportCsv(csv);
    GridRows into;
    into.StringGridMsg(true);
    AddRecordRows(into, imported.records);
    const double import_s = Seconds(start);

    start = Clock::now();
    GridRows pasted;
    const PasteResult result = PasteRows(pasted, tsv);
    const double paste_s = Seconds(start);
    // The record, refused and pasted counts are printed so a fast figure that rests on dropped
    // rows shows up beside it.
    std::printf(
        "import %d CSV rows into the grid: %.3f s (%zu records, %zu refused); paste: %.3f s "
        "(%d rows); ratio %.2f\n",
        kRows, import_s, imported.records.size(), imported.refused.size(), paste_s, result.count,
        import_s / paste_s);
  }
  return 0;
}
