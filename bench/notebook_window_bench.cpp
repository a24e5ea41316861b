// Notebook mode of the main window with a 200,000-record packed section: opening it from the
// section list, sorting it by surname, saving it in both layouts and pasting 200,000 lines. The
// baseline of each figure is the same work done by the core on plain rows, without the window,
// in the same go: the ratio is what the window adds.
//
//   notebook_window_bench [FOLDER]   (a fresh folder under /tmp when none is given)

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/program.h"
#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "notebook/notebook.h"
#include "search/search_engine.h"
#include "text/block_buffer.h"
#include "text/messenger.h"
#include "ui/dialog_commands.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"

#include "notebook_bench_support.h"

namespace {

using namespace abonix;
using namespace abonix::bench;
using Clock = std::chrono::steady_clock;

// Unlike the other benches, this Seconds takes the work itself as a callable and returns how long
// calling it took.
template <class F>
double Seconds(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ratio is window time over core time, printed as 0 when the core figure is zero.
void Line(const char* what, double window_s, double core_s) {
  std::printf("%-30s window %7.3f s   core %7.3f s   ratio %5.2f\n", what, window_s, core_s,
              core_s > 0 ? window_s / core_s : 0.0);
}

// std::filesystem::file_size throws when the file is missing, so a save that wrote nothing ends
// the run here.
int FileSize(const std::string& path) {
  return static_cast<int>(std::filesystem::file_size(path));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string folder;
  if (argc > 1) {
    folder = argv[1];
    if (!folder.ends_with('/')) folder += '/';
  } else {
    char pattern[] = "/tmp/notebook_window_bench.XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    folder = std::string(pattern) + "/";
  }
  const Made made = MakeSection();
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before either route opens it.
  std::ofstream(folder + "big.Phn", std::ios::binary) << made.file;

  QuietMessenger messenger;
  // The core alone, on the same bytes.
  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  GridRows rows;
  RowsSink sink(rows);
  SearchEngine engine(phone_data, streets, buffer, sink, messenger);
  Notebook notebook(folder, buffer, messenger);
  // The core figures are taken first, in the same folder; the core saves use their own names, so
  // the window's files do not overwrite them.
  const double open_core = Seconds([&] { notebook.OpenSection(engine, "big.Phn"); });
  const double sort_core = Seconds([&] { rows.SortGridRows(1, 1, rows.RowCount() - 1); });
  const double packed_core =
      Seconds([&] { notebook.SaveNoteFileAs(rows, "core-packed", kSavePacked, true); });
  const double fixed_core =
      Seconds([&] { notebook.SaveNoteFileAs(rows, "core-fixed", kSaveFixed, true); });
  GridRows pasted;
  // The paste goes into its own rows, leaving the opened section untouched.
  const double paste_core = Seconds([&] { PasteRows(pasted, made.clipboard); });

  // The window.
  Program program(folder, &messenger);
  MainWindow& window = program.Form1();
  window.show();
  // Lets the window finish showing before any action is triggered.
  QApplication::processEvents();
  window.findChild<QAction*>(QStringLiteral("N9"))->trigger();
  const GridModel& model = window.Grid()->Model();
  int row = 1;
  // Finds the row whose column 2 reads big.Phn; if none does, row ends at the row count and the
  // check after the open fails the run.
  while (row < model.RowCount() && FromCp1251(model.Cell(2, row)) != QStringLiteral("big.Phn"))
    ++row;
  const double open_window = Seconds([&] {
    // Emitting the signal runs the connected slots as a double click on that row would, and
    // processEvents keeps the work it queues inside the timing.
    Q_EMIT window.Grid()->cellDoubleClicked(0, row);
    QApplication::processEvents();
  });
  // Stops the run when the window shows a different number of records than the section holds, so
  // no figure rests on the wrong rows.
  if (model.RowCount() != kRecords + 1) {
    std::fprintf(stderr, "the section shows %d rows\n", model.RowCount() - 1);
    return 1;
  }
  const double sort_window = Seconds([&] {
    window.findChild<QAction*>(QStringLiteral("N21"))->trigger();
    QApplication::processEvents();
  });
  const double packed_window =
      Seconds([&] { window.Dialogs()->SaveGridAs("window-packed", kSavePacked); });
  const double fixed_window =
      Seconds([&] { window.Dialogs()->SaveGridAs("window-fixed", kSaveFixed); });
  // The clipboard is set, as text converted from CP1251, and N29 triggered before the timing; only
  // N64 and the events it queues are timed.
  QGuiApplication::clipboard()->setText(FromCp1251(made.clipboard));
  window.findChild<QAction*>(QStringLiteral("N29"))->trigger();
  const double paste_window = Seconds([&] {
    window.findChild<QAction*>(QStringLiteral("N64"))->trigger();
    QApplication::processEvents();
  });

  Line("open 200,000 packed records", open_window, open_core);
  Line("sort by surname", sort_window, sort_core);
  Line("save packed", packed_window, packed_core);
  Line("save fixed", fixed_window, fixed_core);
  Line("paste 200,000 lines", paste_window, paste_core);
  std::printf("sizes: packed %d / %d, fixed %d / %d bytes (window / core)\n",
              FileSize(folder + "window-packed.Phn"), FileSize(folder + "core-packed.Phn"),
              FileSize(folder + "window-fixed.Phn"), FileSize(folder + "core-fixed.Phn"));
  // Rows after pasting: the model's count minus row 0.
  std::printf("rows after pasting: %d\n", model.RowCount() - 1);
  if (argc <= 1) std::filesystem::remove_all(folder);
  return 0;
}
