/*
 * Tests the folder helpers: listing regular files in byte order, comparing names while ignoring
 * letter case (Latin and Russian), naming a file's type for file dialogs, and finding a file by
 * name in any case. Malformed UTF-8 compares byte for byte, and a missing folder gives an empty
 * result rather than an error.
 */
#include "catalogue/folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "text/io_error.h"

namespace abonix {
namespace {

TEST(Folder, ListsRegularFilesInByteOrder) {
  test::TempDir dir;
  // Names are sorted by byte value, so "B" comes before "a", and a name whose first byte is above
  // ASCII comes after "~".
  for (const char* name : {"b", "B", "a", ".dot", "\xD0\xAF", "~", "a b"}) dir.Write(name, "x");
  std::filesystem::create_directory(dir.File("folder"));
  std::filesystem::create_symlink(dir.File("a"), dir.File("link"));
  std::filesystem::create_symlink(dir.File("folder"), dir.File("link to folder"));
  std::filesystem::create_symlink(dir.File("nothing"), dir.File("broken"));
  // Folders, links to folders and broken links are left out; a link to a regular file is listed
  // under its own name.
  EXPECT_EQ(ListRegularFiles(dir.path()),
            (std::vector<std::string>{".dot", "B", "a", "a b", "b", "link", "~", "\xD0\xAF"}));
  EXPECT_TRUE(ListRegularFiles(dir.File("none/")).empty());
  // A path to a file, not to a folder, throws an IoError instead of giving an empty list.
  EXPECT_THROW(ListRegularFiles(dir.File("a") + "/"), IoError);  // a file is no folder
}

TEST(Folder, NamesCompareIgnoringLetterCase) {
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"street", "STREET", true},
      {"Phone.cfg", "phone.CFG", true},
      {"Мой.Phn", "мОЙ.phn", true},  // Russian letters fold too
      {"Ёлка", "ёлка", true},
      {"street", "streets", false},
      {"street", "stree", false},
      {"\xD0\xAF", "\xD1\x8F", true},  // Я, я
      {"\xD0", "\xD1", false},         // broken sequences only equal themselves
      {"\xC0\x80", "\xC0\x80", true},
      {"\xE0\x90\x90", "\xD0\x90", false},     // an overlong form is not the letter
      {"\xED\xA0\x80", "\xED\xA0\x80", true},  // an encoded surrogate: bytes equal themselves
      {"\xED\xA0\x80", "\xED\xA0\x81", false},
      {"a\xD0", "A\xD0", true},  // cut short at the end of the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.same);
    // Each pair is checked both ways round, so the comparison must give the same answer in either
    // order.
    EXPECT_EQ(SameNameIgnoringCase(c.b, c.a), c.same);
  }
  EXPECT_TRUE(EndsWithIgnoringCase("a.PhN", ".phn"));
  EXPECT_TRUE(EndsWithIgnoringCase(".Phn", ".phn"));
  EXPECT_FALSE(EndsWithIgnoringCase("a.Phn.bak", ".phn"));
  // A name shorter than the suffix cannot end with it.
  EXPECT_FALSE(EndsWithIgnoringCase("hn", ".phn"));
}

TEST(Folder, FileDialogsNameTheProgramsFiles) {
  struct Case {
    std::string name;
    bool folder;
    std::string type;
  } cases[] = {
      {"Город.Phn", false, "База данных"}, {"MY.PHN", false, "База данных"},
      {"a.Phn.bak", false, "Файл"},        {"street", false, "Улицы"},
      {"STREET", false, "Улицы"},          {"Street.txt", false, "Файл"},
      {"Phone.cfg", false, "Настройки"},   {"notes", false, "Файл"},
      {"Архив.Phn", true, "Папка"},        {"", false, "Файл"},
  };
  // A folder is "Папка" even when its name ends in .Phn. An unknown name, the empty one included,
  // falls back to "Файл".
  for (const Case& c : cases) EXPECT_EQ(FileTypeName(c.name, c.folder), c.type) << c.name;
}

TEST(Folder, FindsTheFirstNameInByteOrder) {
  test::TempDir dir;
  EXPECT_FALSE(FindFileIgnoringCase(dir.path(), "street"));
  std::filesystem::create_directory(dir.File("STREET"));
  // A folder named "STREET" is not a match: only regular files count.
  EXPECT_FALSE(FindFileIgnoringCase(dir.path(), "street"));
  dir.Write("street", "");
  dir.Write("Street", "");
  // "Street" and "street" both match, and "Street" is returned because it is first in byte order.
  EXPECT_EQ(FindFileIgnoringCase(dir.path(), "STREET"), "Street");
  EXPECT_FALSE(FindFileIgnoringCase(dir.File("none/"), "street"));
}

}  // namespace
}  // namespace abonix
