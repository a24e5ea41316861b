// abonix-find: the program's search from the command line, for scripts and terminals. Same
// engine, same rules and the same rows as the result grid, written to stdout as UTF-8 lines of
// TAB-separated cells.
//
// Exit status: 0 rows found (also when the row cap stopped the search), 1 none found, 2 bad
// arguments, 3 an input/output error (or any other failure: no stack trace is ever shown).

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_folder.h"
#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "search/result_sink.h"
#include "search/search_engine.h"
#include "text/block_buffer.h"
#include "text/cp1251.h"
#include "text/io_error.h"
#include "text/messenger.h"

namespace abonix {
namespace {

constexpr int kExitFound = 0;
constexpr int kExitNotFound = 1;
constexpr int kExitUsage = 2;
constexpr int kExitError = 3;

constexpr const char* kUsage =
    "usage: abonix-find [--folder DIR] [--surname T] [--surname-mode M] [--surname2 T]\n"
    "                   [--surname2-mode M] [--street T] [--street-mode M] [--house T]\n"
    "                   [--house-mode H] [--apartment T] [--apartment-mode A] [--phone T]\n"
    "                   [--phone-mode M] [--type T]... [--keyword T]... [--city CODE] [--max N]\n"
    "                   [--no-notebook] [--no-home] [--no-pagers] [--no-organizations]\n"
    "                   [--no-auto-mask] [--no-auto-range] [--stats] [--count]\n"
    "M: prefix | substring | equal | mask | ge | le | range\n"
    "H: exact | house | building          A: equal | ge | le | range\n";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes all of data to the descriptor; a failure raises IoError.
void WriteAll(int fd, const char* data, std::size_t n, const char* what) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      throw IoError(what, errno);
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
}

void WriteStderr(std::string_view text) {
  try {
    WriteAll(STDERR_FILENO, text.data(), text.size(), "standard error");
  } catch (const IoError&) {
    // Nowhere left to tell it.
  }
}

// Standard output through one large buffer.
class Output {
 public:
  static constexpr std::size_t kSize = 1 << 20;
  Output() : buffer_(new char[kSize]) {}
  ~Output() = default;

  void Append(const char* data, std::size_t n) {
    if (used_ + n > kSize) Flush();
    if (n > kSize) {
      WriteAll(STDOUT_FILENO, data, n, "standard output");
      return;
    }
    std::memcpy(buffer_.get() + used_, data, n);
    used_ += n;
  }
  void Append(std::string_view s) { Append(s.data(), s.size()); }
  void Flush() {
    WriteAll(STDOUT_FILENO, buffer_.get(), used_, "standard output");
    used_ = 0;
  }

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// Writes each row as the search sets it: its eight cells ("№" first) in UTF-8, TAB between them,
// LF after. Rows come in grid order (an organization row before its line rows), so they can go
// out at once. No screen: 0 visible rows.
class RowPrinter : public ResultSink {
 public:
  explicit RowPrinter(Output& out) : out_(out) {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      utf8_[static_cast<std::size_t>(b)] = Cp1251ToUtf8(std::string_view(&c, 1));
    }
  }

  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int) override {}
  void SetRow(int, const ResultRow& cells) override {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c != 0) line_.push_back('\t');
      const Text255& cell = cells[c];
      for (std::size_t i = 0; i < cell.size(); ++i) line_ += utf8_[cell[i]];
    }
    line_.push_back('\n');
    out_.Append(line_);
    line_.clear();
  }
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

 private:
  Output& out_;
  std::array<std::string, 256> utf8_;
  std::string line_;
};

// --count: rows are counted, never formatted.
class RowCounter : public ResultSink {
 public:
  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int) override {}
  void SetRow(int, const ResultRow&) override {}
  bool WantsRows() const override { return false; }
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}
};

// Messages and log lines go to stderr, one line each (a CR inside a message breaks the line).
class StderrMessenger : public Messenger {
 public:
  int ShowMessage(const std::string& text, const std::string&, MessageKind, unsigned) override {
    std::string line = text;
    for (char& c : line)
      if (c == '\r') c = '\n';
    WriteStderr(line + "\n");
    return kResultOk;
  }
  void Log(const std::string& line) override { WriteStderr(line + "\n"); }
};

struct Options {
  std::string folder;
  bool folder_given = false;
  SearchPanel panel;
  std::int32_t max = 1001;
  bool no_notebook = false, no_home = false, no_pagers = false, no_organizations = false;
  bool stats = false, count = false;
  int types = 0, keywords = 0;
};

Text255 ToCp1251(const std::string& option, const std::string& utf8) {
  Utf8ToCp1251Result r = Utf8ToCp1251(utf8);
  if (!r.complete)
    throw UsageError(option + ": the text holds a character that Windows-1251 cannot hold");
  return Text255(r.bytes);  // cut to 255 bytes, as the panel's boxes are
}

int ModeOf(const std::string& option, const std::string& name,
           std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    if (name == n) return i;
    ++i;
  }
  throw UsageError(option + ": unknown mode '" + name + "'");
}

std::int32_t MaxOf(const std::string& value) {
  if (value.empty() || value.size() > 10) throw UsageError("--max: not a number: '" + value + "'");
  std::int64_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') throw UsageError("--max: not a number: '" + value + "'");
    n = n * 10 + (c - '0');
  }
  if (n > INT32_MAX) throw UsageError("--max: too large: '" + value + "'");
  return static_cast<std::int32_t>(n);
}

Options Parse(int argc, char** argv) {
  static const std::initializer_list<const char*> kTextModes = {
      "prefix", "substring", "equal", "mask", "ge", "le", "range"};
  static const std::initializer_list<const char*> kHouseModes = {"exact", "house", "building"};
  static const std::initializer_list<const char*> kApartmentModes = {"equal", "ge", "le", "range"};
  enum { kSurname = 0, kStreet = 1, kHouse = 2, kApartment = 3, kPhone = 4, kSurname2 = 5 };

  Options o;
  o.panel.ExtendedSearch = true;  // the second surname is always in use
  o.panel.CityCode.clear();       // every city
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0)
      throw UsageError("unexpected argument '" + arg + "'");
    std::string value;
    bool has_value = false;
    const std::size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      has_value = true;
    }
    auto take = [&]() -> const std::string& {
      if (!has_value) {
        if (i + 1 >= argc) throw UsageError(arg + ": a value is missing");
        value = argv[++i];
        has_value = true;
      }
      return value;
    };
    auto flag = [&](bool& target) {
      if (has_value) throw UsageError(arg + " takes no value");
      target = true;
    };

    if (arg == "--folder") {
      o.folder = take();
      o.folder_given = true;
    } else if (arg == "--surname") {
      o.panel.Edit[kSurname] = ToCp1251(arg, take());
    } else if (arg == "--surname-mode") {
      o.panel.ComboBox[kSurname] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--surname2") {
      o.panel.Edit[kSurname2] = ToCp1251(arg, take());
    } else if (arg == "--surname2-mode") {
      o.panel.ComboBox[kSurname2] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--street") {
      o.panel.Edit[kStreet] = ToCp1251(arg, take());
    } else if (arg == "--street-mode") {
      o.panel.ComboBox[kStreet] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--house") {
      o.panel.Edit[kHouse] = ToCp1251(arg, take());
    } else if (arg == "--house-mode") {
      o.panel.ComboBox[kHouse] = ModeOf(arg, take(), kHouseModes);
    } else if (arg == "--apartment") {
      o.panel.Edit[kApartment] = ToCp1251(arg, take());
    } else if (arg == "--apartment-mode") {
      o.panel.ComboBox[kApartment] = ModeOf(arg, take(), kApartmentModes);
    } else if (arg == "--phone") {
      o.panel.Edit[kPhone] = ToCp1251(arg, take());
    } else if (arg == "--phone-mode") {
      o.panel.ComboBox[kPhone] = ModeOf(arg, take(), kTextModes);
    } else if (arg == "--type") {
      if (o.types == 2) throw UsageError("--type: at most 2 organization types");
      o.panel.MaskEdit[static_cast<std::size_t>(o.types++)] = ToCp1251(arg, take());
    } else if (arg == "--keyword") {
      if (o.keywords == 6) throw UsageError("--keyword: at most 6 key words");
      o.panel.MaskEdit[static_cast<std::size_t>(2 + o.keywords++)] = ToCp1251(arg, take());
    } else if (arg == "--city") {
      o.panel.CityCode = ToCp1251(arg, take());
    } else if (arg == "--max") {
      o.max = MaxOf(take());
    } else if (arg == "--no-notebook") {
      flag(o.no_notebook);
    } else if (arg == "--no-home") {
      flag(o.no_home);
    } else if (arg == "--no-pagers") {
      flag(o.no_pagers);
    } else if (arg == "--no-organizations") {
      flag(o.no_organizations);
    } else if (arg == "--no-auto-mask") {
      bool off = false;
      flag(off);
      o.panel.Mask63 = false;
    } else if (arg == "--no-auto-range") {
      bool off = false;
      flag(off);
      o.panel.Mask58 = false;
    } else if (arg == "--stats") {
      flag(o.stats);
    } else if (arg == "--count") {
      flag(o.count);
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  return o;
}

// The statistics window's table: one row per database and the totals, TAB-separated.
std::string StatisticsTable(const TPhoneData& data) {
  auto speed = [](std::int64_t size, std::int64_t ms) {
    return ms != 0 ? std::to_string(size / ms) + " КБайт/с" : std::string("-");
  };
  std::string out =
      "Имя файла\tФормат\tКод города\tРазмер\tКол-во абонентов\tВремя обработки\tСкорость\n";
  std::int64_t files = 0, size = 0, records = 0, time = 0;
  for (const TDatabase& db : data.Databases) {
    out += db.FileName + "\t" + FormatNameUtf8(db.Format) + "\t" +
           Cp1251ToUtf8(db.CityCode.view()) + "\t" + std::to_string(db.FileSize) + " байт\t" +
           std::to_string(db.RecordCount) + "\t" + std::to_string(db.ScanTime) + " мс\t" +
           speed(db.FileSize, db.ScanTime) + "\n";
    ++files;
    size += db.FileSize;
    records += db.RecordCount;
    time += db.ScanTime;
  }
  out += "Всего\t" + std::to_string(files) + " файл(ов)\t\t" + std::to_string(size) + " байт\t" +
         std::to_string(records) + "\t" + std::to_string(time) + " мс\t" + speed(size, time) + "\n";
  return out;
}

int Run(int argc, char** argv) {
  Options o;
  try {
    o = Parse(argc, argv);
  } catch (const UsageError& e) {
    WriteStderr(std::string("abonix-find: ") + e.what() + "\n" + kUsage);
    return kExitUsage;
  }
  std::string folder = o.folder_given ? o.folder : ProgramFolder();
  if (folder.empty()) folder = "./";
  if (folder.back() != '/') folder.push_back('/');
  // A folder that cannot be read is an input/output error, not an empty catalogue.
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) throw IoError(folder, errno);
  if (!S_ISDIR(st.st_mode)) throw IoError(folder, ENOTDIR);

  StderrMessenger messenger;
  TPhoneData phone_data;
  phone_data.InitFormats();
  if (o.no_notebook)
    phone_data.FormatEnabled[kFormatNotebook] = phone_data.FormatEnabled[kFormatNotebookPacked] = 0;
  if (o.no_home)
    phone_data.FormatEnabled[kFormatApartments] = phone_data.FormatEnabled[kFormatApartmentsWin] =
        0;
  if (o.no_pagers) phone_data.FormatEnabled[kFormatPagers] = 0;
  if (o.no_organizations) phone_data.FormatEnabled[kFormatOrganizations] = 0;
  phone_data.LoadCatalogue(folder, messenger);
  TStreetTable streets;
  streets.LoadStreetsFromFolder(folder, messenger);
  streets.StreetsDosToWin();

  Output out;
  RowPrinter printer(out);
  RowCounter counter;
  ResultSink& sink = o.count ? static_cast<ResultSink&>(counter) : printer;
  BlockBuffer buffer;
  SearchEngine engine(phone_data, streets, buffer, sink, messenger);
  // --count counts every row the search would show, with no cap.
  engine.MaxOutItem = o.count ? INT32_MAX : o.max;
  engine.Search(o.panel, folder);

  if (o.count) out.Append(std::to_string(engine.FoundCount) + "\n");
  out.Flush();
  if (o.stats) WriteStderr(StatisticsTable(phone_data));
  return engine.FoundCount > 0 ? kExitFound : kExitNotFound;
}

}  // namespace
}  // namespace abonix

int main(int argc, char** argv) {
  try {
    return abonix::Run(argc, argv);
  } catch (const abonix::IoError& e) {
    abonix::WriteStderr(std::string("abonix-find: ") + e.what() + "\n");
  } catch (const std::exception& e) {
    abonix::WriteStderr(std::string("abonix-find: ") + e.what() + "\n");
  } catch (...) {
    abonix::WriteStderr("abonix-find: unexpected failure\n");
  }
  return abonix::kExitError;
}
