// The block loop under every scanner: records across the 256 KB block boundary, header-only and
// truncated files, the row cap, progress, and files that cannot be opened.

#include <fcntl.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "search/scan_fixtures.h"
#include "text/io_error.h"

namespace abonix::test {
namespace {

constexpr std::size_t kBlock = 262144;

// A database built record by record, with what each record should give.
struct Database {
  Database(const char* l, int f) : label(l), format(f) {}
  const char* label;
  int format;
  std::string records;                         // after the header
  std::vector<std::size_t> starts;             // offset of each record in records
  std::vector<std::vector<std::string>> keys;  // rows each record gives: "name|telephone"
  std::vector<bool> counted;                   // whether the record counts in DbRecordCount

  void Add(const std::string& record, std::vector<std::string> rows, bool counts = true) {
    starts.push_back(records.size());
    records += record;
    keys.push_back(std::move(rows));
    counted.push_back(counts);
  }
  std::size_t End(std::size_t i) const {
    return i + 1 < starts.size() ? starts[i + 1] : records.size();
  }
  // Whether some record begins before offset and ends after it.
  bool Straddles(std::size_t offset) const {
    for (std::size_t i = 0; i < starts.size(); ++i)
      if (starts[i] < offset && End(i) > offset) return true;
    return false;
  }
  // Rows and counted records of records 0..n-1, rows numbered from 1.
  std::vector<std::string> RowsBefore(std::size_t n) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i)
      for (const std::string& k : keys[i]) out.push_back(std::to_string(out.size() + 1) + ":" + k);
    return out;
  }
  std::int64_t CountBefore(std::size_t n) const {
    std::int64_t c = 0;
    for (std::size_t i = 0; i < n; ++i) c += counted[i] ? 1 : 0;
    return c;
  }
};

std::string Digits(std::size_t i) {
  return std::to_string(i);
}
std::string Dashed(const std::string& phone) {
  return FormatPhone(Text255(phone)).str();
}
std::string Padded(std::uint32_t number) {
  return PhoneNumberToText(static_cast<std::int32_t>(number)).str();
}

// Records of varied sizes until at least min_bytes are there.
Database Format2Db(std::size_t min_bytes) {
  Database db("format 2", 2);
  std::string surname;
  for (std::uint32_t i = 0; db.records.size() < min_bytes; ++i) {
    const Address a{.street = i % 8192, .house = i % 1024, .phone = i};
    int control = 0;
    if (i % 5 != 1) {
      surname = "Ф" + Digits(i) + std::string(i % 17, 'X');
      control = static_cast<int>(W(surname).size());
    }
    db.Add(Format2(control, a, D("АБ"), control ? D(surname) : ""),
           {W(surname + " А.Б.") + "|" + Dashed(Padded(i))});
  }
  return db;
}

Database Format6Db(std::size_t min_bytes) {
  Database db("format 6", 6);
  std::string surname;
  for (std::uint32_t i = 0; db.records.size() < min_bytes; ++i) {
    const Address a{.apartment = i % 4096, .phone = 1048575 - i};
    int control = 0;
    if (i % 7 != 3) {
      surname = "Ш" + Digits(i) + std::string(i % 23, 'Y');
      control = static_cast<int>(W(surname).size());
    }
    db.Add(Format6(control, a, W("ВГ"), control ? W(surname) : ""),
           {W(surname + " В.Г.") + "|" + Dashed(Padded(1048575 - i))});
  }
  return db;
}

Database PagerDb(std::size_t min_bytes) {
  Database db("format 4", 4);
  std::string name;
  for (std::uint32_t i = 0; db.records.size() < min_bytes; ++i) {
    std::string carried;
    if (i % 3 != 2) carried = name = W("П") + Digits(i) + std::string(i % 50, 'Z');
    db.Add(Pager(carried, std::string(i % 60, 'S'), static_cast<int>(i % 16), i),
           {name + "|" + Dashed(Digits(i))});
  }
  return db;
}

Database OrganizationDb(std::size_t min_bytes) {
  Database db("format 3", 3);
  std::uint32_t phone = 0;
  for (std::uint32_t j = 0; db.records.size() < min_bytes; ++j) {
    const std::string name = W("ОРГ ") + Digits(j) + std::string(j % 60, '0');
    std::vector<std::string> words(8);
    words[j % 8] = W("СЛОВО");
    db.Add(OrgMain(name, {.street = j % 100, .house = j % 50}, words), {});
    for (std::uint32_t l = 0; l <= j % 3; ++l, ++phone) {
      const std::string text = W("ЛИНИЯ ") + Digits(phone) + std::string(phone % 80, '9');
      std::vector<std::string> rows;
      if (l == 0) rows.push_back(name + "|");
      rows.push_back("   " + text + "|" + Dashed(Padded(phone)));
      db.Add(OrgLine(text, phone), rows, false);
    }
  }
  return db;
}

Database PackedNotebookDb(std::size_t min_bytes) {
  Database db("format 5", 5);
  for (std::size_t i = 0; db.records.size() < min_bytes; ++i) {
    const std::string name = W("Н") + Digits(i) + std::string(i % 250, 'n');
    const std::string phone = Digits(1000 + i);
    db.Add(NotebookFields({name, phone, std::string(i % 40, 's'), "1", "", std::string(i % 9, 'b'),
                           std::string(i % 90, 'r')}),
           {name + "|" + Dashed(phone)});
  }
  return db;
}

Database FixedNotebookDb(std::size_t min_bytes) {
  Database db("format 1", 1);
  for (std::size_t i = 0; db.records.size() < min_bytes; ++i) {
    const std::string name = W("К") + Digits(i) + std::string(i % 90, 'k');
    const std::string phone = Digits(500000 + i);
    db.Add(NotebookFixed({name, phone, "", "", "", "", ""}), {name + "|" + Dashed(phone)});
  }
  return db;
}

std::vector<Database> EveryFormat(std::size_t min_bytes) {
  return {FixedNotebookDb(min_bytes), Format2Db(min_bytes),        OrganizationDb(min_bytes),
          PagerDb(min_bytes),         PackedNotebookDb(min_bytes), Format6Db(min_bytes)};
}

void Scan(SearchEngine& engine, int format, const std::string& path) {
  engine.ScanDatabase(static_cast<std::uint8_t>(format), path);
}

// A file of about 300 KB: the records that lie across the end of the first 256 KB block (and
// the later reads) are read once and whole. Fixed notebook records line up with the block, so
// only the other layouts have a record across its end.
TEST(BlockLoop, RecordsAcrossTheBlockBoundaryAreReadOnceAndWhole) {
  for (const Database& db : EveryFormat(kBlock + 40000)) {
    SCOPED_TRACE(db.label);
    if (db.format != 1) {
      ASSERT_TRUE(db.Straddles(kBlock));
    }
    ScanFixture f;
    f.sink.keep_rows = false;
    f.engine.MaxOutItem = 1 << 30;
    const std::string path = f.Write(db.format, db.records);
    f.engine.ProgressTotal = static_cast<std::int64_t>(256 + db.records.size());
    Scan(f.engine, db.format, path);

    EXPECT_EQ(f.sink.keys, db.RowsBefore(db.starts.size()));
    EXPECT_EQ(f.engine.DbRecordCount, db.CountBefore(db.starts.size()));
    EXPECT_EQ(f.engine.ProgressDone, f.engine.ProgressTotal);
    ASSERT_GE(f.sink.progress.size(), 2u);
    EXPECT_LT(f.sink.progress.front(), 100);
    EXPECT_EQ(f.sink.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(f.sink.progress.begin(), f.sink.progress.end()));
    ASSERT_FALSE(f.sink.found_updates.empty());
    EXPECT_EQ(f.sink.found_updates.back().found, f.engine.FoundCount);
    EXPECT_TRUE(f.sink.found_updates.back().refresh_grid);
    EXPECT_TRUE(f.messenger.messages.empty());
  }
}

// A file of the header alone (or not even that) gives no record; the header still counts.
TEST(BlockLoop, HeaderOnlyFiles) {
  for (int format = 1; format <= 6; ++format) {
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{256}}) {
      SCOPED_TRACE(testing::Message() << "format " << format << ", " << size << " bytes");
      ScanFixture f;
      Scan(f.engine, format, f.dir.Write("db.Phn", Header(format).substr(0, size)));
      EXPECT_EQ(f.engine.FoundCount, 0);
      EXPECT_EQ(f.engine.DbRecordCount, 0);
      EXPECT_EQ(f.engine.ProgressDone, 256);
      EXPECT_TRUE(f.sink.progress.empty());  // ProgressTotal 0: the bar is not moved
      ASSERT_EQ(f.sink.found_updates.size(), 1u);
      EXPECT_TRUE(f.sink.found_updates[0].refresh_grid);
    }
  }
}

// A record cut short by the end of the file is dropped; the records before it are found, and
// nothing beyond the file's data is read (the sanitized build checks that too).
TEST(BlockLoop, TruncatedFilesDropTheCutRecord) {
  std::vector<Database> dbs = EveryFormat(600);
  for (Database& db : EveryFormat(kBlock + 2000)) dbs.push_back(std::move(db));
  for (const Database& db : dbs) {
    const std::size_t last = db.starts.size() - 1;
    const std::size_t size = db.End(last) - db.starts[last];
    for (std::size_t keep : {std::size_t{1}, size / 2, size - 1}) {
      SCOPED_TRACE(testing::Message() << db.label << ", " << db.records.size() << " bytes, " << keep
                                      << " of " << size << " bytes of the last record");
      ScanFixture f;
      f.sink.keep_rows = false;
      f.engine.MaxOutItem = 1 << 30;
      // The whole file is scanned first, so that the buffer holds the rest of the cut record
      // behind the data of the cut file: a scanner that read beyond the data would find it.
      Scan(f.engine, db.format, f.Write(db.format, db.records));
      f.sink.keys.clear();
      f.engine.FoundCount = 0;
      f.engine.DbRecordCount = 0;
      f.engine.ProgressDone = 0;
      const std::string cut = db.records.substr(0, db.starts[last] + keep);
      Scan(f.engine, db.format, f.Write(db.format, cut, "cut.Phn"));
      EXPECT_EQ(f.sink.keys, db.RowsBefore(last));
      EXPECT_EQ(f.engine.DbRecordCount, db.CountBefore(last));
      EXPECT_EQ(f.engine.ProgressDone, static_cast<std::int64_t>(256 + cut.size()));
    }
  }
}

// A main record longer than the margin of 100 that begins within the last 100 bytes of a block
// is brought whole into the buffer before it is decoded.
TEST(BlockLoop, LongOrganizationRecordAtTheEndOfABlock) {
  const std::vector<std::string> words = {W("АБВГДЕЖ"), W("ЗИЙКЛМН"), W("ОПРСТУФ"), W("ХЦЧШЩЪЫ"),
                                          W("ЬЭЮЯАБВ"), W("1234567"), W("ГДЕЖЗИЙ"), W("8901234")};
  const std::string long_name =
      W("ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШ ") + std::string(79, '7');
  const std::string long_main = OrgMain(long_name, {.street = 5, .house = 12}, words);
  ASSERT_GT(long_main.size(), 100u + 15u);

  for (std::size_t remaining : {std::size_t{101}, std::size_t{115}, long_main.size() - 1}) {
    SCOPED_TRACE(remaining);
    // Lines of one first organization fill the block up to where the long record begins.
    std::string records = OrgMain(W("ПЕРВАЯ"), {}, std::vector<std::string>(8));
    std::size_t filler_lines = 0;
    auto line_of = [](std::size_t bytes) {  // a line record of exactly that size (4 to 100)
      std::size_t n = 0;
      while (4 + static_cast<std::size_t>(PackedLength(static_cast<std::uint8_t>(n))) != bytes) ++n;
      return OrgLine(std::string(n, '1'), 7);
    };
    const std::size_t target = kBlock - remaining;
    while (target - records.size() > 200) {
      records += line_of(100);
      ++filler_lines;
    }
    const std::size_t gap = target - records.size();
    records += line_of(gap / 2) + line_of(gap - gap / 2);
    filler_lines += 2;
    ASSERT_EQ(records.size(), target);
    records += long_main + OrgLine(W("ПРИЕМНАЯ"), 454851);

    ScanFixture f;
    f.sink.keep_rows = false;
    SetText(f.engine.Cond.PhoneCond, kModeEqual, "454851");
    f.engine.RunFindComp_Org(f.Write(3, records));
    EXPECT_EQ(f.engine.DbRecordCount, 2);
    ASSERT_EQ(f.sink.keys.size(), 2u);
    EXPECT_EQ(f.sink.keys[0], "1:" + long_name + "|");
    EXPECT_EQ(f.sink.keys[1], "2:   " + W("ПРИЕМНАЯ") + "|45-48-51");
    f.sink.keep_rows = true;
    f.engine.FoundCount = 0;
    f.engine.RunFindComp_Org(f.Write(3, records));
    ASSERT_EQ(f.Found().size(), 2u);
    EXPECT_EQ(f.Found()[0][2], "ЛЕНИНА");
    EXPECT_EQ(f.Found()[0][3], "12");
    EXPECT_EQ(f.Found()[0][7], "АБВГДЕЖ ЗИЙКЛМН;ОПРСТУФ ХЦЧШЩЪЫ ЬЭЮЯАБВ 1234567 ГДЕЖЗИЙ 8901234 ");
  }
}

// The row cap stops a scan after the record that reached it: the bytes up to that record are
// consumed, the message comes once, and FindUpDate still runs.
TEST(BlockLoop, CapStopsEveryScanner) {
  for (const Database& db : EveryFormat(2000)) {
    SCOPED_TRACE(db.label);
    ScanFixture f;
    f.engine.MaxOutItem = 3;
    Scan(f.engine, db.format, f.Write(db.format, db.records));
    std::size_t stopped = 0;  // records read: up to the one whose rows pass the cap
    for (std::size_t rows = 0; rows <= 3; ++stopped) rows += db.keys[stopped].size();
    std::vector<std::string> expected = db.RowsBefore(stopped);
    expected.resize(3);
    EXPECT_EQ(f.sink.keys, expected);
    EXPECT_EQ(f.engine.FoundCount, 3);
    EXPECT_TRUE(f.engine.StopSearch);
    EXPECT_EQ(f.engine.DbRecordCount, db.CountBefore(stopped));
    EXPECT_EQ(f.engine.ProgressDone, static_cast<std::int64_t>(256 + db.End(stopped - 1)));
    ASSERT_EQ(f.messenger.messages.size(), 1u);
    EXPECT_EQ(f.messenger.messages[0].text, "Поиск прерван.");
    EXPECT_TRUE(f.sink.found_updates.back().refresh_grid);
  }
}

TEST(BlockLoop, MissingFileRaisesIoError) {
  for (int format = 1; format <= 6; ++format) {
    SCOPED_TRACE(format);
    ScanFixture f;
    EXPECT_THROW(Scan(f.engine, format, f.dir.File("gone.Phn")), IoError);
  }
}

// Databases are opened for reading only: while a scan shows a row, the descriptor open on the
// database carries the access mode O_RDONLY.
class OpenModeSink : public KeySink {
 public:
  void SetRow(int row, const ResultRow& cells) override {
    KeySink::SetRow(row, cells);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      if (std::filesystem::read_symlink(entry.path(), ec) != path) continue;
      std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
      std::string key, flags;
      while (info >> key >> flags)
        if (key == "flags:") modes.push_back(std::stoi(flags, nullptr, 8) & O_ACCMODE);
    }
  }
  std::string path;
  std::vector<int> modes;
};

TEST(BlockLoop, DatabasesAreOpenedForReadingOnly) {
  for (const Database& db : EveryFormat(500)) {
    SCOPED_TRACE(db.label);
    TempDir dir;
    TPhoneData phone_data;
    TStreetTable streets;
    BlockBuffer buffer;
    OpenModeSink sink;
    RecordingMessenger messenger;
    test::OpenSearchEngine engine(phone_data, streets, buffer, sink, messenger);
    sink.path = dir.Write("db.Phn", Header(db.format) + db.records);
    Scan(engine, db.format, sink.path);
    ASSERT_EQ(sink.modes.size(), db.RowsBefore(db.starts.size()).size());
    for (int mode : sink.modes) EXPECT_EQ(mode, O_RDONLY);
  }
}

}  // namespace
}  // namespace abonix::test
