#include "search/phone_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace abonix {
namespace {

const std::vector<std::string> kCodes = {"(8312)", "(247)", "(23)", "(270)"};

TEST(ReadWrittenPhone, ReadsTheFormsPeopleWrite) {
  const struct {
    const char* text;
    const char* number;
    const char* code;
  } cases[] = {
      {"62 58 92", "625892", ""},
      {"62.58.92", "625892", ""},
      {" 62 - 58 - 92 ", "625892", ""},
      {"625892", "625892", ""},
      {"(8312) 74-64-32", "746432", "(8312)"},
      {"(8312)74-64-32", "746432", "(8312)"},
      {"(8312) 746432", "746432", "(8312)"},
      {"( 8312 ) 74 64 32", "746432", "(8312)"},
      {"8 (8312) 74-64-32", "746432", "(8312)"},
      {"+7 (8312) 62-58-92", "625892", "(8312)"},
      {"+7(8312)625892", "625892", "(8312)"},
      {"7 (8312) 62-58-92", "625892", "(8312)"},
      {"8 8312 625892", "625892", "(8312)"},
      {"8-8312-62-58-92", "625892", "(8312)"},
      {"88312625892", "625892", "(8312)"},
      {"+7 8312 62 58 92", "625892", "(8312)"},
      {"+78312625892", "625892", "(8312)"},
      {"8312 62-58-92", "625892", "(8312)"},
      {"8312.625892", "625892", "(8312)"},
      {"(247) 2-15-40", "21540", "(247)"},
      {"8 247 21540", "21540", "(247)"},
      {"(23) 5-12-34", "51234", "(23)"},
      {"(999) 12-34-56", "123456", "(999)"},  // a code the catalogue lacks, as written
      {"8 999 123456", "8999123456", ""},     // without brackets only known codes are codes
      {"247 12", "24712", ""},                // too short to hold a code and a number
      // A cell copied from the grid ends its line; cells beside it are set off by a tab.
      {"(8312) 79-08-96\r\n", "790896", "(8312)"},
      {"79-08-96\r", "790896", ""},
      {"\t79-08-96\t\r\n", "790896", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = ReadWrittenPhone(c.text, kCodes);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Number, c.number);
    EXPECT_EQ(r->CityCode, c.code);
  }
}

TEST(ReadWrittenPhone, GivesNothingForOtherTexts) {
  for (const char* text :
       {"", "  ", "()", "(8312)", "-", "62?58", "62:92", "тел. 625892", "+8 8312 625892",
        "+1 555 1234567", "+7 999 1234567", "8312)62", "(8312 62", "((8312)) 62", "(83)(12) 62",
        "5 (8312) 62", "62 (8312)x", "+ 7"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadWrittenPhone(text, kCodes).has_value());
  }
}

}  // namespace
}  // namespace abonix
