// The pager directory scanner, format 4.

#include <gtest/gtest.h>

#include "search/scan_fixtures.h"

namespace abonix::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// ИВАНОВ, empty street, operator 2, 12345; then the same name with operator 1.
const std::string kIvanov = Hex({0x06, 0x00, 0x29, 0x03, 0x03, 0xC8, 0xC2, 0xC0, 0xCD, 0xCE, 0xC2});
const std::string kIvanovAgain = Hex({0x00, 0x00, 0x19, 0x03, 0x03});

TEST(PagerScanner, WorkedRecords) {
  ScanFixture f;
  f.engine.CurAbonent.House = 9;  // nothing of an earlier record shows
  f.engine.CurAbonent.Apartment = 9;
  f.engine.RunFindComp_P(f.Write(4, kIvanov + kIvanovAgain));
  EXPECT_EQ(f.Found(), (Rows{{"1", "ИВАНОВ", "", "", "", "1-23-45", "", "Радуга-поиск"},
                             {"2", "ИВАНОВ", "", "", "", "1-23-45", "", "Вессолинк"}}));
  EXPECT_EQ(f.engine.DbRecordCount, 2);
  EXPECT_EQ(f.engine.ProgressDone, 256 + 16);
}

// No pager record has a house or apartment: such a condition finds nothing here.
TEST(PagerScanner, HouseOrApartmentConditionFindsNothing) {
  for (int which : {0, 1}) {
    SCOPED_TRACE(which);
    ScanFixture f;
    if (which == 0) {
      f.engine.Cond.HouseCond.Active = true;  // house 0 in mode "тождество"
    } else {
      f.engine.Cond.ApartmentCond.Active = true;  // apartment 0 and up
      f.engine.Cond.ApartmentCond.Mode = kApartmentGreaterEq;
    }
    SetText(f.engine.Cond.SurnameCond, kModePrefix, "ИВАН");
    f.engine.RunFindComp_P(f.Write(4, kIvanov + kIvanovAgain));
    EXPECT_EQ(f.engine.FoundCount, 0);
    EXPECT_EQ(f.engine.DbRecordCount, 2);
  }
}

// Name control: bits 6-7 ignored, 0 repeats the remembered name (empty at the start of a file).
// The street text is the free street, shown and matched; the telephone has no filling zeros.
TEST(PagerScanner, NamesStreetsAndTelephones) {
  const std::string records = Pager("", W("Х"), 1, 42) +
                              Pager(W("ПЕТРОВ"), W("Мира 5"), 3, 7, 64 + 6) +
                              Pager("", W("Гагарина"), 0, 1048575) + Pager(W("ЮЮ"), "", 0, 0);
  ScanFixture f;
  f.engine.RunFindComp_P(f.Write(4, records));
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"", "ПЕТРОВ", "ПЕТРОВ", "ЮЮ"}));
  EXPECT_EQ(f.Column(2), (std::vector<std::string>{"Х", "Мира 5", "Гагарина", ""}));
  EXPECT_EQ(f.Column(5), (std::vector<std::string>{"42", "7", "1-04-85-75", "0"}));
  EXPECT_EQ(f.Column(7), (std::vector<std::string>{"Вессолинк", "Телеком", "", ""}));

  f.engine.FoundCount = 0;
  SetText(f.engine.Cond.StreetCond, kModeSubstring, "ГАГАР");
  SetText(f.engine.Cond.PhoneCond, kModeEqual, "1048575");
  f.engine.RunFindComp_P(f.Write(4, records));
  EXPECT_EQ(f.Column(2), std::vector<std::string>{"Гагарина"});
}

// Operator codes 5 to 15 have no entry: the remark is empty.
TEST(PagerScanner, OperatorCodesWithoutEntry) {
  std::string records;
  for (int op = 0; op < 16; ++op) records += Pager(W("А"), "", op, 100000 + op);
  ScanFixture f;
  f.engine.RunFindComp_P(f.Write(4, records));
  std::vector<std::string> expected(16);
  expected[1] = "Вессолинк";
  expected[2] = "Радуга-поиск";
  expected[3] = "Телеком";
  EXPECT_EQ(f.Column(7), expected);
  EXPECT_EQ(f.Column(5)[15], "10-00-15");
}

}  // namespace
}  // namespace abonix::test
