// A search in the main window, from Enter to its final status, beside abonix-find writing the
// same rows to /dev/null in the same go (the best of three runs of each): a surname prefix (about
// 100,000 rows of a city of 2,000,000 apartments) scanned by both, then through the side index as
// both use it when it is there, and the whole directory (about 2,000,000 rows). Then, with the
// whole directory in the grid: sorting it by surname and by telephone, the resident memory, and
// what copying every row costs in memory while it is done and after. Last, search as you type: the
// longest time the window's thread takes no events while a surname is typed letter by letter,
// slowly (every letter's search runs) and quickly (each letter stops the search of the one before),
// and while the whole directory is searched and stopped with Esc half way.
//
//   search_window_bench [FOLDER]   (a city of 2,000,000 apartments is written there when empty)
//
// abonix-find is taken from the folder of this program. The side indexes and the program's own
// settings go into FOLDER/cache and FOLDER/config.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "mkcity/city_generator.h"
#include "search/search_engine.h"
#include "search/side_indexes.h"
#include "text/messenger.h"
#include "ui/main_window.h"
#include "ui/search_panel_widget.h"
#include "ui/status_bar.h"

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

template <typename F>
double Seconds(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == field) {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// The peak resident memory counts from here on.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

void Line(const char* what, double window_s, double baseline_s, const char* baseline) {
  std::printf("%-36s %8.3f s   baseline %8.3f s (%s)   ratio %.2f\n", what, window_s, baseline_s,
              baseline, baseline_s > 0 ? window_s / baseline_s : 0.0);
}

void Trigger(abonix::MainWindow& window, const char* name) {
  window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
}

// Enter in the window, then events as they come until the search has shown its end.
double WindowSearch(abonix::Program& program, const QString& surname) {
  abonix::MainWindow& window = program.Form1();
  window.Panel()->Edit(1)->setText(surname);
  return Seconds([&] {
    window.findChild<QPushButton*>(QStringLiteral("Button4"))->click();
    while (program.Work().SearchRunning())
      QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  });
}

double FindSearch(const std::string& find, const std::string& folder, const char* surname,
                  bool index) {
  std::string command = "'" + find + "' --folder '" + folder + "' --max 100000000";
  if (*surname != '\0') command += std::string(" --surname '") + surname + "'";
  if (!index) command += " --no-index";
  command += " >/dev/null";
  return Seconds([&] {
    if (std::system(command.c_str()) != 0) std::printf("abonix-find failed: %s\n", command.c_str());
  });
}

// Events as they come for ms milliseconds.
void RunEvents(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms)
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The longest time the window's thread takes no events while it lives: the longest gap between
// two ticks of a timer that asks to tick every millisecond there.
class PauseProbe {
 public:
  PauseProbe() {
    probe_.setTimerType(Qt::PreciseTimer);
    probe_.setInterval(1);
    QObject::connect(&probe_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, since_tick_.restart()); });
    since_tick_.start();
    probe_.start();
  }
  double LongestSeconds() const { return static_cast<double>(longest_) / 1000; }

 private:
  QTimer probe_;
  QElapsedTimer since_tick_;
  qint64 longest_ = 0;
};

// Events as they come until the running search has ended.
void RunSearchToEnd(abonix::Program& program) {
  while (program.Work().SearchRunning()) RunEvents(10);
}

// The longest pause while text is typed into the empty surname box, a letter every key_ms, and
// until the search of the last letter has ended.
double LongestPauseTyping(abonix::Program& program, const QString& text, int key_ms) {
  QLineEdit* edit = program.Form1().Panel()->Edit(1);
  edit->clear();
  edit->setFocus();
  PauseProbe probe;
  for (const QChar letter : text) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(edit, &key);
    RunEvents(key_ms);
  }
  // The search of the last letter starts after the typing pause.
  RunEvents(300);
  RunSearchToEnd(program);
  if (edit->text() != text)
    std::printf("the surname box holds \"%s\"\n", edit->text().toUtf8().constData());
  return probe.LongestSeconds();
}

// The longest pause from Enter on an empty panel (the whole directory) to the end of the search,
// stopped with Esc after_ms later.
double LongestPauseStopped(abonix::Program& program, int after_ms) {
  program.Form1().Panel()->Edit(1)->clear();
  PauseProbe probe;
  program.Form1().findChild<QPushButton*>(QStringLiteral("Button4"))->click();
  RunEvents(after_ms);
  Trigger(program.Form1(), "N26");
  RunSearchToEnd(program);
  RunEvents(100);
  return probe.LongestSeconds();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string folder = argc > 1 ? argv[1] : "build/bench/search-city";
  if (folder.back() != '/') folder += '/';
  std::filesystem::create_directories(folder);
  folder = std::filesystem::canonical(folder).string() + '/';
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(folder + "cache"));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder + "config"));
  const std::string find =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "abonix-find").string();
  if (!std::filesystem::exists(folder + "Flats.Phn")) {
    abonix::city::CityOptions city;
    city.apartments = 2000000;
    std::printf("writing the city into %s\n", folder.c_str());
    abonix::city::WriteCity(folder, city);
  }

  QuietMessenger messenger;
  abonix::Program program(folder, &messenger);
  abonix::MainWindow& window = program.Form1();
  window.show();
  QApplication::processEvents();
  // Every city, as abonix-find searches them.
  auto* cities = window.Panel()->findChild<QComboBox*>(QStringLiteral("ComboBox8"));
  cities->setCurrentIndex(cities->count() - 1);
  window.Panel()->ComboBox8Change();
  program.Work().SetMaxOutItem(100000000);
  const long rss_start = StatusKiB("VmRSS:");
  long rss_first = 0;  // with the whole directory in the grid after its first search

  struct Case {
    const char* what;
    const char* surname;
    bool index;
  };
  for (const Case& c : {Case{"search \"ба\" scanned, Enter to end", "ба", false},
                        Case{"search \"ба\" by the index, Enter to end", "ба", true},
                        Case{"whole directory, Enter to final status", "", true}}) {
    // As the program does: the side indexes in the user's cache folder (abonix-find builds them
    // there at once on its first run below).
    if (c.index && program.Work().Engine().Indexes == nullptr)
      program.Work().UseSideIndexes(
          abonix::UserCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
    // Turn about, abonix-find first and last, so that a cache warmed by either helps both alike;
    // the best of three of each, as others share the machine.
    double find_s = FindSearch(find, folder, c.surname, c.index);
    double window_s = 1e9;
    for (int k = 0; k < 3; ++k) {
      window_s = std::min(window_s, WindowSearch(program, QString::fromUtf8(c.surname)));
      if (k == 0 && *c.surname == '\0') rss_first = StatusKiB("VmRSS:");
      find_s = std::min(find_s, FindSearch(find, folder, c.surname, c.index));
    }
    std::printf("rows: %d; status \"%s\"\n", program.Work().Engine().FoundCount,
                window.Status()->PanelText(0).toUtf8().constData());
    Line(c.what, window_s, find_s, "abonix-find > /dev/null");
  }
  const int rows = program.Work().Engine().FoundCount;
  const long rss_rows = StatusKiB("VmRSS:");

  // The baselines: the same keys as plain strings, sorted by the standard library.
  const auto sort_column = [&](int column, bool as_number) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) keys.emplace_back(program.Work().Rows().Cell(column, r));
    return Seconds([&] {
      std::sort(keys.begin(), keys.end(), [as_number](const std::string& a, const std::string& b) {
        return as_number && a.size() != b.size() ? a.size() < b.size() : a < b;
      });
    });
  };
  const double surnames_s = sort_column(1, false);
  const double phones_s = sort_column(5, true);
  Line("sort by surname", Seconds([&] { Trigger(window, "N21"); }), surnames_s,
       "std::sort of the surnames");
  Line("sort by telephone (as numbers)", Seconds([&] { Trigger(window, "N25"); }), phones_s,
       "std::sort of the telephones");
  Line("back to the found order", Seconds([&] { program.Work().BeginSort(0); }), surnames_s,
       "std::sort of the surnames");

  Trigger(window, "N13");
  const long peak_before_copy = StatusKiB("VmHWM:");
  ResetPeak();
  const long before_copy = StatusKiB("VmRSS:");
  const double copy_s = Seconds([&] { Trigger(window, "N10"); });
  const long peak_copy = StatusKiB("VmHWM:");
  QApplication::processEvents();
  const long after_copy = StatusKiB("VmRSS:");
  std::printf("copy all %d rows: %.3f s, clipboard %lld characters\n", rows, copy_s,
              static_cast<long long>(QGuiApplication::clipboard()->text().size()));
  std::printf(
      "resident memory: %.1f MB at start, %.1f MB with %d rows (%.1f MB after three searches)\n",
      rss_start / 1024.0, rss_first / 1024.0, rows, rss_rows / 1024.0);
  std::printf("peak resident memory before copying (searches and sorts): %.1f MB\n",
              peak_before_copy / 1024.0);
  std::printf("copying: %.1f MB before, peak %.1f MB while copying, %.1f MB after\n",
              before_copy / 1024.0, peak_copy / 1024.0, after_copy / 1024.0);

  // Typing into the panel while the grid holds the whole directory, then with the rows of the
  // slow typing in it.
  abonix::Preferences typing = program.Work().GetPreferences();
  typing.SearchAsYouType = true;
  program.Work().SetPreferences(typing);
  const QString surname = QStringLiteral("Кузнецов");
  std::printf("typing \"%s\", a letter every 250 ms: longest pause of the window %.3f s\n",
              surname.toUtf8().constData(), LongestPauseTyping(program, surname, 250));
  std::printf("typing \"%s\", a letter every 90 ms: longest pause of the window %.3f s\n",
              surname.toUtf8().constData(), LongestPauseTyping(program, surname, 90));
  std::printf("whole directory, Esc after 150 ms: longest pause of the window %.3f s\n",
              LongestPauseStopped(program, 150));
  // Kept in the program's settings file: the next run starts as the first did.
  typing.SearchAsYouType = false;
  program.Work().SetPreferences(typing);
  return 0;
}
