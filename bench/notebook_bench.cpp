// The notebook with a large section: opening a 200,000-record packed section into the grid's
// rows, saving it unchanged (the same bytes), the copy an autosave takes of its rows, sorting it by
// surname, saving it in both layouts and pasting 200,000 lines; then, in the workspace with the
// section open, pasting 200,000 lines, taking the paste back and doing it again, and deleting
// those rows and taking the delete back, each beside the paste itself. Each other figure
// stands beside a baseline on the same bytes (reading the file whole, std::sort of std::string
// keys, writing the bytes with one write, splitting the lines into strings), so the ratios carry
// over to other machines.
//
//   notebook_bench [FOLDER]     (a fresh folder under /tmp when none is given)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "notebook/note_rows.h"
#include "notebook/notebook.h"
#include "search/search_engine.h"
#include "text/block_buffer.h"
#include "text/cp1251.h"
#include "text/messenger.h"
#include "workspace/window_port.h"
#include "workspace/workspace.h"

#include "notebook_bench_support.h"

namespace {

using namespace abonix;
using namespace abonix::bench;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The steps an autosave copies rows in (2,000 rows each, as the window does): the longest and the
// median, beside the longest of as many copies of the same bytes in as many pieces (what the
// machine's own pauses give any step).
struct Steps {
  double longest = 0, median = 0, baseline_longest = 0;
};
Steps CopySteps(const GridRows& rows, const THeader& header, bool fixed, std::string& image) {
  image.assign(reinterpret_cast<const char*>(header.data()), header.size());
  image.reserve(header.size() + static_cast<std::size_t>(rows.RowCount()) * (fixed ? 128 : 64));
  std::vector<double> times;
  for (int first = 1; first < rows.RowCount(); first += 2000) {
    const auto start = Clock::now();
    const int last = std::min(first + 1999, rows.RowCount() - 1);
    if (fixed && !RowsTooLongForFixed(rows, first, last).empty()) return {};
    AppendSectionRecords(rows, first, last, fixed, image);
    times.push_back(Seconds(start));
  }
  Steps steps;
  std::string copy;
  copy.reserve(image.size());
  const std::size_t piece = image.size() / times.size() + 1;
  for (std::size_t at = 0; at < image.size(); at += piece) {
    const auto start = Clock::now();
    copy.append(image, at, piece);
    steps.baseline_longest = std::max(steps.baseline_longest, Seconds(start));
  }
  std::sort(times.begin(), times.end());
  steps.longest = times.back();
  steps.median = times[times.size() / 2];
  return steps;
}

void ReportSteps(const Steps& steps) {
  std::printf(
      "  steps of 2,000 rows: longest %.1f ms, median %.1f ms (copy in as many pieces: "
      "longest %.1f ms)\n",
      steps.longest * 1000, steps.median * 1000, steps.baseline_longest * 1000);
}

void Report(const char* what, double ours, double baseline) {
  std::printf("%-34s %8.3f s   baseline %8.3f s   ratio %6.1f\n", what, ours, baseline,
              baseline > 0 ? ours / baseline : 0.0);
}

// The window as far as the workspace asks it while a section loads.
class BenchPort : public WindowPort {
 public:
  std::int32_t GridColWidth(int) const override { return 64; }
  void SetGridColWidth(int, std::int32_t) override {}
  std::int32_t GridRowHeight() const override { return 18; }
  void SetGridRowHeight(std::int32_t) override {}
  int VisibleRowCount() const override { return 30; }
  WindowBounds WindowGeometry() const override { return {}; }
  WindowBounds NormalBounds() const override { return {}; }
  WindowState State() const override { return WindowState::kNormal; }
  void SetWindowTop(std::int32_t) override {}
  void SetWindowLeft(std::int32_t) override {}
  void SetWindowHeight(std::int32_t) override {}
  void SetWindowWidth(std::int32_t) override {}
  void SetWindowMaximized(bool) override {}
  void RunCreationSteps() override {}
};

template <class F>
double Timed(F&& f) {
  const auto start = Clock::now();
  f();
  return Seconds(start);
}

// Undo and redo in the workspace, with big.Phn of folder open: each figure beside the paste.
bool UndoFigures(const std::string& folder, const Made& made) {
  QuietMessenger messenger;
  BenchPort port;
  Workspace ws(folder, port, messenger);
  ws.LoadCatalogue();
  ws.N9Click();
  int row = 0;
  for (int r = 1; r < ws.Rows().RowCount(); ++r)
    if (ws.Rows().Cell(2, r) == "big.Phn") row = r;
  if (row == 0 || !ws.ChooseNoteFile(row)) return false;
  const int records = ws.Rows().RowCount() - 1;
  int pasted = 0;
  const double paste = Timed([&] { pasted = ws.SpeedButton17Click(made.clipboard).count; });
  if (pasted != kRecords) return false;
  std::printf("workspace: paste 200,000 lines     %8.3f s   (the figures below beside it)\n",
              paste);
  const auto beside = [paste](const char* what, double seconds) {
    std::printf("  %-32s %8.4f s   ratio to the paste %6.3f\n", what, seconds, seconds / paste);
  };
  bool ok = true;
  beside("undo of the paste", Timed([&] { ok &= ws.Undo(); }));
  ok &= ws.Rows().RowCount() == records + 1;
  beside("redo of the paste", Timed([&] { ok &= ws.Redo(); }));
  ok &= ws.Rows().RowCount() == records + 1 + kRecords;
  beside("delete of the 200,000 rows",
         Timed([&] { ok &= ws.N31Click(records + 1, records + kRecords); }));
  ok &= ws.Rows().RowCount() == records + 1;
  beside("undo of the delete", Timed([&] { ok &= ws.Undo(); }));
  ok &= ws.Rows().RowCount() == records + 1 + kRecords;
  beside("sort by surname (400,000 rows)", Timed([&] { ws.BeginSort(1); }));
  beside("undo of the sort", Timed([&] { ok &= ws.Undo(); }));
  std::printf("  memory the changes keep: %.1f MB\n",
              static_cast<double>(ws.Changes().Bytes()) / (1 << 20));

  // The autosave of the modified section (400,000 rows) as the window runs it: the start and
  // each step of 2,000 rows on the window's thread, the write on a thread of its own.
  ws.SetRecoveryFolder(folder + "recovery/");
  double longest = Timed([&] { ok &= ws.Autosave(); });
  double on_thread = longest;
  bool more = true;
  while (more) {
    const double step = Timed([&] { more = ws.AutosaveStep(2000); });
    longest = std::max(longest, step);
    on_thread += step;
  }
  const double write = Timed([&] { ok &= !ws.WaitForAutosave(); });
  std::printf(
      "  autosave of the section: window's thread %.3f s in all, longest pause %.1f ms; "
      "the write after it %.3f s on its own thread\n",
      on_thread, longest * 1000, write);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (argc > 1) {
    folder = argv[1];
    if (!folder.ends_with('/')) folder += '/';
  } else {
    char pattern[] = "/tmp/notebook_bench.XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    folder = std::string(pattern) + "/";
  }
  const Made made = MakeSection();
  {
    std::ofstream out(folder + "big.Phn", std::ios::binary);
    out << made.file;
  }

  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  GridRows rows;
  RowsSink sink(rows);
  QuietMessenger messenger;
  SearchEngine engine(phone_data, streets, buffer, sink, messenger);
  Notebook notebook(folder, buffer, messenger);

  // Open.
  auto start = Clock::now();
  std::ifstream in(folder + "big.Phn", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const double read_base = Seconds(start);
  start = Clock::now();
  notebook.OpenSection(engine, "big.Phn");
  Report("open 200,000 packed records", Seconds(start), read_base);
  if (rows.RowCount() != kRecords + 1 || whole.size() != made.file.size()) return 1;

  // Saved without an edit, the section keeps its bytes.
  start = Clock::now();
  if (!notebook.SaveNoteFile(rows)) return 1;
  Report("save unchanged in place", Seconds(start), read_base);
  std::printf("  the same bytes after open + save: %s\n",
              ReadAll(folder + "big.Phn") == made.file ? "yes" : "NO");

  // What an autosave does on the window's thread: the rows copied as a notebook file's bytes.
  start = Clock::now();
  const std::string copied = made.file;
  const double copy_base = Seconds(start);
  std::string image;
  start = Clock::now();
  Steps steps = CopySteps(rows, notebook.NoteEdit.Header, false, image);
  Report("autosave copy, records as read", Seconds(start), copy_base);
  ReportSteps(steps);
  if (image != copied) return 1;

  // Sort by surname.
  std::vector<std::string> keys = made.names;
  start = Clock::now();
  std::sort(keys.begin(), keys.end());
  const double sort_base = Seconds(start);
  start = Clock::now();
  rows.SortGridRows(1, 1, rows.RowCount() - 1);
  Report("sort by surname", Seconds(start), sort_base);

  // Save in both layouts.
  start = Clock::now();
  {
    std::FILE* out = std::fopen((folder + "plain.bin").c_str(), "wb");
    std::fwrite(made.file.data(), 1, made.file.size(), out);
    std::fflush(out);
    ::fsync(::fileno(out));
    std::fclose(out);
  }
  const double write_base = Seconds(start);
  for (const int type : {kSavePacked, kSaveFixed}) {
    start = Clock::now();
    const bool saved =
        notebook.SaveNoteFileAs(rows, type == kSavePacked ? "packed" : "fixed", type, true);
    Report(type == kSavePacked ? "save packed" : "save fixed", Seconds(start), write_base);
    if (!saved) return 1;
  }
  {
    // The fixed file, opened and saved without an edit, and the copy an autosave takes of it.
    const std::string fixed_before = ReadAll(folder + "fixed.Phn");
    notebook.OpenSection(engine, "fixed.Phn");
    if (!notebook.SaveNoteFile(rows)) return 1;
    std::printf("  the same bytes after open + save of the fixed file: %s\n",
                ReadAll(folder + "fixed.Phn") == fixed_before ? "yes" : "NO");
    std::string fixed_image;
    start = Clock::now();
    steps = CopySteps(rows, notebook.NoteEdit.Header, true, fixed_image);
    Report("autosave copy, fixed records", Seconds(start), copy_base);
    ReportSteps(steps);
    if (fixed_image != fixed_before) return 1;
  }
  std::printf("  sizes: packed %lld, fixed %lld bytes\n",
              static_cast<long long>(std::filesystem::file_size(folder + "packed.Phn")),
              static_cast<long long>(std::filesystem::file_size(folder + "fixed.Phn")));

  // Paste.
  start = Clock::now();
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < made.clipboard.size();) {
    const std::size_t end = made.clipboard.find("\r\n", pos);
    lines.emplace_back(made.clipboard, pos, end - pos);
    pos = end + 2;
  }
  const double split_base = Seconds(start);
  GridRows pasted;
  start = Clock::now();
  const PasteResult result = PasteRows(pasted, made.clipboard);
  Report("paste 200,000 lines", Seconds(start), split_base);
  if (result.count != kRecords || lines.size() != static_cast<std::size_t>(kRecords)) return 1;
  std::string pasted_image;
  start = Clock::now();
  steps = CopySteps(pasted, notebook.NoteEdit.Header, false, pasted_image);
  Report("autosave copy, 200,000 pasted rows", Seconds(start), copy_base);
  ReportSteps(steps);
  if (pasted_image.size() < made.file.size() / 2) return 1;

  if (!UndoFigures(folder, made)) return 1;

  if (argc <= 1) std::filesystem::remove_all(folder);
  return 0;
}
