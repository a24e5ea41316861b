// The main window under load: a search that fills the grid with 100,000 rows, sorting them by
// surname and by telephone, copying them all, and the memory of a grid of 1,000,000 rows. Each
// figure is put beside a baseline run in the same go, so that the ratio survives a noisy machine.
//
//   window_bench [FOLDER]   (a city of 1,000,000 apartments is written there when it is empty)

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "mkcity/city_generator.h"
#include "search/search_engine.h"
#include "text/messenger.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

class QuietMessenger : public abonix::Messenger {
 public:
  abonix::MessageResult ShowMessage(const std::string&, const std::string&, abonix::MessageKind,
                                    unsigned) override {
    return abonix::kResultOk;
  }
  void Log(const std::string&) override {}
};

// Rows kept as plainly as a program without a grid would keep them: the baseline.
using PlainRow = std::array<std::string, 8>;
class VectorSink : public abonix::ResultSink {
 public:
  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int rows) override { rows_.resize(static_cast<std::size_t>(rows)); }
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  void SetRow(int row, const abonix::ResultRow& cells) override {
    PlainRow& plain = rows_[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < cells.size(); ++c) plain[c].assign(cells[c].view());
  }
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}
  std::vector<PlainRow> rows_;
};

template <typename F>
double Seconds(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

void Line(const char* what, double window_s, double baseline_s, const char* baseline) {
  std::printf("%-34s %8.3f s   baseline %8.3f s (%s)   ratio %.2f\n", what, window_s, baseline_s,
              baseline, baseline_s > 0 ? window_s / baseline_s : 0.0);
}

}  // namespace

// A search from the window, with events let through until it has shown its end.
void SearchInWindow(abonix::Program& program) {
  program.Form1().findChild<QAction*>(QStringLiteral("Button1"))->trigger();
  while (program.Work().SearchRunning())
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A menu command, as the user gives it.
void Trigger(abonix::MainWindow& window, const char* name) {
  window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
}

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string folder = argc > 1 ? argv[1] : "build/bench/window-city";
  if (folder.back() != '/') folder += '/';
  if (!std::filesystem::exists(folder + "Flats.Phn")) {
    abonix::city::CityOptions city;
    city.apartments = 1000000;
    city.apartments_win = 0;
    city.organizations = 0;
    city.pagers = 0;
    city.notebook_records = 0;
    std::printf("writing the city into %s\n", folder.c_str());
    abonix::city::WriteCity(folder, city);
  }

  QuietMessenger messenger;
  abonix::Program program(folder, &messenger);
  abonix::MainWindow& window = program.Form1();
  window.show();
  QApplication::processEvents();
  const long rss_start = ResidentKiB();

  // Every record matches an empty panel: the cap decides how many rows the grid gets.
  constexpr int kRows = 100000;
  program.Work().SetMaxOutItem(kRows);
  const double search_s = Seconds([&] { SearchInWindow(program); });
  VectorSink plain;
  abonix::SearchEngine core(program.Data().PhoneData, program.Data().StreetTable,
                            program.Data().Buffer, plain, messenger);
  core.MaxOutItem = kRows;
  const double core_s = Seconds([&] { core.Search(abonix::SearchPanel{}, folder); });
  std::printf("rows in the grid: %d (the core alone: %d)\n", program.Work().Engine().FoundCount,
              core.FoundCount);
  Line("search filling 100,000 rows", search_s, core_s, "the core into a vector");

  std::vector<std::string> keys;
  for (const PlainRow& row : plain.rows_) keys.push_back(row[1]);
  const double sort_keys_s = Seconds([&] { std::sort(keys.begin(), keys.end()); });
  Line("sort by surname", Seconds([&] { Trigger(window, "N21"); }), sort_keys_s,
       "std::sort of the surnames");
  keys.clear();
  for (const PlainRow& row : plain.rows_) keys.push_back(row[5]);
  const double sort_phones_s = Seconds([&] {
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
  });
  Line("sort by telephone (as numbers)", Seconds([&] { Trigger(window, "N25"); }), sort_phones_s,
       "std::sort of the telephones");

  std::string text;
  const double join_s = Seconds([&] {
    for (const PlainRow& row : plain.rows_) {
      for (std::size_t c = 1; c < 8; ++c) {
        text.append(row[c]);
        text.push_back(c < 7 ? '\t' : '\r');
      }
      text.push_back('\n');
    }
  });
  Trigger(window, "N13");
  Line("copy all rows", Seconds([&] { Trigger(window, "N10"); }), join_s, "joining the cells");
  std::printf("clipboard: %lld characters\n",
              static_cast<long long>(QGuiApplication::clipboard()->text().size()));

  // Only the grid should hold rows while its memory is measured.
  std::vector<PlainRow>().swap(plain.rows_);
  std::vector<std::string>().swap(keys);
  std::string().swap(text);
  QGuiApplication::clipboard()->clear();

  constexpr int kMillion = 1000000;
  program.Work().SetMaxOutItem(kMillion + 1);
  const double million_s = Seconds([&] { SearchInWindow(program); });
  QApplication::processEvents();
  const long rss_million = ResidentKiB();
  std::printf("search filling %d rows: %.3f s\n", program.Work().Engine().FoundCount, million_s);
  std::printf("resident memory: %.1f MB at start, %.1f MB with 1,000,000 rows\n",
              rss_start / 1024.0, rss_million / 1024.0);
  return 0;
}
