/*
 * The tests check both byte tables between Windows-1251 and Unicode code points, the round trip of
 * all 256 bytes through UTF-8, and how Utf8ToCp1251 reports input it cannot represent. It marks
 * the failure with question marks, clears complete and gives the byte offset of the first failure
 * in the input.
 */
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace abonix {
namespace {

// All 256 bytes come back only if 0x98, which decodes to U+FFFD, also encodes from U+FFFD back to
// 0x98.
TEST(Cp1251, EveryByteSurvivesTheTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1251ToUtf8(all);
  const Utf8ToCp1251Result back = Utf8ToCp1251(utf8);
  EXPECT_TRUE(back.complete);
  EXPECT_EQ(back.bytes, all);
}

TEST(Cp1251, DecodesTheCodePage) {
  const struct {
    std::uint8_t byte;
    char32_t cp;
  } cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x0402}, {0x88, 0x20AC},
      {0x96, 0x2013}, {0x98, 0xFFFD}, {0x99, 0x2122}, {0xA0, 0x00A0}, {0xA5, 0x0490},
      {0xA8, 0x0401}, {0xAD, 0x00AD}, {0xB2, 0x0406}, {0xB8, 0x0451}, {0xB9, 0x2116},
      {0xBF, 0x0457}, {0xC0, 0x0410}, {0xDF, 0x042F}, {0xE0, 0x0430}, {0xFF, 0x044F},
  };
  // Each pair is checked in both directions, so these bytes and code points map one to one.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Cp1251ToCodePoint(c.byte), c.cp);
    EXPECT_EQ(CodePointToCp1251(c.cp), c.byte);
  }
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xE1\xEE\xED\xE8\xEA\xF1 \xA8\xB8\xB9"), "Абоникс Ёё№");
}

TEST(Cp1251, CharactersOutsideTheCodePageAreReportedNotDropped) {
  // -1 marks a code point that has no byte in the code page.
  EXPECT_EQ(CodePointToCp1251(0x0080), -1);  // C1 control
  EXPECT_EQ(CodePointToCp1251(0x00C0), -1);  // À
  EXPECT_EQ(CodePointToCp1251(0x1F600), -1);

  const struct {
    std::string utf8;
    std::string bytes;
    std::size_t first_bad;
  } cases[] = {
      {"ab漢c", "ab?c", 2},
      {"Ж😀", "\xC6?", 2},
      {"a\xFF", "a?", 1},               // not UTF-8 at all
      {"\xD0", "?", 0},                 // cut short
      {"x\xE0\x80\xAF", "x???", 1},     // overlong "/"
      {"\xED\xA0\x80", "???", 0},       // surrogate
      {"\xF4\x90\x80\x80", "????", 0},  // beyond U+10FFFF
      {"Да\xD0", "\xC4\xE0?", 4},
  };
  // A valid character outside the code page becomes one '?', while a malformed sequence becomes
  // one '?' per byte, as the three bytes of the surrogate show. first_bad counts input bytes: Ж
  // takes two, so the emoji after it starts at 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    const Utf8ToCp1251Result r = Utf8ToCp1251(c.utf8);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.first_bad, c.first_bad);
  }
  // complete stays true because the '?' was typed in the input, not produced by a failure.
  const Utf8ToCp1251Result ok = Utf8ToCp1251("Друзья ?");
  EXPECT_TRUE(ok.complete);
  EXPECT_EQ(ok.bytes, "\xC4\xF0\xF3\xE7\xFC\xFF ?");  // a real "?" is no failure
}

}  // namespace
}  // namespace abonix
