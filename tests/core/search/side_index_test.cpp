// The side index against the scan: a search through an index gives the rows, their order, the
// counts and the messages a scan of the same file gives. Random searches over generated cities
// whose records lie across the 256 KB blocks, and over the same files cut short and overwritten;
// an index is never used for another state of its database, and a damaged or foreign index file
// is built again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "mkcity/city_generator.h"
#include "search/engine_harness.h"
#include "search/side_index.h"
#include "search/side_indexes.h"
#include "support/cp1251_literals.h"
#include "support/damage.h"
#include "support/open_search_engine.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/block_buffer.h"

namespace abonix::side_index_test {

// Everything a search shows and counts.
struct Outcome {
  std::vector<std::string> rows;  // cells joined by TAB, "№" first
  int found = 0;
  std::vector<std::string> messages;
  std::vector<std::int64_t> record_counts;
  std::int64_t progress_done = 0;
  bool operator==(const Outcome&) const = default;
};
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << o.found << " rows";
  for (const std::string& row : o.rows) *os << "\n  " << Cp1251ToUtf8(row);
}

// The rows a search gives, each as its cells joined by TAB ("№" first); a row never written is
// empty. Leaner than a recording of every call, for the many rows of the random searches.
class JoinedRows : public ResultSink {
 public:
  int VisibleRowCount() const override { return 0; }
  void SetRowCount(int rows) override {
    row_count_ = rows;
    rows_.resize(static_cast<std::size_t>(std::max(rows, 0)));
  }
  int RowCount() const override { return row_count_; }
  void SetRow(int row, const ResultRow& cells) override {
    const auto at = static_cast<std::size_t>(row);
    if (at >= rows_.size()) rows_.resize(at + 1);
    std::string& joined = rows_[at];
    joined.clear();
    for (const Text255& cell : cells) {
      joined += cell.view();
      joined += '\t';
    }
  }
  void ShowFoundCount(int, bool) override {}
  void ShowStatus(const std::string&) override {}
  void ShowProgressBar(bool) override {}
  void ShowProgress(int) override {}

  // Rows 1..found, and none kept for the next search.
  std::vector<std::string> Take(int found) {
    std::vector<std::string> rows(static_cast<std::size_t>(std::max(found, 0)));
    for (std::size_t n = 1; n <= rows.size() && n < rows_.size(); ++n)
      rows[n - 1] = std::move(rows_[n]);
    rows_.clear();
    return rows;
  }

 private:
  int row_count_ = 1;
  std::vector<std::string> rows_;
};

// An engine over a folder: scanning, or with a cache folder through side indexes built at once.
class Searcher {
 public:
  Searcher(const std::string& folder, const std::string& cache,
           SideIndexes::Building building = SideIndexes::Building::kAtOnce)
      : folder_(folder) {
    phone_data.InitFormats();
    phone_data.LoadCatalogue(folder, messenger);
    streets.LoadStreetsFromFolder(folder, messenger);
    streets.StreetsDosToWin();
    if (!cache.empty()) {
      indexes = std::make_unique<SideIndexes>(cache, building);
      engine.Indexes = indexes.get();
    }
  }

  Outcome Search(const SearchPanel& panel, int max = INT_MAX) {
    messenger.messages.clear();
    engine.MaxOutItem = max;
    engine.Search(panel, folder_);
    Outcome o;
    o.found = engine.FoundCount;
    o.rows = sink.Take(engine.FoundCount);
    for (const auto& m : messenger.messages) o.messages.push_back(m.text);
    for (const TDatabase& db : phone_data.Databases) o.record_counts.push_back(db.RecordCount);
    o.progress_done = engine.ProgressDone;
    return o;
  }

  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  JoinedRows sink;
  test::RecordingMessenger messenger;
  test::OpenSearchEngine engine{phone_data, streets, buffer, sink, messenger};
  std::unique_ptr<SideIndexes> indexes;

 private:
  std::string folder_;
};

SearchPanel SurnamePanel(std::string_view utf8, TextMode mode = kModePrefix) {
  SearchPanel p;
  p.Edit[kFieldSurname] = test::W(utf8);
  p.ComboBox[kFieldSurname] = mode;
  return p;
}

// --- random searches ---

// A name from the file, cut anywhere (initials included), sometimes in lower case.
std::string NameText(test::Damage& rng, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::string n = names[rng.Below(names.size())];
  n.resize(std::min(n.size(), rng.Below(n.size() + 3)));
  if (rng.Below(3) == 0)
    for (char& c : n) {
      const auto b = static_cast<std::uint8_t>(c);
      if ((b >= 'A' && b <= 'Z') || (b >= 192 && b <= 223)) c = static_cast<char>(b + 32);
    }
  return n;
}

// A panel whose surname (and now and then second surname) takes every mode, with now and then a
// condition on another field that the records the index gives must pass too.
SearchPanel RandomPanel(test::Damage& rng, const std::vector<std::string>& names) {
  SearchPanel p;
  p.Mask63 = p.Mask58 = false;  // the mode as chosen
  auto text_in_mode = [&](int mode) {
    std::string t = NameText(rng, names);
    if (mode == kModeMask)
      for (std::size_t k = 0, n = 1 + rng.Below(2); k < n && !t.empty(); ++k)
        t[rng.Below(3) == 0 ? 0 : rng.Below(t.size())] = '?';
    if (mode == kModeRange) {
      std::string upper = NameText(rng, names);
      if (rng.Below(2) == 0) std::swap(t, upper);
      t += ":" + upper;
    }
    return t;
  };
  const int mode = static_cast<int>(rng.Below(7));
  p.Edit[kFieldSurname] = text_in_mode(mode);
  p.ComboBox[kFieldSurname] = mode;
  if (rng.Below(4) == 0) {
    const int mode2 = static_cast<int>(rng.Below(7));
    p.Edit[kFieldSurname2] = text_in_mode(mode2);
    p.ComboBox[kFieldSurname2] = mode2;
  }
  if (rng.Below(5) == 0) {
    p.Edit[kFieldHouse] = std::to_string(1 + rng.Below(40));
    p.ComboBox[kFieldHouse] = static_cast<int>(rng.Below(3));
  }
  if (rng.Below(5) == 0) {
    p.Edit[kFieldApartment] = std::to_string(rng.Below(60)) + ":" + std::to_string(rng.Below(200));
    p.ComboBox[kFieldApartment] = static_cast<int>(rng.Below(4));
  }
  if (rng.Below(6) == 0) p.Edit[kFieldPhone] = std::to_string(rng.Below(100));
  if (rng.Below(6) == 0) p.Edit[kFieldStreet] = test::W(rng.Below(2) ? "л" : "пр");
  return p;
}

// The records of a format-2 file in a random order, each carrying its surname (at most the 30
// letters a record can carry): nearly every record begins a run of its own.
std::string Shuffled(const std::string& file, test::Damage& rng) {
  std::vector<std::string> records;
  std::string remembered;
  for (std::size_t at = 256; at + 11 <= file.size();) {
    const std::uint8_t control = static_cast<std::uint8_t>(file[at]) & 0x7F;
    const std::size_t carried = control >= 1 && control <= 30 ? control : 0;
    if (at + 11 + carried > file.size()) break;
    if (carried > 0) remembered = file.substr(at + 11, carried);
    std::string surname = control == 31 ? remembered + '\x80' : remembered;  // "А" in CP866
    surname.resize(std::min<std::size_t>(surname.size(), 30));
    std::string record = file.substr(at, 11) + surname;
    record[0] = static_cast<char>((file[at] & 0x80) | static_cast<int>(surname.size()));
    records.push_back(std::move(record));
    at += 11 + carried;
  }
  for (std::size_t i = records.size(); i > 1; --i) std::swap(records[i - 1], records[rng.Below(i)]);
  std::string out = file.substr(0, 256);
  for (const std::string& r : records) out += r;
  return out;
}

class SideIndexDifferential : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    source_ = std::make_unique<test::TempDir>();
    city::CityOptions options;
    options.seed = 11;
    options.apartments = 24000;  // about 320 KB: records across the first block's end
    options.apartments_win = 7000;
    options.organizations = options.pagers = 0;
    options.notebook_records = 0;
    options.streets = 200;
    const city::CityReport report = city::WriteCity(source_->path(), options);
    for (const city::WrittenDatabase& db : report.databases)
      if (db.format == kFormatApartments || db.format == kFormatApartmentsWin)
        files_.emplace_back(db.path.substr(db.path.rfind('/') + 1), test::TempDir::Read(db.path));
  }
  static void TearDownTestSuite() {
    source_.reset();
    files_.clear();
  }

  // Runs queries random searches over a folder of these files, through the index and by a scan,
  // and gives how many used an index.
  int Compare(const std::vector<std::pair<std::string, std::string>>& files, int queries,
              std::uint64_t seed) {
    test::TempDir dir, cache;
    dir.Write("Street", test::TempDir::Read(source_->File("Street")));
    for (const auto& [name, bytes] : files) dir.Write(name, bytes);
    Searcher scan(dir.path(), {});
    Searcher indexed(dir.path(), cache.path());

    // Both searchers keep the figures of the databases a capped search does not reach from
    // their search before: this one.
    const Outcome all = scan.Search(SearchPanel{});
    EXPECT_EQ(indexed.Search(SearchPanel{}), all);
    std::vector<std::string> names;  // the "Абонент" cells
    for (const std::string& row : all.rows) {
      const std::size_t from = row.find('\t') + 1;
      if (from > 0) names.push_back(row.substr(from, row.find('\t', from) - from));
    }

    test::Damage rng(seed);
    int used = 0;
    for (int q = 0; q < queries; ++q) {
      const SearchPanel panel = RandomPanel(rng, names);
      constexpr int kCaps[] = {1001, 1001, 1001, 20, 0, INT_MAX};
      const int cap = kCaps[rng.Below(std::size(kCaps))];
      SCOPED_TRACE("query " + std::to_string(q) + ": \"" + Cp1251ToUtf8(panel.Edit[kFieldSurname]) +
                   "\" mode " + std::to_string(panel.ComboBox[kFieldSurname]) + ", \"" +
                   Cp1251ToUtf8(panel.Edit[kFieldSurname2]) + "\" mode " +
                   std::to_string(panel.ComboBox[kFieldSurname2]) + ", cap " + std::to_string(cap));
      const Outcome want = scan.Search(panel, cap);
      const Outcome got = indexed.Search(panel, cap);
      EXPECT_EQ(got.found, want.found);
      EXPECT_EQ(got.messages, want.messages);
      EXPECT_EQ(got.record_counts, want.record_counts);
      EXPECT_EQ(got.progress_done, want.progress_done);
      for (std::size_t r = 0; r < std::min(got.rows.size(), want.rows.size()); ++r)
        if (got.rows[r] != want.rows[r]) {
          ADD_FAILURE() << "row " << r + 1 << ": " << Cp1251ToUtf8(got.rows[r]) << " instead of "
                        << Cp1251ToUtf8(want.rows[r]);
          break;
        }
      if (!(got == want)) return used;  // one failure tells; the rest would repeat it
      used += indexed.engine.IndexedReads > 0;
    }
    // The indexes are in the cache folder, and nothing of them in the data folder.
    EXPECT_FALSE(std::filesystem::is_empty(cache.path()));
    const auto entries = std::filesystem::directory_iterator(dir.path());
    EXPECT_EQ(std::distance(begin(entries), end(entries)),
              static_cast<std::ptrdiff_t>(files.size() + 1));
    return used;
  }

  static inline std::unique_ptr<test::TempDir> source_;
  static inline std::vector<std::pair<std::string, std::string>> files_;
};

TEST_F(SideIndexDifferential, RandomSearchesOfAGeneratedCityGiveTheScansRows) {
  ASSERT_EQ(files_.size(), 2u);
  ASSERT_GT(files_[0].second.size(), static_cast<std::size_t>(BlockBuffer::kBlockSize));
  const int used = Compare(files_, 700, 1);
  // Most name conditions say how a name begins; the broad ones and "вхождение" scan.
  EXPECT_GT(used, 700 / 3);
}

TEST_F(SideIndexDifferential, CutAndOverwrittenFilesGiveTheScansRows) {
  test::Damage damage(77);
  int used = 0, cuts = 0;
  for (int round = 0; round < 8; ++round) {
    std::vector<std::pair<std::string, std::string>> files = files_;
    for (auto& [name, bytes] : files) cuts += damage.Apply(bytes);
    SCOPED_TRACE("round " + std::to_string(round));
    used += Compare(files, 60, 100 + static_cast<std::uint64_t>(round));
  }
  EXPECT_GT(cuts, 0);
  EXPECT_GT(used, 8 * 60 / 4);
}

TEST_F(SideIndexDifferential, RecordsInARandomOrderGiveTheScansRows) {
  std::vector<std::pair<std::string, std::string>> files = files_;
  test::Damage rng(5);
  int shuffled = 0;
  for (auto& [name, bytes] : files)
    if (bytes[10] == kFormatApartments) {
      bytes = Shuffled(bytes, rng);
      ++shuffled;
    }
  ASSERT_EQ(shuffled, 1);
  const int used = Compare(files, 300, 3);
  // Only the narrower conditions read a file of single-record runs through its index.
  EXPECT_GT(used, 300 / 10);
}

// --- the index and the state of its database ---

// Format 2: ИВАНОВ И.П. at street 1, the same surname again with other initials, then 400
// records of ЯКОВЛЕВ, so that two records are few enough to be read through the index.
std::string TwoIvanovs() {
  std::string f = test::DatabaseHeader(2);
  const std::string ivanov = "\x88\x82\x80\x8D\x8E\x82";        // ИВАНОВ in CP866
  const std::string yakovlev = "\x9F\x8A\x8E\x82\x8B\x85\x82";  // ЯКОВЛЕВ
  f += std::string("\x06\x08\x00\x40\x00\x10\x00\x01\x00\x88\x8F", 11) + ivanov;
  f += std::string("\x00\x08\x00\x40\x00\x20\x00\x02\x00\x80\x81", 11);
  f += std::string("\x07\x10\x00\x80\x00\x30\x00\x03\x00\x20\x20", 11) + yakovlev;
  for (int i = 0; i < 399; ++i)
    f += std::string("\x00\x10\x00\x80\x00\x40\x00\x04\x00\x20\x20", 11);
  return f;
}

class SideIndexState : public ::testing::Test {
 protected:
  SideIndexState() { dir_.Write("Flats.Phn", TwoIvanovs()); }

  std::string Path() const { return dir_.File("Flats.Phn"); }
  // Rewrites byte at of the database in place, the file keeping its size.
  void Poke(std::size_t at, char byte) {
    std::string bytes = test::TempDir::Read(Path());
    bytes[at] = byte;
    dir_.Write("Flats.Phn", bytes);
  }
  void SetMtime(const struct timespec& t) {
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, Path().c_str(), times, 0), 0);
  }
  struct timespec Mtime() const {
    struct stat st;
    EXPECT_EQ(::stat(Path().c_str(), &st), 0);
    return st.st_mtim;
  }

  test::TempDir dir_, cache_;
};

TEST_F(SideIndexState, AnIndexOlderThanItsDatabaseIsNeverUsed) {
  Searcher indexed(dir_.path(), cache_.path());
  ASSERT_EQ(indexed.Search(SurnamePanel("ив")).found, 2);
  ASSERT_EQ(indexed.engine.IndexedReads, 1);

  // ИВАНОВ becomes ПВАНОВ: through the old index the records would still read as ИВАНОВ.
  struct Change {
    const char* what;
    std::size_t at;
    char byte;
    bool keep_mtime;
  } changes[] = {
      {"a surname byte, new mtime", 256 + 11, '\x8F', false},
      {"a surname byte back, mtime kept", 256 + 11, '\x88', true},
      {"a surname byte, mtime kept", 256 + 11, '\x8F', true},
      {"the title in the header, mtime kept", 21, 'X', true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const struct timespec before = Mtime();
    Poke(c.at, c.byte);
    if (c.keep_mtime) {
      SetMtime(before);
    } else {
      struct timespec later = before;
      later.tv_sec += 10;
      SetMtime(later);
    }
    for (const char* surname : {"ив", "пв", "пванов и"}) {
      Searcher scan(dir_.path(), {});
      const Outcome want = scan.Search(SurnamePanel(surname));
      EXPECT_EQ(indexed.Search(SurnamePanel(surname)), want) << surname;
      // The index is built again for the file as it is now, and used.
      EXPECT_EQ(indexed.engine.IndexedReads, 1) << surname;
    }
  }
}

TEST_F(SideIndexState, DamagedOrForeignIndexFilesAreBuiltAgain) {
  dir_.Write("Other.Phn",
             test::DatabaseHeader(6) +
                 std::string("\x0C\x6F\x73\x01\x29\x00\x02\x03\x03\xC8\xC2\xC0\xC0\xC1", 14));
  const SearchPanel panel = SurnamePanel("иванов");
  const Outcome want = Searcher(dir_.path(), {}).Search(panel);
  ASSERT_EQ(want.found, 2);
  SideIndexes paths(cache_.path(), SideIndexes::Building::kAtOnce);
  const std::string index = paths.IndexPathOf(Path());
  const std::string other = paths.IndexPathOf(dir_.File("Other.Phn"));
  ASSERT_NE(index, other);
  {
    Searcher first(dir_.path(), cache_.path());
    first.Search(SurnamePanel("и"));  // builds both
  }
  const std::string good = test::TempDir::Read(index);
  ASSERT_GT(good.size(), 128u);

  struct Spoilt {
    const char* what;
    std::string bytes;
  } spoilt[] = {
      {"a byte of the runs changed", good.substr(0, good.size() - 2) + "\x7F" + good.back()},
      {"a byte of the header changed", good.substr(0, 40) + "\x01" + good.substr(41)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"the index of another database", test::TempDir::Read(other)},
      {"not an index", std::string(4096, 'x')},
  };
  for (const Spoilt& d : spoilt) {
    SCOPED_TRACE(d.what);
    ASSERT_NE(d.bytes, good);
    cache_.Write(index.substr(cache_.path().size()), d.bytes);
    Searcher indexed(dir_.path(), cache_.path());
    EXPECT_EQ(indexed.Search(panel), want);
    EXPECT_EQ(indexed.engine.IndexedReads, 1);
    EXPECT_EQ(test::TempDir::Read(index), good);
  }
}

TEST_F(SideIndexState, InTheBackgroundTheFirstSearchScansAndALaterOneUsesTheIndex) {
  Searcher indexed(dir_.path(), cache_.path(), SideIndexes::Building::kInBackground);
  const Outcome want = Searcher(dir_.path(), {}).Search(SurnamePanel("иванов"));
  EXPECT_EQ(indexed.Search(SurnamePanel("иванов")), want);
  EXPECT_EQ(indexed.engine.IndexedReads, 0);
  indexed.indexes->WaitIdle();
  EXPECT_EQ(indexed.Search(SurnamePanel("иванов")), want);
  EXPECT_EQ(indexed.engine.IndexedReads, 1);
}

// Format 2 spells some letters two ways: "АБ" as letters and as the signs that read as them,
// "т" as the letter and as another sign; "АА" carried and as the feminine form of "А". Each text
// is one key, and the keys are in the order names compare.
TEST(SideIndexKeys, OneKeyForEachTextInTheOrderNamesCompare) {
  test::TempDir dir, cache;
  auto record = [](std::uint8_t control, std::string_view surname) {
    return std::string(1, static_cast<char>(control)) +
           std::string("\x08\x00\x40\x00\x10\x00\x01\x00\x20\x20", 10) + std::string(surname);
  };
  dir.Write("Flats.Phn", test::DatabaseHeader(2) + record(2, "\xC0\xC1") + record(2, "\x80\x81") +
                             record(1, "\xE2") + record(1, "\x80") + record(31, "") +
                             record(2, "\x80\x80") + record(1, "\xF2"));
  const std::string db = std::filesystem::canonical(dir.File("Flats.Phn"));
  const std::string index_path = cache.File("Flats.sidx");
  ASSERT_TRUE(BuildSideIndex(db, index_path));
  const auto index = SideIndex::Open(index_path, db);
  ASSERT_NE(index, nullptr);
  std::vector<std::string> keys;
  for (std::uint32_t k = 0; k < index->key_count(); ++k)
    keys.push_back(Cp1251ToUtf8(index->Surname(k)));
  EXPECT_EQ(keys, (std::vector<std::string>{"", "А", "АА", "АБ", "т"}));
  EXPECT_EQ(index->record_count(), 7u);
}

// Format 6: every record after the first of a chain appends "А" to the surname, so every record
// has a surname of its own, up to 255 letters long: an index of them would outweigh the file.
TEST(SideIndexRefused, AFileWhoseIndexWouldOutweighItIsScanned) {
  test::TempDir dir, cache;
  std::string f = test::DatabaseHeader(6);
  for (int first = 0xC0; first < 0xE0; ++first) {
    f += std::string("\x01\x00\x08\x00\x08\x00\x40\x00\x01", 9) + static_cast<char>(first) + "  ";
    for (int i = 0; i < 254; ++i) f += std::string("\x01\x00\x08\x00\x08\x00\x40\x00\x1F  ", 11);
  }
  dir.Write("Chains.Phn", f);
  const SearchPanel panel = SurnamePanel("ЖА");
  const Outcome want = Searcher(dir.path(), {}).Search(panel);
  ASSERT_EQ(want.found, 254);
  Searcher indexed(dir.path(), cache.path());
  EXPECT_EQ(indexed.Search(panel), want);
  EXPECT_EQ(indexed.engine.IndexedReads, 0);
  // What is kept says so, in a few bytes, so that the file is not indexed again and again.
  const std::string index_path = indexed.indexes->IndexPathOf(dir.File("Chains.Phn"));
  const auto index =
      SideIndex::Open(index_path, std::filesystem::canonical(dir.File("Chains.Phn")));
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(index->refused());
  EXPECT_LT(std::filesystem::file_size(index_path), 1024u);
}

TEST(SideIndexCacheFolder, FromTheEnvironment) {
  EXPECT_EQ(UserCacheFolder("/x/cache", "/home/u"), "/x/cache/abonix/");
  EXPECT_EQ(UserCacheFolder("relative", "/home/u"), "/home/u/.cache/abonix/");
  EXPECT_EQ(UserCacheFolder(nullptr, "/home/u/"), "/home/u/.cache/abonix/");
  EXPECT_EQ(UserCacheFolder("", nullptr), "");
}

}  // namespace abonix::side_index_test
