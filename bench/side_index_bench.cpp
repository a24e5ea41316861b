// The surname index of a home telephone database against the scan, in one run: searches by the
// beginning of a surname through the index and by a scan of the same file, the time to build the
// index beside one scan, the index's size beside the database's, and the memory a search through
// it adds; and what a search that finds nothing costs when it then looks for what was meant
// (the similar readings, one typo) beside the plain search. Core only.
// Run by hand: bin/side_index_bench [RECORDS] (default 6,000,000 format-2 records, written to a
// temporary folder first).

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "mkcity/city_generator.h"
#include "search/result_sink.h"
#include "search/search_engine.h"
#include "search/side_index.h"
#include "search/side_indexes.h"
#include "text/block_buffer.h"
#include "text/cp1251.h"
#include "text/messenger.h"

using namespace abonix;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Rows formatted as the grid would get them, and dropped.
class DropSink : public ResultSink {
 public:
  int VisibleRowCount() const override { return 40; }
  void SetRowCount(int rows) override { rows_ = rows; }
  int RowCount() const override { return rows_; }
  void SetRow(int, const ResultRow&) override {}
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

 private:
  int rows_ = 1;
};

long RssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Resident kilobytes of the mappings of files whose names end in suffix.
long MappedKb(const std::string& suffix) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool in = false;
  long kb = 0;
  while (std::getline(smaps, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find(' ') < line.find(':'))
      in = line.size() >= suffix.size() &&
           line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
    else if (in && line.rfind("Rss:", 0) == 0)
      kb += std::atol(line.c_str() + 4);
  }
  return kb;
}

struct Engine {
  Engine(const std::string& folder, SideIndexes* indexes) : folder_(folder) {
    phone_data.InitFormats();
    phone_data.LoadCatalogue(folder, messenger);
    streets.LoadStreetsFromFolder(folder, messenger);
    streets.StreetsDosToWin();
    engine.Indexes = indexes;
  }
  // Median time of runs searches, in ms; the rows found and whether the index was read.
  double Time(const SearchPanel& panel, int max, int runs, int& found, bool& indexed) {
    std::vector<double> t;
    engine.MaxOutItem = max;
    for (int i = 0; i < runs; ++i) {
      const auto start = Clock::now();
      engine.Search(panel, folder_);
      t.push_back(Ms(start));
    }
    found = engine.FoundCount;
    indexed = engine.IndexedReads > 0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  }

  std::string folder_;
  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  DropSink sink;
  SilentMessenger messenger;
  SearchEngine engine{phone_data, streets, buffer, sink, messenger};
};

SearchPanel Surname(const char* utf8, int mode = kModePrefix) {
  SearchPanel p;
  p.Edit[kFieldSurname] = Utf8ToCp1251(utf8).bytes;
  p.ComboBox[kFieldSurname] = mode;
  return p;
}

// The same records in a random order, each carrying its surname: a database no longer grouped
// by surname, the index's worst case.
void WriteShuffled(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> records;
  std::string remembered;
  for (std::size_t at = 256; at + 11 <= file.size();) {
    const auto control = static_cast<std::uint8_t>(file[at]) & 0x7Fu;
    const std::size_t carried = control >= 1 && control <= 30 ? control : 0;
    if (at + 11 + carried > file.size()) break;
    if (carried > 0) remembered = file.substr(at + 11, carried);
    std::string surname = remembered;
    if (control == 31) surname.push_back(static_cast<char>(128));
    if (surname.empty() || surname.size() > 30) surname = remembered.substr(0, 30);
    std::string r = file.substr(at, 11);
    r[0] = static_cast<char>(surname.size());
    records.push_back(r + surname);
    at += 11 + carried;
  }
  std::uint64_t state = 12345;
  for (std::size_t i = records.size(); i > 1; --i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    std::swap(records[i - 1], records[(state >> 33) % i]);
  }
  std::ofstream out(to, std::ios::binary);
  out.write(file.data(), 256);
  for (const std::string& r : records) out.write(r.data(), static_cast<std::streamsize>(r.size()));
}

// Median ms of runs searches of panel that find nothing, each followed by the search for what
// was meant; the rows of the offer.
double TimeWithRetry(Engine& e, const SearchPanel& panel, int runs, int& offered) {
  std::vector<double> t;
  e.engine.MaxOutItem = 1001;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    e.engine.Search(panel, e.folder_);
    const std::optional<SimilarOffer> offer = e.engine.FindSimilar(panel, e.folder_);
    t.push_back(Ms(start));
    offered = offer ? offer->Count : 0;
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// A search that finds nothing and then finds rows through a retry, beside the same search
// without the retry, scanning and through the index.
void MeasureRetries(Engine& scan, Engine& through) {
  // The other layout; transliterated, after the other layout found nothing; one typo.
  const char* const cases[] = {"Bdfyjd", "Ivanov", "Ивонов"};
  std::printf("%-10s %-8s %14s %12s %8s %10s\n", "typed", "engine", "not found ms", "retry ms",
              "ratio", "offered");
  for (const char* typed : cases)
    for (Engine* e : {&scan, &through}) {
      int found = 0, offered = 0;
      bool indexed = false;
      const double plain = e->Time(Surname(typed), 1001, 5, found, indexed);
      const double retry = TimeWithRetry(*e, Surname(typed), 5, offered);
      std::printf("%-10s %-8s %14.2f %12.2f %8.2f %10d\n", typed, e == &scan ? "scan" : "index",
                  plain, retry, retry / plain, offered);
    }
}

}  // namespace

// Everything measured on the database db of folder, with its index in cache.
void Measure(const std::string& folder, const std::string& db, const std::string& cache) {
  const auto db_bytes = std::filesystem::file_size(db);
  std::printf("database: %.1f MB\n", db_bytes / 1e6);
  std::filesystem::create_directories(cache);
  SideIndexes indexes(cache, SideIndexes::Building::kInBackground);
  Engine scan(folder, nullptr);
  int found = 0;
  bool indexed = false;
  // A search that tests every record and finds none: one whole scan, what the build is
  // measured by.
  const double one_scan = scan.Time(Surname("ЯЯЯ"), 1001, 5, found, indexed);

  std::vector<double> builds;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    BuildSideIndex(db, indexes.IndexPathOf(db));
    builds.push_back(Ms(start));
  }
  std::sort(builds.begin(), builds.end());
  const auto index_bytes = std::filesystem::file_size(indexes.IndexPathOf(db));
  std::printf("one scan: %.1f ms; index built in %.1f ms (%.2f scans)\n", one_scan, builds[1],
              builds[1] / one_scan);
  {
    const auto opened = SideIndex::Open(indexes.IndexPathOf(db), std::filesystem::canonical(db));
    std::printf("index: %.3f MB, %.4f of the database; %u surnames\n", index_bytes / 1e6,
                static_cast<double>(index_bytes) / static_cast<double>(db_bytes),
                opened ? opened->key_count() : 0u);
  }

  Engine through(folder, &indexes);
  const long rss_before = RssKb();
  auto start = Clock::now();
  through.Time(Surname("я"), 1001, 1, found, indexed);  // opens and checks the index
  std::printf("first search through the index (opens and checks it): %.2f ms\n", Ms(start));

  struct Case {
    const char* surname;
    int mode;
    int max;
  } cases[] = {
      {"иванов", kModePrefix, 1001},      {"иванова", kModeEqual, 1001},
      {"кузнецова л", kModePrefix, 1001}, {"ба", kModePrefix, 1001},
      {"ба", kModePrefix, INT_MAX},       {"с", kModePrefix, 1001},
      {"с", kModePrefix, INT_MAX},        {"ив:иш", kModeRange, INT_MAX},
  };
  std::printf("%-14s %-6s %8s %8s %10s %10s %8s\n", "surname", "mode", "cap", "rows", "scan ms",
              "index ms", "ratio");
  for (const Case& c : cases) {
    int scan_found = 0, index_found = 0;
    bool scan_indexed = false;
    const double s = scan.Time(Surname(c.surname, c.mode), c.max, 5, scan_found, scan_indexed);
    const double x = through.Time(Surname(c.surname, c.mode), c.max, 9, index_found, indexed);
    std::printf("%-14s %-6d %8s %8d %10.2f %10.3f %8.1f%s\n", c.surname, c.mode,
                c.max == INT_MAX ? "none" : "1001", index_found, s, x, s / x,
                !indexed ? "  (scanned)" : (index_found != scan_found ? "  ROWS DIFFER" : ""));
  }
  const long rss_after = RssKb();
  std::printf(
      "memory added by searching through the index: %.3f MB, of which the index mapped %.3f MB "
      "(index %.3f MB)\n",
      (rss_after - rss_before) / 1e3, MappedKb(".sidx") / 1e3, index_bytes / 1e6);
  MeasureRetries(scan, through);
}

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const long records = argc > 1 ? std::atol(argv[1]) : 6'000'000;
  char pattern[] = "/tmp/side_index_bench.XXXXXX";
  const std::string root = ::mkdtemp(pattern);
  const std::string folder = root + "/city/", cache = root + "/cache/";
  city::CityOptions options;
  options.apartments = records;
  options.apartments_win = options.organizations = options.pagers = 0;
  options.notebook_records = 0;
  const city::CityReport report = city::WriteCity(folder, options);
  const std::string db = report.databases.at(0).path;
  std::printf("%ld format-2 records, in the generator's order (grouped by surname)\n", records);
  Measure(folder, db, cache);

  const std::string shuffled = root + "/shuffled/";
  std::filesystem::create_directories(shuffled);
  std::filesystem::copy_file(folder + "Street", shuffled + "Street");
  WriteShuffled(db, shuffled + "Flats.Phn");
  std::printf("\nthe same records in a random order, each carrying its surname\n");
  Measure(shuffled, shuffled + "Flats.Phn", root + "/cache2/");

  std::filesystem::remove_all(root);
  return 0;
}
