/*
 * Tests TStreetTable. LoadStreets reads a street file into names at indices 1 to Count, and
 * SetFreeStreet fills slot 0. GetStreetName answers by Current, and StreetsDosToWin converts the
 * loaded names in place. A missing file shows an error box and leaves the table empty, while a
 * failing read throws IoError. LoadStreetsFromFolder looks up the file in a folder, ignoring
 * letter case.
 */
#include "catalogue/street_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "text/io_error.h"

namespace abonix {
namespace {

// Names are counted from 1 and index 0 is the free slot, so this gives only the names read from
// the file.
std::vector<std::string> Loaded(const TStreetTable& table) {
  std::vector<std::string> names;
  for (int i = 1; i <= table.Count; ++i) names.emplace_back(table.Name(i));
  return names;
}

// The lines of the message are joined with "\r", and the test compares the text byte for byte.
std::string MissingMessage(const std::string& path) {
  return "Файл " + path +
         " не найден.\rПоиск по улицам в базах данных 'квартиры' и 'организации' невозможен.\r"
         "Файл Street распространяется вместе с соответствующими базами данных.\r"
         "Если Вы пользуетесь только записной книжкой - создайте файл Street нулевой длины в "
         "рабочей папке программы.";
}

// A CR ends a line with or without an LF, while a lone LF stays inside the name. Blanks, tabs and
// control bytes before a name are skipped, trailing blanks stay, and lines of blanks add nothing.
// A name longer than 255 bytes goes on as the next name, whose leading blank is skipped. Ctrl-Z
// ends reading: "B\x1AC" keeps B, and nothing after it is read.
TEST(StreetTable, LoadingSkipsSplitsAndStopsByTheFileRules) {
  const std::string x255(255, 'x');
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> names;
  } cases[] = {
      {"zero length", "", {}},
      {"blank line, leading blanks", "\x80\r\n\r\n  \x81\r\n", {"\x80", "\x81"}},
      {"trailing blanks stay", "Lenina  \r\nMira\r\n", {"Lenina  ", "Mira"}},
      {"no line end at the end", "A\r\nB", {"A", "B"}},
      {"CR alone ends a line", "A\rB\rC\r", {"A", "B", "C"}},
      {"LF alone does not", "abc\ndef\nghi\n", {"abc\ndef\nghi\n"}},
      {"tabs and control characters skipped", "\t\x01 X\r\n\x1F\r\n", {"X"}},
      {"lines of blanks count not", "   \r\n \t \r\nA\r\n", {"A"}},
      {"300 characters give two names",
       std::string(255, 'a') + std::string(45, 'b') + "\r\n",
       {std::string(255, 'a'), std::string(45, 'b')}},
      {"exactly 255", x255 + "\r\nY\r\n", {x255, "Y"}},
      {"256th character a blank", x255 + " y\r\n", {x255, "y"}},
      {"Ctrl-Z inside a name",
       "A\r\nB\x1A"
       "C\r\nD\r\n",
       {"A", "B"}},
      {"Ctrl-Z between names", "A\r\n\x1A\r\nD\r\n", {"A"}},
      {"Ctrl-Z at the start",
       "\x1A"
       "A\r\n",
       {}},
      {"bytes above 127 are text", "\xA0\xE1\r\n", {"\xA0\xE1"}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same file, and each case uses a fresh table.
    const std::string path = dir.Write("street", c.file);
    TStreetTable table;
    test::RecordingMessenger messenger;
    table.LoadStreets(path, messenger);
    EXPECT_EQ(Loaded(table), c.names);
    EXPECT_TRUE(messenger.messages.empty());
  }
}

// A second load replaces the names; it does not append, and nothing of the longer first name is
// left.
TEST(StreetTable, ReloadingReplacesTheNames) {
  test::TempDir dir;
  TStreetTable table;
  test::RecordingMessenger messenger;
  table.LoadStreets(dir.Write("street", "Longer name\r\nB\r\n"), messenger);
  table.LoadStreets(dir.Write("street", "A\r\n"), messenger);
  EXPECT_EQ(Loaded(table), (std::vector<std::string>{"A"}));
}

// 8300 lines of 39 bytes make about 324000 bytes, more than one read chunk. Only the first 8191
// names are kept, each one whole.
TEST(StreetTable, KeepsTheFirst8191Names) {
  test::TempDir dir;
  std::string file;
  char line[64];
  for (int i = 1; i <= 8300; ++i) {
    std::snprintf(line, sizeof line, "Street number %05d with a longer name\r\n", i);
    file += line;  // the whole file spans several read chunks
  }
  TStreetTable table;
  test::RecordingMessenger messenger;
  table.LoadStreets(dir.Write("street", file), messenger);
  ASSERT_EQ(table.Count, 8191);
  for (int i = 1; i <= 8191; ++i) {
    std::snprintf(line, sizeof line, "Street number %05d with a longer name", i);
    ASSERT_EQ(table.Name(i), line);
  }
}

// A name is loaded first, so the test proves that a missing file empties a table that was full.
TEST(StreetTable, MissingFileIsToldAndLeavesTheTableEmpty) {
  test::TempDir dir;
  TStreetTable table;
  test::RecordingMessenger messenger;
  table.LoadStreets(dir.Write("street", "A\r\n"), messenger);
  ASSERT_EQ(table.Count, 1);

  // The file was written as "street"; on a case-sensitive file system this differently cased path
  // does not exist.
  const std::string path = dir.File("Street");
  table.LoadStreets(path, messenger);
  EXPECT_EQ(table.Count, 0);
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].text, MissingMessage(path));
  EXPECT_EQ(messenger.messages[0].caption, "Ошибка");
  EXPECT_EQ(messenger.messages[0].kind, MessageKind::kError);
  EXPECT_EQ(messenger.messages[0].buttons, kButtonOk);
}

TEST(StreetTable, ReadFailureRaises) {
  test::TempDir dir;
  std::filesystem::create_symlink("/proc/self/mem", dir.File("street"));
  TStreetTable table;
  test::RecordingMessenger messenger;
  EXPECT_THROW(table.LoadStreets(dir.File("street"), messenger), IoError);
  EXPECT_EQ(table.Count, 0);
  // A read failure raises IoError instead of showing a message, and the table stays empty.
  EXPECT_TRUE(messenger.messages.empty());
}

TEST(StreetTable, FolderFileIsFoundIgnoringLetterCase) {
  test::TempDir dir;
  TStreetTable table;
  test::RecordingMessenger messenger;

  // In an empty folder the message names the folder path plus "street" in lower case.
  table.LoadStreetsFromFolder(dir.path(), messenger);
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_EQ(messenger.messages[0].text, MissingMessage(dir.path() + "street"));

  // A directory named STREET comes first in byte order but is passed over.
  std::filesystem::create_directory(dir.File("STREET"));  // a folder is no street file
  dir.Write("Street", "Upper\r\n");
  dir.Write("street", "Lower\r\n");
  table.LoadStreetsFromFolder(dir.path(), messenger);
  // The count does not grow, so a found file raises no message.
  EXPECT_EQ(messenger.messages.size(), 1u);
  // "Street" comes before "street" in byte order, so its name is loaded.
  EXPECT_EQ(Loaded(table), (std::vector<std::string>{"Upper"}));  // first in byte order
}

// The free slot is set after loading, and conversion touches only indices 1 to Count, so slot 0
// keeps its byte.
TEST(StreetTable, ConvertsNamesFromDosButNotTheFreeSlot) {
  test::TempDir dir;
  TStreetTable table;
  test::RecordingMessenger messenger;
  table.LoadStreets(dir.Write("street", "\x8B\xA5\xAD\xA8\xAD\xA0\r\n\x8C\xA8\xE0\xA0\r\n"),
                    messenger);
  table.SetFreeStreet(Text255("\x80"));
  table.StreetsDosToWin();
  EXPECT_EQ(Cp1251ToUtf8(table.Name(1)), "Ленина");
  EXPECT_EQ(Cp1251ToUtf8(table.Name(2)), "Мира");
  EXPECT_EQ(table.Name(0), "\x80");
}

TEST(StreetTable, GetStreetNameByCurrent) {
  test::TempDir dir;
  TStreetTable table;
  test::RecordingMessenger messenger;
  table.LoadStreets(dir.Write("street", "A\r\nB\r\n"), messenger);
  // The out-of-range answer is a fixed Windows-1251 text of 52 bytes.
  const std::string out_of_range =
      Utf8ToCp1251("Соответствующей записи в файле Street. не существует").bytes;
  ASSERT_EQ(out_of_range.size(), 52u);

  table.SetFreeStreet(Text255("Free text"));
  // Current 0 selects the free slot.
  EXPECT_EQ(table.Current, 0);
  EXPECT_EQ(table.GetStreetName(), "Free text");
  struct Case {
    std::uint16_t current;
    std::string name;
  } cases[] = {{1, "A"}, {2, "B"}, {3, out_of_range}, {8191, out_of_range}, {65535, out_of_range}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    table.Current = c.current;
    EXPECT_EQ(table.GetStreetName(), c.name);
  }
  table.SetFreeStreet(Text255());
  EXPECT_EQ(table.GetStreetName(), "");

  // A fresh table answers an empty text at Current 0 and the out-of-range text for any other
  // index.
  TStreetTable empty;
  EXPECT_EQ(empty.GetStreetName(), "");
  empty.Current = 1;
  EXPECT_EQ(empty.GetStreetName(), out_of_range);
}

}  // namespace
}  // namespace abonix
