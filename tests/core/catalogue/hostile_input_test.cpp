// What a directory program is handed from elsewhere, through the core: files that are not
// regular files, reads that fail part-way, files far larger than any real one.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "search/engine_harness.h"
#include "support/open_search_engine.h"
#include "support/recording_command_target.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "workspace/settings_file.h"

namespace abonix {
namespace {

// One format-4 record: the name (1-63 bytes), operator 2, telephone 12345.
std::string PagerRecord(const std::string& name) {
  // The name's length goes first as one byte, then four fixed bytes, then the name itself.
  return static_cast<char>(name.size()) + std::string("\x00\x29\x03\x03", 4) + name;
}

long MaxRssKb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  // On Linux, ru_maxrss is the peak resident size in kilobytes. It can only rise, so a difference
  // shows the growth during a test.
  return u.ru_maxrss;
}

struct OddEntry {
  const char* what;
  void (*make)(const std::string& path);
};
// Entries that are not regular files. Each maker asserts that creating the entry succeeded.
const OddEntry kOddEntries[] = {
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"a folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }},
    {"the zero device",
     [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
    {"a dangling link", [](const std::string& p) { ASSERT_EQ(::symlink("gone", p.c_str()), 0); }},
};

TEST(OddFiles, AStreetThatIsNotARegularFileIsSkippedWithItsName) {
  for (const OddEntry& e : kOddEntries) {
    SCOPED_TRACE(e.what);
    test::TempDir dir;
    e.make(dir.File("Street"));
    test::RecordingMessenger messenger;
    TStreetTable streets;
    streets.LoadStreetsFromFolder(dir.path(), messenger);
    EXPECT_EQ(streets.Count, 0);
    ASSERT_EQ(messenger.messages.size(), 1u);
    // A single message names the full path and explains that street search becomes impossible.
    EXPECT_EQ(messenger.messages[0].text,
              "Файл " + dir.File("Street") +
                  " пропущен: это не обычный файл.\rПоиск по улицам в базах данных 'квартиры' и "
                  "'организации' невозможен.");
  }
}

TEST(OddFiles, APhoneCfgThatIsNotARegularFileIsSkippedAndLogged) {
  for (const OddEntry& e : kOddEntries) {
    SCOPED_TRACE(e.what);
    test::TempDir dir;
    e.make(dir.File("phone.CFG"));
    test::RecordingMessenger messenger;
    test::RecordingCommandTarget target;
    LoadSettingsLogged(dir.path(), target, messenger);
    // The log shows loading going on to its end: start, skip with the path, done.
    EXPECT_EQ(messenger.log, (std::vector<std::string>{
                                 "Загрузка настроек из Phone.cfg",
                                 "Файл " + dir.File("phone.CFG") + " пропущен: это не обычный файл",
                                 "Настройки загружены"}));
  }
}

TEST(OddFiles, OpenReadRefusesWhatIsNotARegularFile) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
  for (const std::string& path : {dir.File("fifo"), std::string("/dev/zero")}) {
    try {
      File::OpenRead(path);
      ADD_FAILURE() << path << " was opened";
    } catch (const IoError& e) {
      EXPECT_EQ(e.path(), path);
      // Both a FIFO and a device are refused with the path and kNotRegularFileText.
      EXPECT_EQ(e.text(), kNotRegularFileText);
    }
  }
}

TEST(OddFiles, TheCatalogueKeepsRegularDatabasesWhateverLiesBesideThem) {
  test::TempDir dir;
  dir.Write("Good.Phn", test::DatabaseHeader(4) + PagerRecord("AB"));
  dir.Write("\xFF\xFE.Phn", test::DatabaseHeader(4) + PagerRecord("CD"));  // not UTF-8
  dir.Write("Locked.Phn", test::DatabaseHeader(4) + PagerRecord("EF"));
  ASSERT_EQ(::mkfifo(dir.File("Fifo.Phn").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(dir.File("x.Phn").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("gone", dir.File("Dangling.Phn").c_str()), 0);
  // Tests run as root, which permission bits do not stop: the refusal is injected.
  SetFileFaultInjector([](FileOp op, const std::string& path) {
    // The injector returns an errno for an open of Locked.Phn and 0, meaning no fault, for
    // everything else.
    return op == FileOp::kOpen && path.ends_with("Locked.Phn") ? EACCES : 0;
  });
  test::EngineHarness h;
  h.phone_data.InitFormats();
  h.phone_data.LoadCatalogue(dir.path(), h.messenger);
  // Cleared before any ASSERT can return early, so later tests get no injected faults.
  SetFileFaultInjector(nullptr);
  // Only Good.Phn and the non-UTF-8 name are loaded. Locked.Phn counts as unread, and the FIFO,
  // folder and dangling link leave no trace in the log.
  ASSERT_EQ(h.phone_data.Count(), 2);
  // The name that is not UTF-8 keeps its bytes: shown as they are, not dropped.
  std::vector<std::string> names = {h.phone_data.Databases[0].FileName,
                                    h.phone_data.Databases[1].FileName};
  // Sorted so the check does not depend on the order in which the catalogue was loaded.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Good.Phn", "\xFF\xFE.Phn"}));
  EXPECT_EQ(h.phone_data.UnreadCount, 1);
  EXPECT_EQ(h.messenger.log,
            std::vector<std::string>{"Файл Locked.Phn не прочитан: Недостаточно прав доступа"});
  h.engine.Search(SearchPanel(), dir.path());
  // One record in each of the two loaded databases gives 2 found.
  EXPECT_EQ(h.engine.FoundCount, 2);
}

TEST(ReadFaults, AReadFailingMidwayThroughAScanEndsTheSearchWithTheSystemText) {
  test::TempDir dir;
  std::string db = test::DatabaseHeader(4);
  // Three blocks' worth of records.
  while (db.size() < 3 * 262144) db += PagerRecord("\xC8\xC2\xC0\xCD\xCE\xC2");
  dir.Write("Pagers.Phn", db);
  test::EngineHarness h(0, false);
  h.engine.MaxOutItem = INT32_MAX;  // no cap ends the search before the failing read
  h.phone_data.InitFormats();
  h.phone_data.LoadCatalogue(dir.path(), h.messenger);
  int reads = 0;
  SetFileFaultInjector([&reads](FileOp op, const std::string& path) {
    // Because of the &&, reads is counted only for reads of Pagers.Phn, so the second such read
    // fails with EIO.
    return op == FileOp::kRead && path.ends_with("Pagers.Phn") && ++reads == 2 ? EIO : 0;
  });
  try {
    h.engine.Search(SearchPanel(), dir.path());
    ADD_FAILURE() << "the failed read went unnoticed";
  } catch (const IoError& e) {
    EXPECT_EQ(e.path(), dir.File("Pagers.Phn"));
    EXPECT_EQ(e.errnum(), EIO);
  }
  SetFileFaultInjector(nullptr);
  // Records from the read that succeeded were counted before the exception ended the search.
  EXPECT_GT(h.engine.FoundCount, 0);  // the first block was searched
}

// Stops the search once the progress bar passes a few percent.
class StoppingSink : public test::RecordingSink {
 public:
  StoppingSink() : RecordingSink(0, false) {}
  void ShowProgress(int percent) override {
    RecordingSink::ShowProgress(percent);
    // engine stays null until the test assigns it, and until then no stop is asked for.
    if (percent >= 3 && engine) engine->StopSearch = true;
  }
  SearchEngine* engine = nullptr;
};

// The 3 GiB file is sparse, the search finds nothing, and it stops at 3 percent. Progress never
// goes back and ends between 3 and 100, and the peak memory grows by less than 64 MiB.
TEST(HostileSizes, ASparse3GbDatabaseIsSearchedWithBoundedMemoryAndMovingProgress) {
  test::TempDir dir;
  // Zeros are whole notebook records (every text empty) that no surname condition matches.
  const std::string path = dir.Write("Huge.Phn", test::DatabaseHeader(1));
  // 3LL << 30 is 3221225472 bytes, more than an int holds; truncate extends the file without
  // writing the bytes.
  ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
  TPhoneData data;
  TStreetTable streets;
  BlockBuffer buffer;
  StoppingSink sink;
  test::RecordingMessenger messenger;
  test::OpenSearchEngine engine(data, streets, buffer, sink, messenger);
  sink.engine = &engine;
  data.InitFormats();
  data.LoadCatalogue(dir.path(), messenger);
  const long rss_before = MaxRssKb();
  SearchPanel panel;
  panel.Edit[0] = test::W("Z");
  engine.Search(panel, dir.path());
  EXPECT_TRUE(engine.StopSearch);
  EXPECT_EQ(engine.FoundCount, 0);
  // ProgressTotal is the file's full size, not just what was read before the stop.
  EXPECT_EQ(engine.ProgressTotal, 3LL << 30);
  ASSERT_GE(sink.progress.size(), 2u);
  for (std::size_t i = 1; i < sink.progress.size(); ++i)
    EXPECT_LE(sink.progress[i - 1], sink.progress[i]);
  EXPECT_GE(sink.progress.back(), 3);
  EXPECT_LE(sink.progress.back(), 100);
  // 64 * 1024 kilobytes is 64 MiB.
  EXPECT_LT(MaxRssKb() - rss_before, 64 * 1024);
}

TEST(HostileSizes, StreetFilesFarBeyondAnyRealOne) {
  test::TempDir dir;
  std::string many;
  // 100000 lines of "Street i", far more than the table takes.
  for (int i = 0; i < 100000; ++i) many += "Street " + std::to_string(i) + "\r\n";
  std::string one_line(10 << 20, 'A');
  for (const std::string* bytes : {&many, &one_line}) {
    dir.Write("Street", *bytes);
    test::RecordingMessenger messenger;
    TStreetTable streets;
    streets.LoadStreetsFromFolder(dir.path(), messenger);
    EXPECT_TRUE(messenger.messages.empty());
    // Only the numbers a record can carry are kept.
    EXPECT_EQ(streets.Count, TStreetTable::kMaxStreets);
    // With many lines, the last name kept is "Street 8190". The single 10 MiB line is also
    // expected to fill the table, its last name being 255 'A's.
    EXPECT_EQ(streets.Name(TStreetTable::kMaxStreets),
              bytes == &many ? "Street 8190" : std::string(255, 'A'));
  }
}

TEST(HostileSizes, APhoneCfgOfOne10MbLineRunsAsOneCutLine) {
  test::TempDir dir;
  dir.Write("Phone.cfg", std::string(10 << 20, 'Z') + "\r\nWidth 500\r\n");
  test::RecordingMessenger messenger;
  test::RecordingCommandTarget target;
  LoadSettingsLogged(dir.path(), target, messenger);
  ASSERT_EQ(messenger.log.size(), 3u);
  // The 10 MiB line is logged as an unknown command cut to 255 bytes, and the Width line after it
  // still runs.
  EXPECT_EQ(messenger.log[1], "Неизвестная команда: " + std::string(255, 'Z'));
  EXPECT_EQ(target.calls, std::vector<std::string>{"SetWindowWidth 500"});
}

TEST(HostileSizes, AFolderOfAThousandDatabases) {
  test::TempDir dir;
  for (int i = 0; i < 1000; ++i)
    dir.Write("D" + std::to_string(1000 + i) + ".Phn",
              test::DatabaseHeader(4) + PagerRecord("N" + std::to_string(i)));
  test::EngineHarness h(0, false);
  h.phone_data.InitFormats();
  h.phone_data.LoadCatalogue(dir.path(), h.messenger);
  EXPECT_EQ(h.phone_data.Count(), 1000);
  h.engine.Search(SearchPanel(), dir.path());
  // Each of the 1000 databases holds one record and all of them are found.
  EXPECT_EQ(h.engine.FoundCount, 1000);
}

}  // namespace
}  // namespace abonix
