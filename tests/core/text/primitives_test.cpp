/*
 * Tests the low-level text helpers on Text255: trimming blanks, taking words one by one from the
 * front of a line, reading integers and flags from those words, the number reader under them, and
 * the CP866 to Windows-1251 letter conversion. NextWord, NextInt and NextFlag consume the line
 * they are given, so the expectations in those tests depend on call order.
 */
#include "text/primitives.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/cp1251_literals.h"

namespace abonix {
namespace {

using test::T;
using test::U;
using test::W;

// Only the blank ' ' is trimmed, and tabs stay even at the ends. The Text255 form trims in place
// and the string_view form returns a result; both must agree.
TEST(TrimBlanks, RemovesOnlyBlanksAtBothEnds) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"abc", "abc"},
      {"  a b  ", "a b"},
      {"\tx\t", "\tx\t"},
      {" \t x \t ", "\t x \t"},
      {std::string(255, ' '), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.in + "]");
    Text255 t(c.in);
    TrimBlanks(t);
    EXPECT_EQ(t.view(), c.out);
    EXPECT_EQ(TrimBlanks(std::string_view(c.in)), c.out);
  }
}

// Words are split on runs of blanks only. Each call removes a word and the blanks before it, and a
// line with no word left gives an empty word.
TEST(NextWord, TakesTheWordsOfALineOneByOne) {
  Text255 line("Top   120");
  EXPECT_EQ(NextWord(line).view(), "Top");
  EXPECT_EQ(NextWord(line).view(), "120");
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(NextWord(line).view(), "");

  Text255 tabs("  a\tb  c ");  // a tab does not separate words
  EXPECT_EQ(NextWord(tabs).view(), "a\tb");
  EXPECT_EQ(NextWord(tabs).view(), "c");
  EXPECT_EQ(NextWord(tabs).view(), "");
}

// Each call consumes one word even when it does not read as a number, so after "12a" the next call
// reads "-7". "$10" is hexadecimal, 16.
TEST(NextInt, GivesTheDefaultForMissingOrBadWords) {
  Text255 line(" 12  12a -7 $10 ");
  EXPECT_EQ(NextInt(line, -1), 12);
  EXPECT_EQ(NextInt(line, -1), -1);  // 12a is not a number
  EXPECT_EQ(NextInt(line, -1), -7);
  EXPECT_EQ(NextInt(line, -1), 16);
  EXPECT_EQ(NextInt(line, 99), 99);  // no word left
}

// Only a word that reads as the number 1 is true, so "01" is true. A missing or unreadable word
// falls back to the default, which is itself true only when it is 1, as the calls with 0 and 2
// show.
TEST(NextFlag, IsTrueExactlyForOne) {
  Text255 line("1 2 0 x 01");
  EXPECT_TRUE(NextFlag(line, 0));
  EXPECT_FALSE(NextFlag(line, 1));  // 2
  EXPECT_FALSE(NextFlag(line, 1));  // 0
  EXPECT_TRUE(NextFlag(line, 1));   // x fails: the default 1
  EXPECT_TRUE(NextFlag(line, 0));   // 01
  EXPECT_TRUE(NextFlag(line, 1));   // no word: default 1
  EXPECT_FALSE(NextFlag(line, 0));
  EXPECT_FALSE(NextFlag(line, 2));
}

// On failure, value keeps what was read before the offending character, without the sign. Decimal
// overflow stops before the digit that would leave the 32-bit range, so "+2147483648" keeps
// 214748364. Hexadecimal fills all 32 bits, so "$80000000" is INT_MIN and the ninth digit of
// "$100000000" overflows, leaving 0x10000000.
TEST(ReadNumber, FollowsTheRuleOfSignHexAndTrailingCharacters) {
  const struct {
    std::string text;
    std::int32_t value;
    bool ok;
  } cases[] = {
      {"", 0, false},
      {"   ", 0, false},
      {"42", 42, true},
      {"   42", 42, true},
      {"007", 7, true},
      {"-5", -5, true},
      {"+7", 7, true},
      {"$1F", 31, true},
      {"$1f", 31, true},
      {"-$10", -16, true},
      {"12a", 12, false},   // the digits before the offending character
      {"-12a", 12, false},  // ... without the sign
      {"12 ", 12, false},   // a trailing blank offends too
      {"1.5", 1, false},
      {"$1G", 1, false},
      {"-", 0, false},
      {"+", 0, false},
      {"$", 0, false},
      {"--5", 0, false},
      {"\t5", 0, false},  // only blanks are skipped
      {"- 5", 0, false},
      {"$-5", 0, false},
      {"2147483647", INT_MAX, true},
      {"-2147483648", INT_MIN, true},
      {"+2147483648", 214748364, false},  // overflow: the digits before the one that overflowed
      {"-2147483649", 214748364, false},
      {"99999999999", 999999999, false},
      {"$7FFFFFFF", INT_MAX, true},
      {"$80000000", INT_MIN, true},  // hexadecimal uses all 32 bits
      {"$FFFFFFFF", -1, true},
      {"-$1", -1, true},
      {"$100000000", 0x10000000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.text + "]");
    const NumberReading n = ReadNumber(c.text);
    EXPECT_EQ(n.value, c.value);
    EXPECT_EQ(n.ok, c.ok);
  }
}

// Each of the 256 bytes is checked. 128-175 and 224-239 map through the letter strings, 240 and
// 241 give Ё and ё, and every other byte must stay. Every changed byte must also come back
// unchanged through WinToDosChar.
TEST(DosToWin, ConvertsTheRussianLettersOfCp866Only) {
  // CP866 letters in code order, and what each range becomes.
  const std::string capitals = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";  // 128-159
  const std::string small_a_p = "абвгдежзийклмноп";                 // 160-175
  const std::string small_r_ya = "рстуфхцчшщъыьэюя";                // 224-239
  std::string letters = W(capitals + small_a_p);
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto c = static_cast<std::uint8_t>(b);
    std::uint8_t expected = c;
    if (b >= 128 && b <= 175) expected = static_cast<std::uint8_t>(letters[b - 128]);
    if (b >= 224 && b <= 239) expected = static_cast<std::uint8_t>(W(small_r_ya)[b - 224]);
    if (b == 240) expected = static_cast<std::uint8_t>(W("Ё")[0]);
    if (b == 241) expected = static_cast<std::uint8_t>(W("ё")[0]);
    EXPECT_EQ(DosToWinChar(c), expected);
    if (expected != c) {
      EXPECT_EQ(WinToDosChar(expected), c);
    }
  }

  // The length is given explicitly, so the view holds exactly these 16 bytes.
  Text255 text(std::string_view("\x8F\xE0\xA8\xA2\xA5\xE2 \xB0\xDB 12 \xF0\xF1\xF2", 16));
  DosToWin(text);
  // Pseudo-graphics (0xB0, 0xDB) and bytes from 0xF2 on stay as they are.
  EXPECT_EQ(text.str(), W("Привет") + " \xB0\xDB 12 " + W("Ёё") + "\xF2");
  // Only the three letters are converted, and the array's terminating zero stays in place.
  char raw[] = "\x8C\xA8\xE0";
  DosToWin(raw, 3);
  EXPECT_EQ(Cp1251ToUtf8(raw), "Мир");
}

}  // namespace
}  // namespace abonix
