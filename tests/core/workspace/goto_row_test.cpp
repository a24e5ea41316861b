/*
 * ParseRowNumber turns typed text into an int only when it is a whole decimal number within int
 * range, allowing surrounding blanks and a sign. CheckGoToRow builds on it, checking the number
 * against the grid's data rows and returning a verdict, the row and the message to show.
 */
#include "workspace/goto_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace abonix {
namespace {

TEST(ParseRowNumber, OnlyWholeDecimalNumbersInRange) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // Both int limits are accepted and one past them refused. The minimum is written -2147483647 - 1
  // because 2147483648 alone does not fit in int.
  const Case cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"+5", 5},
      {"-3", -3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"12a", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"abc", std::nullopt},
      {"\xEF\xBC\x91", std::nullopt},  // a full-width digit one
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRowNumber(c.text), c.expected) << c.text;
}

TEST(CheckGoToRow, DataRowsGoOthersAreRefused) {
  // A grid of 10 rows: titles and data rows 1 to 9.
  EXPECT_EQ(CheckGoToRow("1", 10).verdict, GoToRowVerdict::kGo);
  const GoToRowAnswer last = CheckGoToRow("9", 10);
  EXPECT_EQ(last.verdict, GoToRowVerdict::kGo);
  EXPECT_EQ(last.row, 9);
  // All four parse as integers but fall outside 1 to 9, so each gets kOutOfRange and the same
  // message.
  for (const char* text : {"0", "10", "-1", "2147483647"}) {
    const GoToRowAnswer a = CheckGoToRow(text, 10);
    EXPECT_EQ(a.verdict, GoToRowVerdict::kOutOfRange) << text;
    EXPECT_EQ(a.message, "Введите число от 1 до 9") << text;
  }
  // The upper bound is the row count minus the title row, even when that leaves 0 below the lower
  // bound.
  EXPECT_EQ(CheckGoToRow("1", 1).message, "Введите число от 1 до 0");  // titles only
}

TEST(CheckGoToRow, TextThatIsNoIntegerIsNamed) {
  const GoToRowAnswer a = CheckGoToRow("abc", 10);
  EXPECT_EQ(a.verdict, GoToRowVerdict::kNotInteger);
  EXPECT_EQ(a.message, "«abc» — не целое число.");
  // Empty text is named too, as empty quotes.
  EXPECT_EQ(CheckGoToRow("", 10).message, "«» — не целое число.");
}

}  // namespace
}  // namespace abonix
