/*
 * Tests Text255, a text of at most 255 bytes whose length is kept in its first raw byte. It checks
 * cutting at capacity on each way of growing, in-place edits, ordering, empty views and copying.
 */
#include "text/text255.h"

#include <gtest/gtest.h>

#include <string>

namespace abonix {
namespace {

TEST(Text255, CutsAtCapacityOnAssignAppendAndInsert) {
  Text255 t(std::string(300, 'x'));
  EXPECT_EQ(t.size(), 255u);
  t.append("yz");
  EXPECT_EQ(t.size(), 255u);
  EXPECT_EQ(t[254], 'x');
  t.insert(0, 'a');  // the last byte falls off
  EXPECT_EQ(t.size(), 255u);
  EXPECT_EQ(t[0], 'a');
  EXPECT_EQ(t.raw()[0], 255);
}

TEST(Text255, EditsInPlace) {
  Text255 t("abcdef");
  t.erase(1, 2);
  EXPECT_EQ(t.view(), "adef");
  // A count past the end erases only up to the end.
  t.erase(3, 10);
  EXPECT_EQ(t.view(), "ade");
  t.insert(3, '!');
  EXPECT_EQ(t.view(), "ade!");
  t.truncate(1);
  EXPECT_EQ(t.view(), "a");
  t.push_back('\xC0');
  EXPECT_EQ(t[1], 0xC0);
}

// Texts are compared byte by byte as unsigned values. Length matters only when one text is a
// prefix of the other, so "99" sorts after "123".
TEST(Text255, OrdersByUnsignedBytesShorterFirst) {
  struct Case {
    std::string a, b;
    int expected;  // sign of a <=> b
  } cases[] = {
      {"", "", 0},          {"", "a", -1},
      {"ab", "a", 1},       {"99", "123", 1},
      {"\xC0", "\xE0", -1}, {"\xA8", "\xC0", -1},  // Ё before А
      {"Z", "\xC0", -1},    {"\xC8\xC2", "\xC8\xC2", 0},
  };
  for (const auto& c : cases) {
    auto order = Text255(c.a) <=> Text255(c.b);
    int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    EXPECT_EQ(sign, c.expected) << c.a << " vs " << c.b;
  }
}

// A default string_view has a null data pointer, and appending or assigning it must act as an
// empty text.
TEST(Text255, TakesEmptyViewsWithoutAPointer) {
  Text255 t("ab");
  t.append(std::string_view());
  EXPECT_EQ(t.view(), "ab");
  t.Assign(std::string_view());
  EXPECT_TRUE(t.empty());
}

TEST(Text255, CopiesOnlyWhatItHolds) {
  Text255 a("abc");
  Text255 b(std::string(200, 'q'));
  // b was longer, and after the assignment it must hold exactly a's three bytes.
  b = a;
  EXPECT_EQ(b, a);
  Text255 c(b);
  EXPECT_EQ(c.view(), "abc");
}

}  // namespace
}  // namespace abonix
