// The apartment directory scanners, formats 2 and 6.

#include <gtest/gtest.h>

#include "search/scan_fixtures.h"

namespace abonix::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// ИВА А.Б., street 5, house 12А/2, apartment 23, telephone 454851, in both formats.
const std::string kIvaFormat2 =
    Hex({0x03, 0x29, 0x00, 0x02, 0x03, 0x73, 0x01, 0x0C, 0x6F, 0x80, 0x81, 0x88, 0x82, 0x80});
const std::string kIvaFormat6 =
    Hex({0x0C, 0x6F, 0x73, 0x01, 0x29, 0x00, 0x02, 0x03, 0x03, 0xC8, 0xC2, 0xC0, 0xC0, 0xC1});

TEST(ApartmentScanner, WorkedRecordDecodesInBothFormats) {
  const Rows expected = {{"1", "ИВА А.Б.", "ЛЕНИНА", "12А/2", "23", "45-48-51", "", ""}};
  {
    ScanFixture f;
    f.engine.RunFindComp(f.Write(2, kIvaFormat2));
    EXPECT_EQ(f.Found(), expected);
    EXPECT_EQ(f.engine.DbRecordCount, 1);
    EXPECT_EQ(f.engine.ProgressDone, 256 + 14);
  }
  {
    ScanFixture f;
    f.engine.RunFindComp_(f.Write(6, kIvaFormat6));
    EXPECT_EQ(f.Found(), expected);
    EXPECT_EQ(f.engine.DbRecordCount, 1);
  }
}

// Control values: 1-30 carry the surname, 0 repeats the remembered one, 31 gives the feminine
// form (format 2: for that record only; format 6: the remembered surname grows), the high bit of
// the format-2 control byte is ignored, and values without meaning repeat the surname.
TEST(ApartmentScanner, ControlValueSequences) {
  const Address a{};
  struct Case {
    const char* name;
    std::vector<int> controls;  // a control > 0 and <= 30 (or 128 + it) carries ПЕТРОВ/ИВАНОВ
    std::vector<std::string> format2;
    std::vector<std::string> format6;
  };
  const std::vector<Case> cases = {
      {"0 and 31 after ПЕТРОВ",
       {6, 0, 31, 0},
       {"ПЕТРОВ", "ПЕТРОВ", "ПЕТРОВА", "ПЕТРОВ"},
       {"ПЕТРОВ", "ПЕТРОВ", "ПЕТРОВА", "ПЕТРОВА"}},
      {"31 twice",
       {6, 31, 31},
       {"ПЕТРОВ", "ПЕТРОВА", "ПЕТРОВА"},
       {"ПЕТРОВ", "ПЕТРОВА", "ПЕТРОВАА"}},
      {"a new surname replaces the grown one",
       {6, 31, 6, 0},
       {"ПЕТРОВ", "ПЕТРОВА", "ИВАНОВ", "ИВАНОВ"},
       {"ПЕТРОВ", "ПЕТРОВА", "ИВАНОВ", "ИВАНОВ"}},
      {"values without meaning repeat the surname",
       {6, 32, 100, 0},
       {"ПЕТРОВ", "ПЕТРОВ", "ПЕТРОВ", "ПЕТРОВ"},
       {"ПЕТРОВ", "ПЕТРОВ", "ПЕТРОВ", "ПЕТРОВ"}},
      {"a file starting with 0 or 31 starts from an empty surname",
       {0, 31, 6},
       {"", "А", "ПЕТРОВ"},
       {"", "А", "ПЕТРОВ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string f2, f6;
    int carried = 0;
    for (int control : c.controls) {
      const bool carries = control >= 1 && control <= 30;
      const std::string surname = carries ? (carried++ == 0 ? "ПЕТРОВ" : "ИВАНОВ") : "";
      f2 += Format2(control, a, "  ", D(surname));
      f6 += Format6(control, a, "  ", W(surname));
    }
    ScanFixture f;
    f.engine.RunFindComp(f.Write(2, f2));
    EXPECT_EQ(f.Column(1), c.format2);
    ScanFixture g;
    g.engine.RunFindComp_(g.Write(6, f6));
    std::vector<std::string> with_blank_initials;
    for (const std::string& s : c.format6) with_blank_initials.push_back(s + "  . .");
    EXPECT_EQ(g.Column(1), with_blank_initials);
  }
}

TEST(ApartmentScanner, HighBitOfTheFormat2ControlByteIsIgnored) {
  ScanFixture f;
  f.engine.RunFindComp(f.Write(2, Format2(128 + 6, {}, D("ИП"), D("ПЕТРОВ")) +
                                      Format2(128 + 0, {}, D("СН")) + Format2(128 + 31, {}, "  ")));
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"ПЕТРОВ И.П.", "ПЕТРОВ С.Н.", "ПЕТРОВА"}));
  EXPECT_EQ(f.engine.DbRecordCount, 3);
}

TEST(ApartmentScanner, InitialsOfTwoBlanks) {
  struct Case {
    const char* initials;
    const char* format2;
    const char* format6;
  };
  const Case cases[] = {
      {"  ", "СИДОРОВ", "СИДОРОВ  . ."},
      {"И ", "СИДОРОВ И. .", "СИДОРОВ И. ."},
      {" П", "СИДОРОВ  .П.", "СИДОРОВ  .П."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initials);
    ScanFixture f;
    f.engine.RunFindComp(f.Write(2, Format2(7, {}, D(c.initials), D("СИДОРОВ"))));
    EXPECT_EQ(f.Column(1), std::vector<std::string>{c.format2});
    ScanFixture g;
    g.engine.RunFindComp_(g.Write(6, Format6(7, {}, W(c.initials), W("СИДОРОВ"))));
    EXPECT_EQ(g.Column(1), std::vector<std::string>{c.format6});
  }
}

// The telephone text is filled with zeros to six digits; it is there for the telephone test
// (built before matching) and for the row (built after).
TEST(ApartmentScanner, TelephoneText) {
  const std::string records2 = Format2(3, {.phone = 4}, "  ", D("ААА")) +
                               Format2(0, {.phone = 1048575}, "  ") +
                               Format2(0, {.phone = 454851}, "  ");
  const std::string records6 = Format6(3, {.phone = 4}, "  ", W("ААА")) +
                               Format6(0, {.phone = 1048575}, "  ") +
                               Format6(0, {.phone = 454851}, "  ");
  for (int format : {2, 6}) {
    SCOPED_TRACE(format);
    ScanFixture f;
    const std::string path = f.Write(format, format == 2 ? records2 : records6);
    auto scan = [&] {
      f.engine.FoundCount = 0;
      format == 2 ? f.engine.RunFindComp(path) : f.engine.RunFindComp_(path);
    };
    scan();
    EXPECT_EQ(f.Column(5), (std::vector<std::string>{"00-00-04", "1-04-85-75", "45-48-51"}));

    SetText(f.engine.Cond.PhoneCond, kModeEqual, "000004");
    scan();
    EXPECT_EQ(f.Column(5), std::vector<std::string>{"00-00-04"});
    SetText(f.engine.Cond.PhoneCond, kModePrefix, "45");
    scan();
    EXPECT_EQ(f.Column(5), std::vector<std::string>{"45-48-51"});
  }
}

TEST(ApartmentScanner, NameConditionSeesTheWholeName) {
  const std::string records =
      Format2(6, {}, D("ИП"), D("ПЕТРОВ")) + Format2(31, {}, D("НБ")) + Format2(0, {}, D("НА"));
  ScanFixture f;
  SetText(f.engine.Cond.SurnameCond, kModePrefix, "ПЕТРОВА");
  SetText(f.engine.Cond.Surname2Cond, kModeSubstring, "Н.Б");
  f.engine.RunFindComp(f.Write(2, records));
  EXPECT_EQ(f.Column(1), std::vector<std::string>{"ПЕТРОВА Н.Б."});
  EXPECT_EQ(f.engine.DbRecordCount, 3);
}

// The free street slot is emptied before a database is scanned: street number 0 shows nothing,
// not a street text another database left there.
TEST(ApartmentScanner, StreetNumberZeroShowsAnEmptyStreet) {
  for (int format : {2, 6}) {
    SCOPED_TRACE(format);
    ScanFixture f;
    f.streets.SetFreeStreet(Text255(W("ПЕЙДЖЕРНАЯ")));
    const Address a{.street = 0, .house = 7};
    const std::string path =
        f.Write(format, format == 2 ? Format2(1, a, "  ", D("Я")) : Format6(1, a, "  ", W("Я")));
    format == 2 ? f.engine.RunFindComp(path) : f.engine.RunFindComp_(path);
    ASSERT_EQ(f.Found().size(), 1u);
    EXPECT_EQ(f.Found()[0][2], "");
    EXPECT_EQ(f.Found()[0][3], "7");
  }
}

// Birthday and remark are emptied once when the scan starts.
TEST(ApartmentScanner, BirthdayAndRemarkAreEmpty) {
  ScanFixture f;
  f.engine.CurAbonent.Birthday.Assign("1.1.1970");
  f.engine.CurAbonent.Remark.Assign("x");
  f.engine.RunFindComp_(f.Write(6, kIvaFormat6));
  ASSERT_EQ(f.Found().size(), 1u);
  EXPECT_EQ(f.Found()[0][6], "");
  EXPECT_EQ(f.Found()[0][7], "");
}

// The remembered surname starts empty in each file, whatever the file before ended with.
TEST(ApartmentScanner, RememberedSurnameDoesNotCrossFiles) {
  ScanFixture f;
  f.engine.RunFindComp(f.Write(2, Format2(6, {}, "  ", D("ПЕТРОВ")), "a.Phn"));
  f.engine.RunFindComp(f.Write(2, Format2(0, {}, D("ИП")), "b.Phn"));
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"ПЕТРОВ", " И.П."}));
}

}  // namespace
}  // namespace abonix::test
