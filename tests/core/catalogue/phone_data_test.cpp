/*
 * Tests the phone-database catalogue against real files in a temporary folder. Each test writes
 * headers made by MakeHeaderBytes and runs ScanFolder or LoadCatalogue, then checks the entries in
 * Databases. ScanFolder lists the matching files in byte order of their names and reads format,
 * title and city code from each header; LoadCatalogue then orders the entries by format.
 * IsSearched and the toggle helpers read FormatEnabled, so InitFormats must run before them; it
 * enables codes 1 to 6. A file that cannot be read goes to the messenger's log, not to its message
 * boxes.
 */
#include "catalogue/phone_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/database_kind.h"
#include "support/database_files.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"

namespace abonix {
namespace {

using test::MakeHeaderBytes;

// Gives the file names in catalogue order, so a whole ordering can be checked in one comparison.
std::vector<std::string> Names(const TPhoneData& data) {
  std::vector<std::string> names;
  for (const TDatabase& db : data.Databases) names.push_back(db.FileName);
  return names;
}

TEST(PhoneData, InitFormatsNamesAndEnablesTheKnownCodes) {
  TPhoneData data;
  // Every flag and one unused name are set first, so the test proves InitFormats clears them; they
  // were not simply empty already.
  data.FormatEnabled.fill(true);
  data.FormatNames[9] = Text255("old");
  data.InitFormats();
  EXPECT_EQ(data.MaxFormat, 6);
  const char* names[] = {"неопределен", "записная книжка", "квартиры",
                         "организации", "пейджеры",        "записная книжка(упакованный формат)",
                         "квартиры Win"};
  // All 256 codes are checked. Only 1 to 6 end up enabled, code 0 keeps a name but stays off, and
  // every code above 6 has an empty name.
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(data.FormatEnabled[code], code >= 1 && code <= 6);
    EXPECT_EQ(Cp1251ToUtf8(data.FormatNames[code].view()), code <= 6 ? names[code] : "");
  }
  // Names are held as Windows-1251 bytes, not UTF-8, which is why the loop above converts them
  // before comparing.
  EXPECT_EQ(data.FormatNames[2].view(), "\xEA\xE2\xE0\xF0\xF2\xE8\xF0\xFB");  // Windows-1251
}

// Equal formats do not keep their listing order. Formats 2, 1, 2, 1 listed a, b, c, d come back d,
// b, a, c, and three equal entries come back reversed, so the expectations fix the sort's exact
// moves. Formats compare unsigned, so 200 sorts after 7 and 0.
TEST(PhoneData, SortOrdersByFormatTheWayTheQuicksortMeetsEntries) {
  struct Case {
    std::vector<std::pair<std::string, unsigned char>> listed;  // names in byte order
    std::vector<std::string> sorted;
  } cases[] = {
      {{{"a", 2}, {"b", 1}, {"c", 2}, {"d", 1}}, {"d", "b", "a", "c"}},
      {{{"a", 3}, {"b", 3}, {"c", 3}}, {"c", "b", "a"}},
      {{{"a", 1}, {"b", 5}, {"c", 2}, {"d", 6}, {"e", 3}, {"f", 4}, {"g", 1}},
       {"g", "a", "c", "e", "f", "b", "d"}},
      {{{"a", 200}, {"b", 7}, {"c", 0}}, {"c", "b", "a"}},  // unsigned comparison
      {{{"only", 4}}, {"only"}},
  };
  // A fresh folder per case keeps the files of earlier cases out of the scan, and the write order
  // is the byte order the scan lists.
  for (const Case& c : cases) {
    test::TempDir dir;
    std::vector<std::string> expected;
    for (const auto& [name, format] : c.listed) dir.Write(name + ".Phn", MakeHeaderBytes(format));
    for (const std::string& name : c.sorted) expected.push_back(name + ".Phn");
    SCOPED_TRACE(expected.front());
    TPhoneData data;
    test::RecordingMessenger log;
    data.LoadCatalogue(dir.path(), log);
    EXPECT_EQ(Names(data), expected);
  }
  // An empty folder gives an empty catalogue and no failure.
  TPhoneData empty;
  test::RecordingMessenger log;
  test::TempDir dir;
  empty.LoadCatalogue(dir.path(), log);
  EXPECT_EQ(empty.Count(), 0);
}

TEST(PhoneData, SwappedEntriesCarryAllTheirFields) {
  TPhoneData data;
  for (int k = 0; k < 3; ++k) {
    TDatabase db;
    db.FileName = std::string(1, static_cast<char>('a' + k));
    db.Format = static_cast<std::uint8_t>(3 - k);
    db.Title = Text255("title " + db.FileName);
    db.CityCode = Text255("code " + db.FileName);
    db.FileSize = 100 + k;
    db.RecordCount = 200 + k;
    db.ScanTime = 300 + k;
    data.Databases.push_back(db);
  }
  // Both bounds are inclusive: with (0, 2) all three entries, formats 3, 2, 1, are reversed, where
  // an exclusive end would leave c in place.
  data.SortByFormat(0, 2);
  ASSERT_EQ(Names(data), (std::vector<std::string>{"c", "b", "a"}));
  // Each entry's first index is recovered from its one-letter name, so every field is checked
  // against the values it was built with. This proves that whole entries move, not only names and
  // formats.
  for (int k = 0; k < 3; ++k) {
    const TDatabase& db = data.Databases[k];
    const int original = db.FileName[0] - 'a';
    EXPECT_EQ(db.Format, 3 - original);
    EXPECT_EQ(db.Title.view(), "title " + db.FileName);
    EXPECT_EQ(db.CityCode.view(), "code " + db.FileName);
    EXPECT_EQ(db.FileSize, 100 + original);
    EXPECT_EQ(db.RecordCount, 200 + original);
    EXPECT_EQ(db.ScanTime, 300 + original);
  }
}

// The extension matches in any letter case and dot files count. Directories, broken links and
// other extensions are left out, and a link to a file reads like its target.
TEST(PhoneData, ScanFolderTakesTheDatabaseFilesAndWhatTheirHeadersSay) {
  test::TempDir dir;
  dir.Write("b.Phn", MakeHeaderBytes(2, "  Apartments  ", " (247)", "City"));
  dir.Write("a.phn", MakeHeaderBytes(3, "Lower case", "(8312)"));
  dir.Write("C.PHN", MakeHeaderBytes(4));
  dir.Write(".hidden.Phn", MakeHeaderBytes(1, "Dot file"));
  dir.Write("My.Phn", MakeHeaderBytes(2, "Mine"));
  dir.Write("my.phn", MakeHeaderBytes(2, "Not mine"));
  dir.Write("short.Phn", MakeHeaderBytes(6, "  Short  ").substr(0, 100));
  dir.Write("empty.Phn", "");
  dir.Write("notes.txt", MakeHeaderBytes(1));
  dir.Write("x.Phn.bak", MakeHeaderBytes(1));
  std::filesystem::create_directory(dir.File("folder.Phn"));
  std::filesystem::create_symlink(dir.File("b.Phn"), dir.File("link.Phn"));
  std::filesystem::create_symlink(dir.File("gone"), dir.File("broken.Phn"));
  // On Linux a read through this link fails with an I/O error, which gives the scan one file it
  // cannot read.
  std::filesystem::create_symlink("/proc/self/mem", dir.File("bad.Phn"));

  TPhoneData data;
  test::RecordingMessenger log;
  data.ScanFolder(dir.path(), log);

  struct Entry {
    std::string name;
    int format;
    std::string title, city_code;
  };
  // Entries stay in byte order of name, not by format. Only the exact name My.Phn gets format 1
  // whatever its header holds, while my.phn keeps 2. Titles lose their outer blanks, except for a
  // header cut short to 100 bytes, which keeps format 6 and an untrimmed title. An empty file
  // gives format 0 and empty texts.
  const std::vector<Entry> expected = {
      {".hidden.Phn", 1, "Dot file", ""},
      {"C.PHN", 4, "", ""},
      {"My.Phn", 1, "Mine", ""},
      {"a.phn", 3, "Lower case", "(8312)"},
      {"b.Phn", 2, "Apartments", " (247)"},  // the city code as stored
      {"empty.Phn", 0, "", ""},
      {"link.Phn", 2, "Apartments", " (247)"},
      {"my.phn", 2, "Not mine", ""},
      {"short.Phn", 6, "  Short  ", ""},  // untrimmed
  };
  ASSERT_EQ(data.Count(), static_cast<int>(expected.size()));
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(expected[k].name);
    EXPECT_EQ(data.Databases[k].FileName, expected[k].name);
    EXPECT_EQ(data.Databases[k].Format, expected[k].format);
    EXPECT_EQ(data.Databases[k].Title.view(), expected[k].title);
    EXPECT_EQ(data.Databases[k].CityCode.view(), expected[k].city_code);
  }
  // The unreadable file is left out and named in the log with the system's text.
  ASSERT_EQ(log.log.size(), 1u);
  EXPECT_NE(log.log[0].find("bad.Phn"), std::string::npos);
  EXPECT_NE(log.log[0].find("Ошибка ввода-вывода: диск или носитель неисправен"),
            std::string::npos);
  // The read failure is only logged; no message box is raised.
  EXPECT_TRUE(log.messages.empty());
}

// The figures from the last search belong to positions, not to files: a rescan refreshes names and
// headers but leaves FileSize, RecordCount and ScanTime in their slots.
TEST(PhoneData, RescanKeepsTheFiguresOfTheLastSearchByPosition) {
  test::TempDir dir;
  dir.Write("a.Phn", MakeHeaderBytes(1, "A"));
  dir.Write("b.Phn", MakeHeaderBytes(1, "B"));
  dir.Write("c.Phn", MakeHeaderBytes(1, "C"));
  TPhoneData data;
  test::RecordingMessenger log;
  data.ScanFolder(dir.path(), log);
  for (int k = 0; k < 3; ++k) {
    data.Databases[k].FileSize = 10 + k;
    data.Databases[k].RecordCount = 20 + k;
    data.Databases[k].ScanTime = 30 + k;
  }
  std::filesystem::remove(dir.File("a.Phn"));
  dir.Write("d.Phn", MakeHeaderBytes(2, "D"));
  dir.Write("e.Phn", MakeHeaderBytes(2, "E"));
  // a.Phn is gone and two files are added, so every name shifts down by one place.
  data.ScanFolder(dir.path(), log);

  ASSERT_EQ(Names(data), (std::vector<std::string>{"b.Phn", "c.Phn", "d.Phn", "e.Phn"}));
  EXPECT_EQ(data.Databases[0].Title.view(), "B");
  EXPECT_EQ(data.Databases[2].Format, 2);
  // b.Phn now sits at index 0 and shows 10, 20 and 30, the figures a.Phn had there before.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(data.Databases[k].FileSize, 10 + k);
    EXPECT_EQ(data.Databases[k].RecordCount, 20 + k);
    EXPECT_EQ(data.Databases[k].ScanTime, 30 + k);
  }
  // A position that did not exist before starts with zero figures.
  EXPECT_EQ(data.Databases[3].FileSize, 0);
  EXPECT_EQ(data.Databases[3].RecordCount, 0);
}

// 150 files go past 128 entries. The formats k % 7 cover 0 to 6, and the loop checks that they do
// not decrease along the catalogue.
TEST(PhoneData, HoldsMoreThan128Databases) {
  test::TempDir dir;
  for (int k = 0; k < 150; ++k)
    dir.Write("db" + std::to_string(1000 + k) + ".Phn", MakeHeaderBytes(k % 7));
  TPhoneData data;
  test::RecordingMessenger log;
  data.LoadCatalogue(dir.path(), log);
  ASSERT_EQ(data.Count(), 150);
  for (int k = 1; k < 150; ++k) EXPECT_LE(data.Databases[k - 1].Format, data.Databases[k].Format);
}

// A database is searched only when its format is enabled. It must also pass the city code check:
// an empty box or an empty stored code matches anything, otherwise the bytes must match exactly,
// so letter case and a trailing blank both fail.
TEST(PhoneData, IsSearchedByFormatAndCityCode) {
  struct Case {
    unsigned char format;
    std::string city_code, box;
    bool searched;
  } cases[] = {
      {2, "(247)", "(247)", true},
      {2, "(247)", "", true},
      {2, "(247)", "(8312)", false},
      {2, "", "(8312)", true},
      {2, "(247)", "(247) ", false},
      {3, "(abc)", "(ABC)", false},
      {0, "", "", false},
      {7, "", "", false},
      {4, "", "", false},
  };
  TPhoneData data;
  data.InitFormats();
  // With format 4 switched off, the last case fails on its format alone, and formats 0 and 7 fail
  // because InitFormats never enables them.
  data.FormatEnabled[4] = false;  // as the pager toggle switched off
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + " '" + c.city_code + "' '" + c.box + "'");
    // One single-entry catalogue is reused, and each case resets the entry to defaults before it
    // sets format and code.
    data.Databases.assign(1, TDatabase{});
    data.Databases[0].Format = c.format;
    data.Databases[0].CityCode = Text255(c.city_code);
    EXPECT_EQ(data.IsSearched(0, Text255(c.box)), c.searched);
  }
}

// A database toggle switches its formats, and only those, off and back on; the partner follows.
TEST(PhoneData, ADatabaseToggleSwitchesItsFormatsBothWays) {
  // Each kind owns fixed format codes: notebooks 1 and 5, home phones 2 and 6, pagers 4,
  // organizations 3.
  struct Case {
    DatabaseKind kind;
    std::vector<int> formats;
  } cases[] = {
      {DatabaseKind::kNotebooks, {1, 5}},
      {DatabaseKind::kHomePhones, {2, 6}},
      {DatabaseKind::kPagers, {4}},
      {DatabaseKind::kOrganizations, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TPhoneData data;
    data.InitFormats();
    // A copy of the flags lets the test check that switching off and back on restores exactly what
    // InitFormats set.
    const auto before = data.FormatEnabled;
    SetDatabaseEnabled(data, c.kind, false);
    EXPECT_FALSE(DatabaseEnabled(data, c.kind));
    // Only the kind's own codes turn false; every other flag keeps its earlier value.
    for (int f = 0; f < 256; ++f) {
      const bool switched = std::find(c.formats.begin(), c.formats.end(), f) != c.formats.end();
      EXPECT_EQ(data.FormatEnabled[f], switched ? false : before[f]) << f;
    }
    // DatabaseTogglesOf gives four flags indexed by DatabaseKind: all on except the kind just
    // switched off.
    DatabaseToggles on = {true, true, true, true};
    on[static_cast<std::size_t>(c.kind)] = false;
    EXPECT_EQ(DatabaseTogglesOf(data), on);
    SetDatabaseEnabled(data, c.kind, true);
    EXPECT_EQ(data.FormatEnabled, before);
  }
}

}  // namespace
}  // namespace abonix
