// abonix-find run as a program over a hand-made folder holding one database of every format:
// its rows, its exit statuses, --count, --max, --stats and the other options.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mkcity/city_generator.h"
#include "search/engine_harness.h"
#include "support/temp_dir.h"
#include "text/primitives.h"

namespace abonix {
namespace {

// Builds a string from byte values, so the database bodies below can be written byte for byte.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A line of the Street file: CP866, CR LF.
std::string DosLine(std::string_view utf8) {
  // Converts UTF-8 to Windows-1251, then each byte to CP866, and ends the line with CR LF.
  std::string s = Utf8ToCp1251(utf8).bytes;
  for (char& c : s) c = static_cast<char>(WinToDosChar(static_cast<std::uint8_t>(c)));
  return s + "\r\n";
}

// status stays -1 when the program did not exit normally.
struct Result {
  int status = -1;
  std::string out, err;
};

// Wraps arg in single quotes for the shell. An embedded quote closes the quoting, adds an escaped
// quote and reopens, so it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class AbonixFind : public ::testing::Test {
 protected:
  // Writes the Street file and one database of each of the six formats into dir_. The expected
  // rows name street 1 as Ленина and street 5 as Пушкина, the first and fifth lines written here.
  AbonixFind() {
    // The environment may point elsewhere; by default the tool built beside these tests.
    const char* tools = std::getenv("ABONIX_TOOLS_DIR");
    program_ = std::string(tools ? tools : ABONIX_BUILT_TOOLS_DIR) + "/abonix-find";

    dir_.Write("Street", DosLine("Ленина") + DosLine("Мира") + DosLine("Садовая") +
                             DosLine("Горького") + DosLine("Пушкина"));
    // Format 1, fixed records.
    dir_.Write("My.Phn", test::DatabaseHeader(1) +
                             test::NotebookRecord({"Петров Пётр", "(8312)123456", "ул. Мира",
                                                   "5а/1", "12", "1 мая", "друг"},
                                                  true));
    // Format 2: ИВА А.Б. at street 5, house 12А/2, apartment 23, telephone 454851; then the
    // feminine form (control 31) at street 1, house 1, apartment 1, telephone 16, no initials.
    dir_.Write("Flats.Phn",
               test::DatabaseHeader(2, "(8312)") +
                   Bytes({0x03, 0x29, 0x00, 0x02, 0x03, 0x73, 0x01, 0x0C, 0x6F, 0x80, 0x81, 0x88,
                          0x82, 0x80}) +
                   Bytes({0x1F, 0x08, 0x00, 0x40, 0x00, 0x10, 0x00, 0x01, 0x00, 0x20, 0x20}));
    // Format 3: ШКОЛА 5 (street 5, house 12, type ШК, key word ОБЩ) and its line ДИРЕКТОР.
    dir_.Write("Firms.Phn",
               test::DatabaseHeader(3) +
                   Bytes({0x07, 0x28, 0x00, 0x00, 0x03, 0x00, 0x00, 0x6E, 0x20, 0xA4, 0x16,
                          0x00, 0x0F, 0x05, 0x00, 0x80, 0x41, 0xEE, 0x60, 0x64, 0x2F}) +
                   Bytes({0x88, 0x03, 0x0C, 0x6F, 0xDA, 0x9E, 0x66, 0xA0, 0x68, 0xA4}));
    // Format 4: ИВАНОВ, operator 2, telephone 12345; the same name again with operator 1.
    dir_.Write("Pagers.Phn",
               test::DatabaseHeader(4) +
                   Bytes({0x06, 0x00, 0x29, 0x03, 0x03, 0xC8, 0xC2, 0xC0, 0xCD, 0xCE, 0xC2}) +
                   Bytes({0x00, 0x00, 0x19, 0x03, 0x03}));
    // Format 5, packed records.
    dir_.Write("Work.Phn",
               test::DatabaseHeader(5, "(247)") +
                   test::NotebookRecord({"Сидорова", "1234567", "", "", "", "", ""}, false));
    // Format 6: the subscriber of Flats.Phn.
    dir_.Write("FlatsWin.Phn",
               test::DatabaseHeader(6) + Bytes({0x0C, 0x6F, 0x73, 0x01, 0x29, 0x00, 0x02, 0x03,
                                                0x03, 0xC8, 0xC2, 0xC0, 0xC0, 0xC1}));
  }

  // with_folder false leaves out --folder, so a test can pass its own or rely on the default.
  // Output goes to files in out_, stdin is /dev/null so the program never waits for input, and
  // XDG_CACHE_HOME is set for this one command only.
  Result Run(std::vector<std::string> args, bool with_folder = true) {
    std::string cmd = Quote(program_);
    if (with_folder) cmd += " --folder " + Quote(dir_.path());
    for (const std::string& a : args) cmd.append(" ").append(Quote(a));
    // The surname indexes go to a cache folder of the test's own.
    cmd = "XDG_CACHE_HOME=" + Quote(out_.File("cache")) + " " + cmd;
    cmd += " >" + Quote(out_.File("out")) + " 2>" + Quote(out_.File("err")) + " </dev/null";
    Result r;
    const int raw = std::system(cmd.c_str());
    // A run ended by a signal has no exit status and is reported as -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = test::TempDir::Read(out_.File("out"));
    r.err = test::TempDir::Read(out_.File("err"));
    return r;
  }

  // dir_ holds the databases and out_ holds the captured output and the cache, so files the tests
  // write stay out of the data folder.
  test::TempDir dir_, out_;
  std::string program_;
};

// The rows of the whole fixture, in catalogue order (by format code), as the grid shows them.
const char* const kRowMy = "Петров Пётр\tул. Мира\t5а/1\t12\t(8312) 12-34-56\t1 мая\tдруг";
// The Flats telephones carry no "(8312)" in front although their database has that code. Only the
// notebook's telephone, stored with its code, shows one.
const char* const kRowFlats1 = "ИВА А.Б.\tПушкина\t12А/2\t23\t45-48-51\t\t";
const char* const kRowFlats2 = "ИВАА\tЛенина\t1\t1\t00-00-16\t\t";
const char* const kRowFirm = "ШКОЛА 5\tПушкина\t12\t\t\t\tШК;ОБЩ      ";
// The organization's line row starts with three blanks, carries the telephone and follows its
// organization's row.
const char* const kRowLine = "   ДИРЕКТОР\t\t\t\t45-48-51\t\t";
const char* const kRowPager1 = "ИВАНОВ\t\t\t\t1-23-45\t\tРадуга-поиск";
const char* const kRowPager2 = "ИВАНОВ\t\t\t\t1-23-45\t\tВессолинк";
const char* const kRowWork = "Сидорова\t\t\t\t1-23-45-67\t\t";
const char* const kRowFlatsWin = "ИВА А.Б.\tПушкина\t12А/2\t23\t45-48-51\t\t";

// Numbers the rows from 1 with a tab after each number, as the tool writes them.
std::string Numbered(std::vector<const char*> rows) {
  std::string out;
  int n = 0;
  for (const char* r : rows) out += std::to_string(++n) + "\t" + r + "\n";
  return out;
}

// A surname box whose ":" is byte 300, beyond what the conditions keep.
const std::string kColonAt300 = std::string("т").append(298, ' ').append(":");

TEST_F(AbonixFind, WritesTheRowsOfEveryFormat) {
  // Stops at once when the program is missing, rather than failing every case.
  ASSERT_TRUE(std::filesystem::exists(program_)) << program_;
  struct Case {
    std::vector<std::string> args;
    std::vector<const char*> rows;
  } cases[] = {
      {{},
       {kRowMy, kRowFlats1, kRowFlats2, kRowFirm, kRowLine, kRowPager1, kRowPager2, kRowWork,
        kRowFlatsWin}},
      {{"--surname", "ива"}, {kRowFlats1, kRowFlats2, kRowPager1, kRowPager2, kRowFlatsWin}},
      {{"--surname", "ива", "--surname-mode", "equal"}, {}},
      {{"--surname", "иваа", "--surname-mode", "equal"}, {kRowFlats2}},
      {{"--surname2", "а.б"}, {kRowFlats1, kRowFlatsWin}},  // substring by default
      {{"--surname2", "а.б", "--surname2-mode", "prefix"}, {}},
      {{"--phone", "45-48-51", "--phone-mode", "equal"},
       {kRowFlats1, kRowFirm, kRowLine, kRowFlatsWin}},
      {{"--keyword", "об"}, {kRowFirm, kRowLine}},
      {{"--type", "ш", "--keyword", "общ"}, {kRowFirm, kRowLine}},
      {{"--keyword", "бщ"}, {}},
      {{"--street", "пуш", "--house", "12"}, {kRowFirm, kRowLine}},  // exactly 12
      {{"--street", "пуш", "--house", "12", "--house-mode", "house"},
       {kRowFlats1, kRowFirm, kRowLine, kRowFlatsWin}},
      {{"--house", "2", "--house-mode", "building"}, {kRowFlats1, kRowFlatsWin}},
      {{"--apartment", "10:30"}, {kRowMy, kRowFlats1, kRowFlatsWin}},  // ":" gives the range
      {{"--apartment", "10:30", "--no-auto-range"}, {}},               // apartment 10 exactly
      {{"--apartment", "12", "--apartment-mode", "ge"}, {kRowMy, kRowFlats1, kRowFlatsWin}},
      {{"--surname", "ив?"}, {kRowFlats1, kRowFlats2, kRowPager1, kRowPager2, kRowFlatsWin}},
      {{"--surname", "ив?", "--no-auto-mask"}, {}},
      // A ":" at byte 300 still gives the range, from "Т" open above.
      {{"--surname", kColonAt300}, {kRowFirm, kRowLine}},
      {{"--surname", kColonAt300, "--no-auto-range"}, {}},
      {{"--city", "(247)"},
       {kRowMy, kRowFirm, kRowLine, kRowPager1, kRowPager2, kRowWork, kRowFlatsWin}},
      {{"--no-notebook", "--no-home", "--no-organizations"}, {kRowPager1, kRowPager2}},
      {{"--no-pagers", "--no-organizations", "--no-home"}, {kRowMy, kRowWork}},
      {{"--phone=1234567", "--phone-mode=equal"}, {kRowWork}},
      // Telephones as people write them, read so only when the text as typed finds nothing.
      {{"--phone", "45 48 51"}, {kRowFlats1, kRowFirm, kRowLine, kRowFlatsWin}},
      {{"--phone", "(8312) 45-48-51"}, {kRowFlats1, kRowFirm, kRowLine, kRowFlatsWin}},
      {{"--phone", "+7 247 454851"}, {kRowFirm, kRowLine, kRowFlatsWin}},
      {{"--phone", "(8312) 12-34-56"}, {kRowMy}},  // as the grid shows it
      {{"--phone", "(8312) 99-99-99"}, {}},
  };
  // Every case with no rows must also give status 1 and the not-found message. Every case with
  // rows must give status 0 and an empty stderr.
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& a : c.args) trace += a + " ";
    SCOPED_TRACE(trace);
    const Result r = Run(c.args);
    EXPECT_EQ(r.out, Numbered(c.rows));
    if (c.rows.empty()) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "Абонент не найден.\n");
    } else {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
    }
  }
}

// --count reports all 9 rows even with --max 3. A count of 0 still gives status 1 and the message.
TEST_F(AbonixFind, CountsWithoutTheCap) {
  Result r = Run({"--count"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "9\n");
  EXPECT_EQ(r.err, "");
  r = Run({"--count", "--max", "3"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "9\n");
  EXPECT_EQ(r.err, "");
  r = Run({"--count", "--surname", "яя"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0\n");
  EXPECT_EQ(r.err, "Абонент не найден.\n");
}

// Without --similar, the suggestion and its count go to stderr and status stays 1. With it, the
// suggested rows are written and status is 0, while stderr still says nothing was found as typed.
// c.args[1] is the surname, used to trace the case.
TEST_F(AbonixFind, OffersWhatWasProbablyMeantAndShowsItOnRequest) {
  const std::string pagers = Numbered({kRowPager1, kRowPager2});
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--surname", "Bdfyjd"},
       1,
       "",
       "Абонент не найден.\nВозможно, «Иванов» (другая раскладка): 2\n"},
      {{"--surname", "Bdfyjd", "--similar"},
       0,
       pagers,
       "Абонент не найден.\nВозможно, «Иванов» (другая раскладка): 2\n"},
      {{"--surname", "Ivanov", "--similar"},
       0,
       pagers,
       "Абонент не найден.\nВозможно, «Иванов» (латиница): 2\n"},
      {{"--surname", "Козлов", "--similar"}, 1, "", "Абонент не найден.\n"},
      {{"--surname", "Иванов", "--similar"}, 0, pagers, ""},  // found as typed: nothing else
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.out, c.out) << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[1];
  }
}

TEST_F(AbonixFind, TheCapStopsWithAMessageAndStatusZero) {
  Result r = Run({"--max", "3"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Numbered({kRowMy, kRowFlats1, kRowFlats2}));
  EXPECT_EQ(r.err, "Поиск прерван.\n");
  // The cap met between an organization row and its line row: the message comes once.
  r = Run({"--max", "4"});
  EXPECT_EQ(r.out, Numbered({kRowMy, kRowFlats1, kRowFlats2, kRowFirm}));
  EXPECT_EQ(r.err, "Поиск прерван.\n");
  r = Run({"--max", "0"});
  EXPECT_EQ(r.status, 1);  // nothing shown
  EXPECT_EQ(r.out, "");
  // With nothing shown both messages appear, the cap's first.
  EXPECT_EQ(r.err, "Поиск прерван.\nАбонент не найден.\n");
}

// A header, six databases and a total make eight lines. The sizes add to 384 + 281 + 287 + 0 + 278
// + 270 = 1500 and the counts to 1 + 2 + 1 + 0 + 1 + 1 = 6. Pagers.Phn is still listed, with
// zeros, under --no-pagers. My.Phn counts its one record though Петров does not match "ива".
TEST_F(AbonixFind, WritesTheStatisticsToStderr) {
  const Result r = Run({"--stats", "--no-pagers", "--surname", "ива"});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t p; (p = r.err.find('\n', start)) != std::string::npos; start = p + 1)
    lines.push_back(r.err.substr(start, p - start));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0],
            "Имя файла\tФормат\tКод города\tРазмер\tКол-во абонентов\tВремя обработки\tСкорость");
  // Times vary; everything up to them is fixed.
  const std::vector<std::string> fixed = {
      "My.Phn\tзаписная книжка\t\t384 байт\t1\t",
      "Flats.Phn\tквартиры\t(8312)\t281 байт\t2\t",
      "Firms.Phn\tорганизации\t\t287 байт\t1\t",
      "Pagers.Phn\tпейджеры\t\t0 байт\t0\t",
      "Work.Phn\tзаписная книжка(упакованный формат)\t(247)\t278 байт\t1\t",
      "FlatsWin.Phn\tквартиры Win\t\t270 байт\t1\t",
      "Всего\t6 файл(ов)\t\t1500 байт\t6\t",
  };
  // Each line is compared only up to the length of its fixed prefix, leaving the time columns
  // free.
  for (std::size_t i = 0; i < fixed.size(); ++i)
    EXPECT_EQ(lines[i + 1].substr(0, fixed[i].size()), fixed[i]) << lines[i + 1];
}

// The CSV starts with a UTF-8 byte order mark, separates fields with ";", ends lines with CR LF
// and quotes the field that holds ";".
TEST_F(AbonixFind, WritesCsvAndJsonOnRequest) {
  const std::vector<std::string> query = {"--keyword", "об"};
  const Result tsv = Run({"--keyword", "об", "--format", "tsv"});
  EXPECT_EQ(tsv.out, Numbered({kRowFirm, kRowLine}));

  std::vector<std::string> args = query;
  args.insert(args.end(), {"--format", "csv"});
  const Result csv = Run(args);
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "\xEF\xBB\xBF№;Абонент;Улица;Дом;Квартира;Телефон;День рождения;Примечание\r\n"
            "1;ШКОЛА 5;Пушкина;12;;;;\"ШК;ОБЩ      \"\r\n"
            "2;   ДИРЕКТОР;;;;45-48-51;;\r\n");

  // The JSON output has one object per line, with every field a string.
  args = {"--surname", "иваа", "--surname-mode", "equal", "--format=json"};
  const Result json = Run(args);
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\"database\":\"Flats.Phn\",\"number\":\"1\",\"name\":\"ИВАА\",\"street\":\"Ленина\","
            "\"house\":\"1\",\"apartment\":\"1\",\"phone\":\"00-00-16\",\"birthday\":\"\","
            "\"note\":\"\"}\n");
  // Every row names its own database, the organization's line rows too.
  const Result all = Run({"--format", "json", "--no-pagers"});
  std::vector<std::string> databases;
  std::size_t at = 0;
  // 13 is the length of {"database":" so p + 13 starts the name, which ends at the next quote.
  for (std::size_t p; (p = all.out.find("{\"database\":\"", at)) != std::string::npos; at = p + 1)
    databases.push_back(all.out.substr(p + 13, all.out.find('"', p + 13) - p - 13));
  // Firms.Phn appears twice, once for the organization and once for its line row. Pagers.Phn is
  // left out by --no-pagers.
  EXPECT_EQ(databases, (std::vector<std::string>{"My.Phn", "Flats.Phn", "Flats.Phn", "Firms.Phn",
                                                 "Firms.Phn", "Work.Phn", "FlatsWin.Phn"}));
  // --count counts whatever the format.
  EXPECT_EQ(Run({"--count", "--format", "json"}).out, "9\n");
}

// Every bad use gives status 2, nothing on stdout, and a message starting with the program's name
// and holding the usage. A third --type and a seventh --keyword are refused, and --max must be a
// non-negative whole number that fits.
TEST_F(AbonixFind, BadArgumentsGiveStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"surname"},
      {"--surname"},
      {"--surname-mode", "begins"},
      {"--house-mode", "prefix"},
      {"--apartment-mode", "mask"},
      {"--max", "-1"},
      {"--max", "12x"},
      {"--max", "99999999999"},
      {"--type", "а", "--type", "б", "--type", "в"},
      {"--keyword", "1", "--keyword", "2", "--keyword", "3", "--keyword", "4", "--keyword", "5",
       "--keyword", "6", "--keyword", "7"},
      {"--surname", "снег ☃"},  // Windows-1251 cannot hold it
      {"--city", "\xff"},       // not UTF-8
      {"--count=yes"},
      {"--format", "xml"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("abonix-find: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: abonix-find"), std::string::npos);
  }
}

// A missing folder gives status 3 and the IoError text. The absence of "terminate" shows the error
// was reported, not left to end the program through std::terminate.
TEST_F(AbonixFind, InputOutputErrorsGiveStatusThreeWithTheSystemText) {
  Result r = Run({"--folder", dir_.File("missing")}, false);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Нет такого файла или папки"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("terminate"), std::string::npos);

  // A file given as the folder is refused with its own text.
  r = Run({"--folder", dir_.File("My.Phn")}, false);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("Это не папка"), std::string::npos) << r.err;
}

TEST_F(AbonixFind, DefaultsToTheFolderOfTheProgramFile) {
  // A copy of the program placed beside the databases finds them without --folder.
  const std::string copy = dir_.File("abonix-find");
  // The copy sits in dir_ beside the databases, so without --folder the program must find them by
  // its own location.
  std::filesystem::copy_file(program_, copy);
  const std::string saved = program_;
  program_ = copy;
  const Result r = Run({"--count"}, false);
  // program_ is put back right after the run, so the fixture's state is restored whatever the
  // checks find.
  program_ = saved;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "9\n");
  EXPECT_EQ(r.err, "");
}

// A surname search builds the index of each home telephone database in the cache folder on first
// use and reads through it from then on; the rows and figures are those of a scan, and nothing
// is written into the data folder.
TEST_F(AbonixFind, SurnameIndexesGiveTheRowsOfTheScan) {
  test::TempDir city_dir;
  city::CityOptions options;
  options.apartments = 6000;
  options.apartments_win = 2000;
  options.organizations = options.pagers = 0;
  options.notebook_records = 0;
  options.streets = 100;
  // Generates 6000 apartments in one database and 2000 in the other, with no organizations, pagers
  // or notebook records, over 100 streets.
  city::WriteCity(city_dir.path(), options);
  // Lists the data folder's file names sorted, so the listings from before and after the searches
  // can be compared.
  const auto folder_files = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(city_dir.path()))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = folder_files();
  const std::vector<std::vector<std::string>> searches = {
      {"--surname", "ива"},
      {"--surname", "кабанов", "--surname-mode", "equal"},
      {"--surname", "к", "--max", "5"},
      {"--surname", "б:г", "--count"},
      {"--surname", "с", "--house", "2", "--house-mode", "house", "--stats"},
  };
  // Round 0 builds the indexes and round 1 reads through them; both must match the scan.
  for (int round = 0; round < 2; ++round)  // the first builds the indexes
    for (std::vector<std::string> args : searches) {
      // After these four arguments, args[4] is "--surname" and args[5] the surname named in the
      // trace.
      args.insert(args.begin(), {"--folder", city_dir.path(), "--city", ""});
      SCOPED_TRACE(args[5] + (round ? ", index built" : ""));
      const Result indexed = Run(args, false);
      // The same search with --no-index gives the scan to compare against.
      args.push_back("--no-index");
      const Result scanned = Run(args, false);
      EXPECT_EQ(indexed.status, 0);
      EXPECT_EQ(indexed.out, scanned.out);
      // The figures but the times (the stats' sixth and seventh columns).
      auto figures = [](const std::string& err) {
        std::string out;
        for (std::size_t at = 0; at < err.size();) {
          const std::size_t end = err.find('\n', at);
          std::string line = err.substr(at, end - at);
          std::size_t tab = 0;
          for (int column = 0; column < 5 && tab != std::string::npos; ++column)
            tab = line.find('\t', tab + 1);
          out += line.substr(0, tab) + "\n";
          // The last piece may lack a newline, so at jumps to the end to stop the loop.
          at = end == std::string::npos ? err.size() : end + 1;
        }
        return out;
      };
      EXPECT_EQ(figures(indexed.err), figures(scanned.err));
    }
  // The cache's abonix folder must hold two entries, one for each of the two home telephone
  // databases the options ask for.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out_.File("cache/abonix")),
                          std::filesystem::directory_iterator()),
            2);
  // The data folder must hold the same files as before the searches.
  EXPECT_EQ(folder_files(), before);
}

}  // namespace
}  // namespace abonix
