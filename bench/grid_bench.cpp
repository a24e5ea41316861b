// The result grid with many rows: filling the model (with a view attached) as a search fills it,
// sorting by surname and by telephone, copying, and resident memory with a million rows. Each
// figure stands beside a baseline on the same bytes (std::sort of std::string keys, a plain
// concatenation), so the ratios carry over to other machines.
//
//   grid_bench            (QT_QPA_PLATFORM=offscreen is set when missing)

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "text/cp1251.h"
#include "text/messenger.h"
#include "ui/grid_model.h"
#include "ui/result_grid.h"

namespace {

using abonix::ResultRow;
using Clock = std::chrono::steady_clock;

// Elapsed wall time since the given point, in seconds, on the monotonic steady clock.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Reads the VmRSS line of /proc/self/status; std::stol skips the blanks after the six-character
// "VmRSS:" prefix and stops at " kB", so "VmRSS:   51200 kB" gives 51200. Returns -1 when the file
// or the line is absent.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// CP1251 bytes of a UTF-8 literal, as the grid stores its text.
std::string W(const char* utf8) {
  return abonix::Utf8ToCp1251(utf8).bytes;
}

// Made-up rows shaped like the directory's: surname with initials, street, house, apartment,
// telephone with dashes, now and then a birthday and a remark. Made one at a time: a ResultRow
// is 2 KB, a million of them would dwarf the grid.
class RowMaker {
 public:
  // All tables are converted to CP1251 once here, so Make only picks and concatenates bytes.
  RowMaker() {
    const char* surnames[] = {
        "Иванов",  "Петров",      "Сидоров",   "Кузнецов", "Смирнов",  "Попов",    "Васильев",
        "Соколов", "Михайлов",    "Новиков",   "Фёдоров",  "Морозов",  "Волков",   "Алексеев",
        "Лебедев", "Семёнов",     "Егоров",    "Павлов",   "Козлов",   "Степанов", "Николаев",
        "Орлов",   "Андреев",     "Макаров",   "Никитин",  "Захаров",  "Зайцев",   "Соловьёв",
        "Борисов", "Яковлев",     "Григорьев", "Романов",  "Воробьёв", "Сергеев",  "Кузьмин",
        "Фролов",  "Александров", "Дмитриев",  "Королёв",  "Гусев"};
    const char* streets[] = {"Большая Покровская",
                             "Рождественская",
                             "Горького",
                             "Минина",
                             "Ванеева",
                             "Белинского",
                             "Родионова",
                             "Гагарина пр.",
                             "Ленина пр.",
                             "Московское ш.",
                             "Бекетова",
                             "Ошарская",
                             "Студеная",
                             "Ильинская",
                             "Варварская",
                             "Сормовское ш.",
                             "Коминтерна",
                             "Культуры",
                             "Мещерский бульвар",
                             "Казанское ш."};
    for (const char* s : surnames) surnames_.push_back(W(s));
    for (const char* s : streets) streets_.push_back(W(s));
    // CP1251 spends one byte per letter, so indexing this string by a random byte position picks
    // one whole initial.
    initials_ = W("АБВГДЕЖЗИКЛМНОПРСТУФЭЮЯ");
    female_ = W("а");
    remark_ = W("раб.");
  }

  // The row is reused from call to call, so every cell is cleared first; otherwise the optional
  // apartment, birthday and remark cells would keep the previous row's values.
  void Make(int number, ResultRow& row) {
    for (auto& cell : row) cell.clear();
    row[0].Assign(std::to_string(number));
    std::string name = surnames_[rng_() % surnames_.size()];
    // One surname in three gets the feminine ending.
    if (rng_() % 3 == 0) name += female_;
    name += ' ';
    name += initials_[rng_() % initials_.size()];
    name += '.';
    name += initials_[rng_() % initials_.size()];
    name += '.';
    row[1].Assign(name);
    row[2].Assign(streets_[rng_() % streets_.size()]);
    row[3].Assign(std::to_string(1 + rng_() % 150));
    // An apartment in four rows of five; the rest leave column 4 empty.
    if (rng_() % 5) row[4].Assign(std::to_string(1 + rng_() % 300));
    // A six-digit number from 200000 to 999999, split into pairs: 625892 gives 62-58-92, always
    // eight characters.
    const unsigned phone = 200000 + rng_() % 800000;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02u-%02u-%02u", phone / 10000, phone / 100 % 100,
                  phone % 100);
    row[5].Assign(digits);
    // A birthday in one row of ten, with day 1 to 28, month 1 to 12 and no leading zeros, such as
    // 5.3.1967.
    if (rng_() % 10 == 0)
      row[6].Assign(std::to_string(1 + rng_() % 28) + "." + std::to_string(1 + rng_() % 12) +
                    ".19" + std::to_string(40 + rng_() % 60));
    if (rng_() % 20 == 0) row[7].Assign(remark_);
  }

 private:
  // A fixed seed, so each RowMaker yields the same rows; the bare-store fill below therefore gets
  // the same bytes as the grid fill.
  std::mt19937 rng_{7};
  std::vector<std::string> surnames_, streets_;
  std::string initials_, female_, remark_;
};

// Fills the grid as a search does: one row at a time while on screen, then steps of 997, cut
// back at the end.
void FillAsSearch(abonix::ResultGrid& grid, abonix::ResultSink& model, int rows) {
  // With 25 visible rows: rows 2 to 26 each grow the count by one, up to 27; at n = 27 the count
  // jumps to 1024, at n = 1024 to 2021, and so on. The last call trims the surplus to rows + 1.
  RowMaker maker;
  ResultRow row;
  const int visible = grid.VisibleRowCount();
  int row_count = 2;
  model.SetRowCount(2);
  for (int n = 1; n <= rows; ++n) {
    if (n > 1 && n <= visible + 1)
      model.SetRowCount(++row_count);
    else if (n >= row_count)
      model.SetRowCount(row_count += 997);
    maker.Make(n, row);
    model.SetRow(n, row);
    // Repaints every 65536 rows, so painting while rows arrive is part of the figure.
    if (n % 65536 == 0) grid.RepaintNow();
  }
  model.SetRowCount(rows + 1);
}

// The grid's rows: a workspace of their own, and the model the grid shows them through.
struct QuietMessenger : abonix::Messenger {
  // Answers OK to every message without showing it, so no dialog can halt the run.
  abonix::MessageResult ShowMessage(const std::string&, const std::string&, abonix::MessageKind,
                                    unsigned) override {
    return abonix::kResultOk;
  }
  void Log(const std::string&) override {}
};
// Declaration order is construction order: the messenger exists before the workspace takes it, and
// the workspace before the model takes it.
struct Rows {
  QuietMessenger messenger;
  abonix::Workspace ws{std::string("./"), messenger};
  abonix::GridModel model{ws};
};

// Shorter strings sort first and equal lengths compare bytewise, so digit strings order as
// numbers: "99" comes before "100".
bool NumberLess(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// With no baseline only the seconds are printed; otherwise the ratio is seconds divided by
// baseline.
void Report(const char* what, double seconds, double baseline = 0) {
  if (baseline > 0)
    std::printf("  %-48s %7.3f s   baseline %7.3f s   ratio %4.1f\n", what, seconds, baseline,
                seconds / baseline);
  else
    std::printf("  %-48s %7.3f s\n", what, seconds);
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen lets the bench run with no display; a platform set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  // Taken before any grid exists, as the reference for the memory line at the end.
  const long rss_start = ResidentKb();

  // --- 100,000 rows: sort and copy ---
  {
    const int n = 100000;
    Rows rows;
    abonix::ResultGrid grid(rows.model);
    // The grid is given a size and shown, so the fill runs with a live view as on screen.
    grid.resize(760, 500);
    grid.show();
    auto t = Clock::now();
    FillAsSearch(grid, rows.ws.SearchSink(), n);
    const double fill = Seconds(t);
    // The same rows into a bare store: what the model and the view add on top.
    t = Clock::now();
    {
      // The bare store lives only inside this block, so its destruction falls inside the timing
      // and its memory is gone before the million-row run.
      abonix::GridRows bare;
      RowMaker maker;
      ResultRow row;
      bare.SetRowCount(n + 1);
      for (int r = 1; r <= n; ++r) {
        maker.Make(r, row);
        bare.SetRow(r, row);
      }
    }
    const double fill_bare = Seconds(t);

    // The cells are read back from the model before any timing, so each baseline works on the same
    // bytes the grid holds.
    std::vector<std::string> names, phones, cells;
    for (int r = 1; r <= n; ++r) {
      names.emplace_back(grid.Model().Cell(1, r));
      phones.emplace_back(grid.Model().Cell(5, r));
      for (int c = 1; c < 8; ++c) cells.emplace_back(grid.Model().Cell(c, r));
    }
    t = Clock::now();
    // The copy of the keys is made inside the timing, so the baseline also pays for copying the
    // strings before sorting them.
    std::vector<std::string> copy = names;
    std::sort(copy.begin(), copy.end());
    const double sort_names_base = Seconds(t);
    t = Clock::now();
    copy = phones;
    std::sort(copy.begin(), copy.end(), NumberLess);
    const double sort_phones_base = Seconds(t);
    t = Clock::now();
    std::string joined;
    // Seven cells per row: a TAB after each of the first six and CRLF after the seventh (k % 7 ==
    // 6); only the total length is compared with CopyBlock's text below.
    for (std::size_t k = 0; k < cells.size(); ++k) {
      joined += cells[k];
      joined += (k % 7 == 6) ? "\r\n" : "\t";
    }
    const double copy_base = Seconds(t);

    t = Clock::now();
    grid.BeginSort(1);
    const double sort_names = Seconds(t);
    t = Clock::now();
    grid.BeginSort(0);
    const double restore = Seconds(t);
    t = Clock::now();
    grid.BeginSort(5);
    const double sort_phones = Seconds(t);
    t = Clock::now();
    // Whatever selection N13Click leaves is read back, and CopyBlock takes exactly that block.
    grid.N13Click();
    const abonix::GridRect s = grid.Selection();
    const std::string text = grid.Model().Rows().CopyBlock(s.Left, s.Right, s.Top, s.Bottom);
    const double copy_rows = Seconds(t);
    t = Clock::now();
    grid.N10Click();
    const double copy_clipboard = Seconds(t);
    // Only the lengths are compared, not the bytes.
    if (text.size() != joined.size()) std::printf("copy sizes differ!\n");

    std::printf("100,000 rows\n");
    Report("fill as a search, view attached (vs bare store)", fill, fill_bare);
    Report("sort by surname (column 1, text)", sort_names, sort_names_base);
    Report("sort by telephone (column 5, as numbers)", sort_phones, sort_phones_base);
    Report("restore the found order (number title)", restore);
    Report("copy text (CopyBlock)", copy_rows, copy_base);
    Report("copy to the clipboard (N10Click, with UTF-16)", copy_clipboard, copy_base);
  }

  // --- 1,000,000 rows: fill, memory, sort ---
  {
    const int n = 1000000;
    Rows rows;
    abonix::ResultGrid grid(rows.model);
    grid.resize(760, 500);
    grid.show();
    // Read after the view is shown, so the difference to the next reading is what the rows
    // themselves take.
    const long rss_before = ResidentKb();
    auto t = Clock::now();
    FillAsSearch(grid, rows.ws.SearchSink(), n);
    const double fill = Seconds(t);
    const long rss_grid = ResidentKb();
    t = Clock::now();
    grid.BeginSort(1);
    const double sort_names = Seconds(t);
    t = Clock::now();
    grid.BeginSort(5);
    const double sort_phones = Seconds(t);
    t = Clock::now();
    // Cutting back to a count of two keeps one data row and times releasing the rest.
    rows.ws.SearchSink().SetRowCount(2);
    const double cut = Seconds(t);

    std::printf("1,000,000 rows\n");
    Report("fill as a search, view attached", fill);
    Report("sort by surname", sort_names);
    Report("sort by telephone", sort_phones);
    Report("cut back to one row", cut);
    // Kilobytes divided by 1024 with integer division, so each figure is truncated to whole
    // megabytes.
    std::printf(
        "resident memory: at start %ld MB, grid with 1,000,000 rows %ld MB "
        "(before filling %ld MB)\n",
        rss_start / 1024, rss_grid / 1024, rss_before / 1024);
  }
  return 0;
}
