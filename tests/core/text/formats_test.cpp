/*
 * Table-driven tests of the text helpers that format and parse values. They cover grouping digits
 * from the right, formatting telephones and house numbers, and reading house texts typed in the
 * search panel or stored in a notebook. They also cover joining a database name onto a folder.
 * Each table case runs under SCOPED_TRACE so a failure names its input. ExpectHouses is shared by
 * both house parsers, so their two sets of rules are checked with the same field-by-field
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp1251_literals.h"
#include "text/primitives.h"

namespace abonix {
namespace {

using test::T;
using test::U;

// Tracing "1234567" by 3: the code counts three characters from the end, "567", puts "-" before
// them, then "234" and "-", leaving "1". A text no longer than n, an n of zero or an empty text
// comes back unchanged.
TEST(GroupFromRight, PutsTheSeparatorBeforeEveryNthCharacterFromTheEnd) {
  const struct {
    std::string text;
    char separator;
    int n;
    std::string out;
  } cases[] = {
      {"123456", '-', 2, "12-34-56"},
      {"1234567", '-', 3, "1-234-567"},
      {"12", '-', 2, "12"},
      {"1", '-', 2, "1"},
      {"", '-', 2, ""},
      {"1234", ' ', 1, "1 2 3 4"},
      {"123", '-', 5, "123"},
      {"123", '-', 0, "123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " by " + std::to_string(c.n));
    EXPECT_EQ(GroupFromRight(Text255(c.text), c.separator, c.n).view(), c.out);
  }
  // A result beyond 255 characters keeps its first 255.
  const Text255 grouped = GroupFromRight(Text255(std::string(255, '7')), '.', 1);
  // 255 sevens with a separator before each but the first give 255 + 254 = 509 characters. The
  // expected prefix is 128 sevens joined by 127 dots, exactly 255, so the cut lands on a seven.
  std::string expected;
  for (int i = 0; i < 128; ++i) expected += i == 0 ? "7" : ".7";
  EXPECT_EQ(grouped.view(), expected.substr(0, 255));
}

// The part up to and including the first ")" is the city code. The rest, trimmed of blanks, is
// grouped by two from the right and written after the code and one blank. So "8)12)345" splits
// into "8)" and "12)345", which becomes "12-)3-45". With no ")" the whole text is grouped, blanks
// counting as characters.
TEST(FormatPhone, GroupsByTwoAfterTheCityCode) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"123456", "12-34-56"},
      {"1234567", "1-23-45-67"},
      {"12345", "1-23-45"},
      {"(8312)345678", "(8312) 34-56-78"},
      {"(8312)   345678 ", "(8312) 34-56-78"},  // the rest after the code is trimmed
      {"(8312)", "(8312) "},
      {"8)12)345", "8) 12-)3-45"},  // the first ")" counts
      {" 1234", " -12-34"},         // without a code nothing is trimmed
      {"", ""},
      {"7", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(FormatPhone(Text255(c.in)).view(), c.out);
  }
}

TEST(PhoneTexts, StripDashesNumberOrEmptyAndPhoneNumberToText) {
  EXPECT_EQ(StripDashes(Text255("12-34-56")).view(), "123456");
  // Every dash is removed wherever it stands, while blanks stay.
  EXPECT_EQ(StripDashes(Text255("-a--b c-")).view(), "ab c");
  EXPECT_EQ(StripDashes(Text255("---")).view(), "");

  // NumberOrEmpty gives an empty text only for zero, and negative values keep their sign.
  const struct {
    std::int64_t value;
    std::string text;
  } numbers[] = {
      {0, ""}, {5, "5"}, {-12, "-12"}, {65535, "65535"}, {1234567890123, "1234567890123"}};
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(NumberOrEmpty(c.value).view(), c.text);
  }

  // PhoneNumberToText pads with leading zeros to six digits. Longer numbers keep all their digits,
  // so 1234567 stays seven characters.
  const struct {
    std::int32_t number;
    std::string text;
  } phones[] = {{42, "000042"},
                {0, "000000"},
                {123456, "123456"},
                {1234567, "1234567"},
                {1048575, "1048575"}};
  for (const auto& c : phones) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(PhoneNumberToText(c.number).view(), c.text);
  }
}

// Going by the cases, letter is an alphabet index: 1 to 32 give capitals (7 is Ж, 32 is Я) and 33
// to 64 the small letters (33 is а, 64 is я). A zero house, letter or building is left out, and a
// building is written after "/".
TEST(FormatHouse, JoinsNumberLetterAndBuilding) {
  const struct {
    std::uint16_t house;
    std::uint8_t letter, building;
    std::string out;
  } cases[] = {
      {5, 0, 0, "5"},     {5, 1, 0, "5А"},      {5, 33, 1, "5а/1"},
      {0, 0, 3, "/3"},    {0, 0, 0, ""},        {0, 7, 0, "Ж"},
      {12, 64, 0, "12я"}, {7, 32, 12, "7Я/12"}, {65535, 2, 255, "65535Б/255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(U(FormatHouse(c.house, c.letter, c.building)), c.out);
  }
}

struct HouseCase {
  std::string text;
  HouseNumber house;
};

// Takes either parser and compares the three fields one by one, so a failure names the field that
// differs.
void ExpectHouses(HouseNumber (*parse)(const Text255&), const std::vector<HouseCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const HouseNumber h = parse(T(c.text));
    EXPECT_EQ(h.house, c.house.house);
    EXPECT_EQ(h.letter, c.house.letter);
    EXPECT_EQ(h.building, c.house.building);
  }
}

// Values beyond a field wrap: 70000 - 65536 = 4464 in the 16-bit house, and 300 - 256 = 44 in the
// 8-bit building. In "Ж7" the letter alone forms the first part, so the 7 after it becomes the
// building.
TEST(ParseHouse, ReadsTheSearchPanelForms) {
  ExpectHouses(
      ParseHouse,
      {
          {"5А/1", {5, 1, 1}},     {"5А1", {5, 1, 1}},
          {"5/1А", {5, 1, 1}},     {"5А 1", {5, 1, 1}},
          {"5 1А", {5, 1, 1}},     {"15", {15, 0, 0}},
          {"А", {0, 1, 0}},        {"  7Б  ", {7, 2, 0}},
          {"5A/1", {5, 1, 1}},   // a Latin A in the house part is the letter
          {"5/1A", {5, 0, 1}},   // ... but not in the building part
          {"5А/1Б", {5, 2, 1}},  // the second part's letter wins
          {"5/1БВ", {5, 2, 1}},  // ... its leftmost one
          {"5ВА", {5, 1, 0}},    // the first part ends at its first letter
          {"/3", {0, 0, 3}},       {"12-4", {12, 0, 4}},
          {"", {0, 0, 0}},         {"Ж7", {0, 7, 7}},  // the letter alone is the first part
          {"70000", {4464, 0, 0}},                     // kept in 16 bits
          {"5/300", {5, 0, 44}},                       // kept in 8 bits
      });
}

// Unlike ParseHouse, the stored form gives small letters codes from 33 up, so "ж" is 7 + 32 = 39
// and "б" is 34. A letter counts only as the last character of its part, which is why "5ая" takes
// я. A character that is not a letter, like "x", is dropped.
TEST(ParseStoredHouse, ReadsNotebookHouseTexts) {
  ExpectHouses(ParseStoredHouse, {
                                     {"5а/1", {5, 33, 1}},
                                     {"5А/1", {5, 1, 1}},
                                     {"12", {12, 0, 0}},
                                     {"5а1", {5, 0, 0}},  // the letter is not last in its part
                                     {"5ая", {5, 64, 0}},
                                     {" 12/3б ", {12, 34, 3}},
                                     {"5 а", {5, 33, 0}},
                                     {"5x", {5, 0, 0}},
                                     {"/3", {0, 0, 3}},
                                     {"", {0, 0, 0}},
                                     {"ж", {0, 39, 0}},
                                     {"5/1а/2", {5, 0, 1}},  // the second part is "1а/2"
                                 });
}

// Going by the cases, the name is trimmed of blanks, and ".Phn" is added unless the name already
// ends in ".phn" in any case. A name starting with "/" is taken as a full path, and other names,
// subfolders included, go under the folder. "phn" alone still gets the extension because the dot
// is part of what is matched.
TEST(MakeDatabasePath, JoinsTheFolderAndAddsTheExtension) {
  const std::string folder = "/home/u/phone/";
  const std::string long_name(300, 'n');
  const struct {
    std::string name, path;
  } cases[] = {
      {"Друзья", "/home/u/phone/Друзья.Phn"},  // a UTF-8 file name stays UTF-8
      {"  a.phn ", "/home/u/phone/a.phn"},
      {"b.PhN", "/home/u/phone/b.PhN"},
      {"c.Phn.bak", "/home/u/phone/c.Phn.bak.Phn"},
      {"phn", "/home/u/phone/phn.Phn"},
      {".phn", "/home/u/phone/.phn"},
      {"/x/a.phn", "/x/a.phn"},
      {" /x/y ", "/x/y.Phn"},
      {"sub/z", "/home/u/phone/sub/z.Phn"},
      {"D:\\x\\a.phn", "/home/u/phone/D:\\x\\a.phn"},  // no drive letters here
      {long_name, folder + long_name + ".Phn"},        // never cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeDatabasePath(folder, c.name), c.path);
  }
}

}  // namespace
}  // namespace abonix
