// The sample city: the same seed gives the same bytes, another seed other bytes; every database
// reads back through its scanner with the records the generator reports; the city holds what a
// real one does (surname runs, feminine forms, letters, buildings, seven-digit telephones, the
// three pager operators, a notebook telephone with "(8312)", the house "5а/1").

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/database_header.h"
#include "catalogue/street_table.h"
#include "mkcity/city_generator.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/io_error.h"
#include "tools/city_scan_support.h"

namespace abonix::test::city {
namespace {

using namespace abonix::city;

CityOptions SmallCity(std::uint64_t seed) {
  CityOptions o;
  o.seed = seed;
  o.apartments = 4000;
  o.apartments_win = 1500;
  o.organizations = 400;
  o.pagers = 900;
  o.notebook_records = 30;
  o.streets = 2000;
  return o;
}

// Every file of the folder (sub-folders too) by its path inside the folder.
std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) {
      files[std::filesystem::relative(e.path(), folder).string()] = TempDir::Read(e.path());
    }
  return files;
}

TEST(CityGenerator, TheSameSeedGivesTheSameBytesAnotherSeedOthers) {
  TempDir a, b, c;
  WriteCity(a.path(), SmallCity(42));
  WriteCity(b.path(), SmallCity(42));
  WriteCity(c.path(), SmallCity(43));
  const auto first = FilesOf(a.path()), again = FilesOf(b.path()), other = FilesOf(c.path());
  ASSERT_EQ(first.size(), 7u);  // Street and six databases
  for (const auto& [name, bytes] : first) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(again.count(name));
    EXPECT_TRUE(bytes == again.at(name));
    ASSERT_TRUE(other.count(name));
    if (name != "Street") {
      EXPECT_FALSE(bytes == other.at(name));
    }
  }
  EXPECT_FALSE(first.at("Street") == other.at("Street"));  // another choice of streets

  // A part of the city keeps its bytes when another part changes size.
  TempDir d;
  CityOptions more = SmallCity(42);
  more.pagers = 2000;
  WriteCity(d.path(), more);
  const auto changed = FilesOf(d.path());
  EXPECT_TRUE(changed.at("Flats.Phn") == first.at("Flats.Phn"));
  EXPECT_FALSE(changed.at("Pagers.Phn") == first.at("Pagers.Phn"));
}

// The street names of a written Street file, as the program loads them.
std::vector<std::string> LoadedStreets(const std::string& folder) {
  RecordingMessenger messenger;
  TStreetTable table;
  table.LoadStreets(folder + "Street", messenger);
  table.StreetsDosToWin();
  std::vector<std::string> names;
  for (int i = 1; i <= table.Count; ++i) names.emplace_back(table.Name(i));
  return names;
}

struct Scanned {
  std::string path;
  std::uint8_t format;
  std::int64_t records;
  std::vector<Cells> rows;
};

// Scans every database of a written city with its scanner.
std::vector<Scanned> ScanCity(const TempDir& dir, const CityReport& report) {
  ShowAll show(dir, LoadedStreets(dir.path()));
  std::vector<Scanned> out;
  for (const WrittenDatabase& db : report.databases) {
    EXPECT_EQ(std::filesystem::file_size(db.path), static_cast<std::uintmax_t>(db.bytes));
    THeader header{};
    EXPECT_EQ(ReadHeader(header, db.path), 256u);
    EXPECT_EQ(HeaderFormat(header), db.format);
    EXPECT_FALSE(HeaderTitle(header).empty());
    // No condition is given: every record of the database is shown.
    auto scan = [&](test::OpenSearchEngine& e) {
      e.DbRecordCount = 0;
      e.ScanDatabase(db.format, db.path);
    };
    out.push_back({db.path, db.format, db.records, show.Scan(scan)});
  }
  return out;
}

TEST(CityGenerator, EveryDatabaseReadsBackWithTheRecordsReported) {
  TempDir dir;
  const CityOptions options = SmallCity(5);
  const CityReport report = WriteCity(dir.path(), options);
  EXPECT_EQ(report.streets, 2000);
  EXPECT_EQ(LoadedStreets(dir.path()).size(), 2000u);
  const std::vector<Scanned> scanned = ScanCity(dir, report);
  ASSERT_EQ(scanned.size(), 6u);

  std::set<std::string> city_codes;
  for (const Scanned& s : scanned) {
    SCOPED_TRACE(s.path);
    THeader header{};
    ReadHeader(header, s.path);
    city_codes.insert(HeaderCityCode(header).str());
    if (s.format == kFormatOrganizations) {
      // A row per organization and one per line: every organization has at least one line.
      EXPECT_EQ(static_cast<std::int64_t>(s.rows.size()), s.records);
      int organizations = 0, lines = 0, most_lines = 0;
      for (const Cells& row : s.rows) {
        if (row[0].starts_with("   ")) {
          ++lines;
          most_lines = std::max(most_lines, lines);
          EXPECT_FALSE(row[4].empty());
        } else {
          ++organizations;
          lines = 0;
          EXPECT_TRUE(row[0].size() > 3 && !row[6].empty());
        }
      }
      EXPECT_EQ(organizations, options.organizations);
      EXPECT_EQ(most_lines, 6);
    } else {
      EXPECT_EQ(static_cast<std::int64_t>(s.rows.size()), s.records);
    }
  }
  for (const Scanned& s : scanned)
    if (s.format == kFormatNotebook || s.format == kFormatNotebookPacked) {
      EXPECT_EQ(s.records, options.notebook_records);
    }
  EXPECT_TRUE(city_codes.count(""));
  EXPECT_TRUE(city_codes.count("(8312)"));
}

// The control value of every record of a format-2 file.
std::multiset<int> Format2Controls(const std::string& path) {
  const std::string bytes = TempDir::Read(path);
  std::multiset<int> controls;
  for (std::size_t p = 256; p < bytes.size();) {
    const int c = static_cast<std::uint8_t>(bytes[p]);
    controls.insert(c);
    p += 11 + (c >= 1 && c <= 30 ? c : 0);
  }
  return controls;
}

TEST(CityGenerator, TheCityLooksLikeARealOne) {
  TempDir dir;
  const CityReport report = WriteCity(dir.path(), SmallCity(9));
  const std::vector<Scanned> scanned = ScanCity(dir, report);
  auto rows_of = [&](std::uint8_t format) -> const std::vector<Cells>& {
    for (const Scanned& s : scanned)
      if (s.format == format) return s.rows;
    throw std::logic_error("no database of the format");
  };

  const std::multiset<int> controls = Format2Controls(dir.File("Flats.Phn"));
  EXPECT_GT(controls.count(0), 1000u);  // surname runs
  EXPECT_GT(controls.count(31), 100u);  // feminine forms
  bool letter = false, building = false, seven_digits = false, no_initials = false;
  for (const Cells& row : rows_of(kFormatApartments)) {
    letter |= row[2].find_first_of(W("АБВГДЕЖ")) != std::string::npos;
    building |= row[2].find('/') != std::string::npos;
    seven_digits |= row[4].size() == 10;  // 1-04-85-75
    no_initials |= row[0].find('.') == std::string::npos;
  }
  EXPECT_TRUE(letter && building && seven_digits && no_initials);

  std::set<std::string> operators;
  for (const Cells& row : rows_of(kFormatPagers)) operators.insert(row[6]);
  EXPECT_TRUE(operators.count(W("Вессолинк")) && operators.count(W("Радуга-поиск")) &&
              operators.count(W("Телеком")));

  const Cells& first = rows_of(kFormatNotebook).front();
  EXPECT_TRUE(first[4].starts_with("(8312) "));
  EXPECT_EQ(first[2], W("5а/1"));
  EXPECT_FALSE(first[5].empty());
  EXPECT_FALSE(first[6].empty());
  EXPECT_TRUE(rows_of(kFormatNotebookPacked).front()[4].starts_with("(8312) "));
}

TEST(CityGenerator, SplitGivesOneFolderPerDatabaseAndWinCopyTheSamePeople) {
  TempDir dir;
  CityOptions options = SmallCity(3);
  options.split = true;
  options.win_copy = true;
  const CityReport report = WriteCity(dir.path(), options);
  ASSERT_EQ(report.databases.size(), 6u);
  for (const CityFileName& f :
       {kFlatsFile, kFlatsWinFile, kFirmsFile, kPagersFile, kNotebookFile, kNotebookPackedFile}) {
    SCOPED_TRACE(f.folder);
    const auto files = FilesOf(dir.File(f.folder));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.count("Street") && files.count(f.file));
  }
  TempDir flat;
  WriteCity(flat.path(), SmallCity(3));
  EXPECT_TRUE(TempDir::Read(dir.File("flats/Flats.Phn")) == TempDir::Read(flat.File("Flats.Phn")));

  // Format 6 holds the people of format 2: the scanners give the same rows from both.
  TempDir flats_dir;
  const std::string folder = dir.File("flats/");
  std::vector<Cells> dos, win;
  {
    ShowAll show(flats_dir, LoadedStreets(folder));
    dos = show.Scan([&](test::OpenSearchEngine& e) { e.RunFindComp(folder + "Flats.Phn"); });
    win = show.Scan(
        [&](test::OpenSearchEngine& e) { e.RunFindComp_(dir.File("flats-win/FlatsWin.Phn")); });
  }
  ASSERT_EQ(dos.size(), static_cast<std::size_t>(options.apartments));
  ASSERT_EQ(win.size(), dos.size());
  for (std::size_t i = 0; i < dos.size(); ++i) {
    // Format 6 always shows initials ("  . ." for none), format 2 leaves blank ones out.
    Cells expected = dos[i];
    if (expected[0].find('.') == std::string::npos) expected[0] += "  . .";
    ASSERT_EQ(win[i], expected) << "record " << i;
  }
}

TEST(CityGenerator, SizesOutOfRangeAreRefused) {
  TempDir dir;
  for (auto change :
       {+[](CityOptions& o) { o.streets = 0; }, +[](CityOptions& o) { o.streets = 8192; },
        +[](CityOptions& o) { o.apartments = -1; },
        +[](CityOptions& o) { o.pagers = 50'000'001; }}) {
    CityOptions o = SmallCity(1);
    change(o);
    EXPECT_THROW(WriteCity(dir.path(), o), std::invalid_argument);
  }
  EXPECT_TRUE(FilesOf(dir.path()).empty());
}

// A folder that cannot be made (a file stands in its way) is an input/output error with the
// system's text, for the main folder and for the split ones.
TEST(CityGenerator, AFolderThatCannotBeMadeRaisesIoError) {
  TempDir dir;
  dir.Write("file", "");
  EXPECT_THROW(WriteCity(dir.File("file/city"), SmallCity(1)), IoError);
  // With split, a file named as a database's folder stops it.
  CityOptions o = SmallCity(1);
  o.split = true;
  dir.Write(kFlatsFile.folder, "");
  EXPECT_THROW(WriteCity(dir.path(), o), IoError);
}

}  // namespace
}  // namespace abonix::test::city
