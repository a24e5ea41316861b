// The organization directory scanner, format 3.

#include <gtest/gtest.h>

#include "search/scan_fixtures.h"

namespace abonix::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// ШКОЛА 5 at street 5, house 12, type 1 ШК, key word 1 ОБЩ; its line ДИРЕКТОР, 454851.
const std::string kSchoolMain =
    Hex({0x07, 0x28, 0x00, 0x00, 0x03, 0x00, 0x00, 0x6E, 0x20, 0xA4, 0x16,
         0x00, 0x0F, 0x05, 0x00, 0x80, 0x41, 0xEE, 0x60, 0x64, 0x2F});
const std::string kDirectorLine = Hex({0x88, 0x03, 0x0C, 0x6F, 0xDA, 0x9E, 0x66, 0xA0, 0x68, 0xA4});

const std::vector<std::string> kSchoolRow = {"1", "ШКОЛА 5", "ЛЕНИНА", "12",
                                             "",  "",        "",       "ШК;ОБЩ      "};
const std::vector<std::string> kDirectorRow = {"2", "   ДИРЕКТОР", "", "", "", "45-48-51", "", ""};

TEST(OrganizationScanner, WorkedRecordsGiveTheOrganizationRowAndTheLineRow) {
  ScanFixture f;
  f.engine.RunFindComp_Org(f.Write(3, kSchoolMain + kDirectorLine));
  EXPECT_EQ(f.Found(), (Rows{kSchoolRow, kDirectorRow}));
  EXPECT_EQ(f.engine.DbRecordCount, 1);  // main records only
  EXPECT_EQ(f.engine.ProgressDone, 256 + 31);
}

// The organization row comes once per organization, before its first matching line; the
// apartment of the organization shows in its line rows too.
TEST(OrganizationScanner, OrganizationRowOncePerOrganization) {
  const std::vector<std::string> no_words(8);
  const std::string records =
      OrgMain(W("АПТЕКА"), {.street = 2, .house = 3, .apartment = 4}, no_words) +
      OrgLine(W("КАССА"), 111111) + OrgLine(W("СКЛАД"), 222222) + OrgLine(W("ЗАВ"), 333333) +
      OrgMain(W("БАНЯ"), {.street = 5, .house = 1}, no_words) + OrgLine(W("КАССА"), 444444);
  ScanFixture f;
  SetText(f.engine.Cond.SurnameCond, kModeSubstring, "КАССА");
  f.engine.RunFindComp_Org(f.Write(3, records));
  const std::string blanks(6, ' ');
  EXPECT_EQ(f.Found(), (Rows{{"1", "АПТЕКА", "УЛИЦА", "3", "4", "", "", blanks},
                             {"2", "   КАССА", "", "", "4", "11-11-11", "", ""},
                             {"3", "БАНЯ", "ЛЕНИНА", "1", "", "", "", blanks},
                             {"4", "   КАССА", "", "", "", "44-44-44", "", ""}}));
  f.engine.FoundCount = 0;
  f.engine.Cond.SurnameCond.Active = false;
  f.engine.RunFindComp_Org(f.Write(3, records));
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"АПТЕКА", "   КАССА", "   СКЛАД", "   ЗАВ",
                                                   "БАНЯ", "   КАССА"}));
  EXPECT_EQ(f.engine.DbRecordCount, 2);
}

// The name the conditions see is the organization's name, a blank and the line's text.
TEST(OrganizationScanner, NameConditionSeesOrganizationAndLine) {
  const std::string records = OrgMain(W("АПТЕКА"), {}, std::vector<std::string>(8)) +
                              OrgLine(W("КАССА"), 1) + OrgLine(W("СКЛАД"), 2);
  ScanFixture f;
  SetText(f.engine.Cond.SurnameCond, kModeEqual, "АПТЕКА СКЛАД");
  f.engine.RunFindComp_Org(f.Write(3, records));
  EXPECT_EQ(f.Column(1), (std::vector<std::string>{"АПТЕКА", "   СКЛАД"}));
}

// Types and key words: every given word must begin one of the organization's.
TEST(OrganizationScanner, TypesAndKeyWords) {
  struct Case {
    std::vector<const char*> types;
    std::vector<const char*> key_words;
    bool found;
  };
  const Case cases[] = {
      {{}, {"ОБ"}, true},        {{}, {"БЩ"}, false},        {{}, {"ОБЩ"}, true},
      {{"ШК"}, {}, true},        {{"Ш"}, {}, true},          {{"ШКО"}, {}, false},
      {{"ШК"}, {"ОБ"}, true},    {{"ШК"}, {"БЩ"}, false},    {{"ДЕТ"}, {"ОБ"}, false},
      {{}, {"ОБ", "ОБЩ"}, true}, {{}, {"ОБ", "ЗАО"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.types) + testing::PrintToString(c.key_words));
    ScanFixture f;
    SearchConditions& cond = f.engine.Cond;
    for (std::size_t i = 0; i < c.types.size(); ++i) cond.SearchWords[i].Assign(W(c.types[i]));
    for (std::size_t i = 0; i < c.key_words.size(); ++i)
      cond.SearchWords[2 + i].Assign(W(c.key_words[i]));
    cond.LastOrgType = static_cast<std::int32_t>(c.types.size()) - 1;
    cond.LastKeyWord = c.key_words.empty() ? -1 : static_cast<std::int32_t>(1 + c.key_words.size());
    f.engine.RunFindComp_Org(f.Write(3, kSchoolMain + kDirectorLine));
    EXPECT_EQ(f.Found(), c.found ? (Rows{kSchoolRow, kDirectorRow}) : Rows{});
  }
}

// The remark of the organization row: type 1, type 2 only beside type 1, ";" after any type,
// then each key word followed by a blank.
TEST(OrganizationScanner, OrganizationRemark) {
  struct Case {
    std::vector<std::string> words;
    std::string remark;
  };
  const Case cases[] = {
      {{"", "", "", "", "", "", "", ""}, "      "},
      {{"", "ДЕТ", "", "", "", "", "", ""}, "      "},
      {{"ШК", "ДЕТ", "", "", "", "", "", ""}, "ШК ДЕТ;      "},
      {{"ШК", "", "", "", "", "", "", ""}, "ШК;      "},
      {{"", "", "АВТО", "", "ЗАП", "", "", "ЧАСТИ"}, "АВТО  ЗАП   ЧАСТИ "},
      {{"А", "Б", "1", "2", "3", "4", "5", "6"}, "А Б;1 2 3 4 5 6 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remark);
    std::vector<std::string> words;
    for (const std::string& w : c.words) words.push_back(W(w));
    ScanFixture f;
    f.engine.RunFindComp_Org(f.Write(3, OrgMain(W("ОРГ"), {}, words) + OrgLine(W("ТЕЛ"), 123456)));
    ASSERT_EQ(f.Found().size(), 2u);
    EXPECT_EQ(f.Found()[0][7], c.remark);
    EXPECT_EQ(f.Found()[1][7], "");
  }
}

// A type and key-word text shorter than the descriptor's fields cuts the fields short; one
// longer than them is ignored beyond the eighth field.
TEST(OrganizationScanner, DescriptorFieldsAgainstTheText) {
  auto main_with = [](std::string_view text, std::uint32_t descriptor) {
    std::string r(1, static_cast<char>(3));
    Put16(r, 5 << 3);
    Put16(r, 0);
    Put16(r, 0);
    r.append(Pack(W("ОРГ")));
    descriptor |= static_cast<std::uint32_t>(text.size());
    Put16(r, descriptor & 0xFFFF);
    Put16(r, descriptor >> 16);
    r.append(Pack(text));
    return r;
  };
  // Type 1 of 3, key word 1 of 7: the text of 5 gives ШКО and ЛА.
  const std::string short_text = main_with(W("ШКОЛА"), (3u << 29) | (7u << 23));
  // Type 1 of 2 only: the rest of the text is in no field.
  const std::string long_text = main_with(W("ШКОЛА"), 2u << 29);
  ScanFixture f;
  f.engine.RunFindComp_Org(
      f.Write(3, short_text + OrgLine(W("А"), 1) + long_text + OrgLine(W("Б"), 2)));
  EXPECT_EQ(f.Column(7), (std::vector<std::string>{"ШКО;ЛА      ", "", "ШК;      ", ""}));
}

// A line before any main record has no organization: it is skipped.
TEST(OrganizationScanner, LineBeforeTheFirstMainRecordIsSkipped) {
  ScanFixture f;
  f.engine.RunFindComp_Org(f.Write(3, OrgLine(W("СИРОТА"), 999999) + kSchoolMain + kDirectorLine));
  EXPECT_EQ(f.Found(), (Rows{kSchoolRow, kDirectorRow}));
  EXPECT_EQ(f.engine.DbRecordCount, 1);
}

// The cap stops the search inside an organization: the organization row is the last one shown,
// the message comes once, and the scanner stops after that line.
TEST(OrganizationScanner, CapBetweenTheOrganizationRowAndTheLineRow) {
  ScanFixture f;
  f.engine.MaxOutItem = 1;
  f.engine.RunFindComp_Org(
      f.Write(3, kSchoolMain + kDirectorLine + kDirectorLine + kSchoolMain + kDirectorLine));
  EXPECT_EQ(f.Found(), Rows{kSchoolRow});
  EXPECT_TRUE(f.engine.StopSearch);
  ASSERT_EQ(f.messenger.messages.size(), 1u);
  EXPECT_EQ(f.messenger.messages[0].text, "Поиск прерван.");
  EXPECT_EQ(f.engine.ProgressDone, 256 + 31);
}

}  // namespace
}  // namespace abonix::test
