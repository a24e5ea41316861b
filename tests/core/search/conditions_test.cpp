// The search panel read into the conditions, and the automatic modes for "?" and ":".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/engine_harness.h"

namespace abonix {
namespace {

using test::T;
using test::U;
using test::W;

// One typed text and what the condition should hold after it: whether it is active, and its Value
// and UpTo as compared after U.
struct TextCase {
  const char* typed;
  bool active;
  const char* value;
  const char* upto;
};

// Every case gets a fresh harness, so nothing from the case before can leak in. The cases show the
// order of work: the whole text is trimmed and upper-cased, then split at the first colon only. So
// " : " gives an active condition with both parts empty, "a:b:c" keeps "B:C" as the upper part,
// and a blank-only text is inactive.
TEST(InitArrayEdit, TextConditionsAreTrimmedUpperCasedAndSplitAtTheFirstColon) {
  const std::vector<TextCase> cases = {
      {"  Иванов  ", true, "ИВАНОВ", ""},
      {"ИВ:ПЕ", true, "ИВ", "ПЕ"},
      {"ИВ:", true, "ИВ", ""},
      {"ив : пе", true, "ИВ ", " ПЕ"},  // the parts are not trimmed again
      {"a:b:c", true, "A", "B:C"},
      {" : ", true, "", ""},
      {"   ", false, "", ""},
      {"", false, "", ""},
      {"ёлка", true, "ёЛКА", ""},  // ё is not upper-cased
  };
  // Each of the three text fields that share the rule.
  for (int field : {kFieldSurname, kFieldStreet, kFieldSurname2}) {
    // Each of the nine cases runs once per field, 27 runs in all.
    for (const TextCase& c : cases) {
      // The trace names both the field and the text, so a failure shows which of the 27 runs
      // broke.
      SCOPED_TRACE(std::string("field ") + std::to_string(field) + " text '" + c.typed + "'");
      test::EngineHarness h;
      SearchPanel panel;
      panel.Edit[field] = W(c.typed);
      h.engine.InitArrayEdit(panel);
      // Any field other than surname and street falls through to Surname2Cond.
      const TTextCondition& cond = field == kFieldSurname  ? h.engine.Cond.SurnameCond
                                   : field == kFieldStreet ? h.engine.Cond.StreetCond
                                                           : h.engine.Cond.Surname2Cond;
      EXPECT_EQ(cond.Active, c.active);
      EXPECT_EQ(U(cond.Value), c.value);
      EXPECT_EQ(U(cond.UpTo), c.upto);
    }
  }
}

// Dashes are removed before the trim and the split. For "- -", dropping the dashes leaves " ",
// which trims to nothing, so the condition is inactive. Parentheses and inner blanks are kept.
TEST(InitArrayEdit, TelephoneLosesItsDashesBeforeTheSplit) {
  const std::vector<TextCase> cases = {
      {"12-34-56", true, "123456", ""},
      {" 1-2:3-4 ", true, "12", "34"},
      {"(8312) 34-56", true, "(8312) 3456", ""},
      {"- -", false, "", ""},  // dashes gone, then the blank trimmed away
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.typed);
    test::EngineHarness h;
    SearchPanel panel;
    panel.Edit[kFieldPhone] = W(c.typed);
    h.engine.InitArrayEdit(panel);
    EXPECT_EQ(h.engine.Cond.PhoneCond.Active, c.active);
    EXPECT_EQ(U(h.engine.Cond.PhoneCond.Value), c.value);
    EXPECT_EQ(U(h.engine.Cond.PhoneCond.UpTo), c.upto);
  }
}

// Each part is read from its leading digits and kept in 16 bits. 70000 wraps to 70000 - 65536 =
// 4464. A missing upper part gives 65535, while a part with no digits gives 0 ("5:x" has UpTo 0).
// An empty box is inactive but still has UpTo 65535.
TEST(InitArrayEdit, ApartmentReadsLeadingNumbersIn16Bits) {
  struct Case {
    const char* typed;
    bool active;
    int value, upto;
  } cases[] = {
      {"10:50", true, 10, 50}, {"12а", true, 12, 65535}, {"кв", true, 0, 65535},
      {":7", true, 0, 7},      {" 3 : 9 ", true, 3, 9},  {"70000", true, 70000 % 65536, 65535},
      {"5:x", true, 5, 0},     {"", false, 0, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::EngineHarness h;
    SearchPanel panel;
    panel.Edit[kFieldApartment] = W(c.typed);
    h.engine.InitArrayEdit(panel);
    EXPECT_EQ(h.engine.Cond.ApartmentCond.Active, c.active);
    EXPECT_EQ(h.engine.Cond.ApartmentCond.Value, c.value);
    EXPECT_EQ(h.engine.Cond.ApartmentCond.UpTo, c.upto);
  }
}

// One harness is used for two calls. The first call sets every upper bound, and the second must
// clear them, so no UpTo survives from an earlier search.
TEST(InitArrayEdit, UpperBoundsOfAnEarlierSearchDoNotSurviveATextWithoutColon) {
  test::EngineHarness h;
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("ИВ:ПЕ");
  panel.Edit[kFieldStreet] = W("А:Б");
  panel.Edit[kFieldPhone] = W("1:2");
  panel.Edit[kFieldSurname2] = W("В:Г");
  panel.Edit[kFieldApartment] = W("10:50");
  h.engine.InitArrayEdit(panel);
  ASSERT_EQ(U(h.engine.Cond.SurnameCond.UpTo), "ПЕ");
  ASSERT_EQ(h.engine.Cond.ApartmentCond.UpTo, 50);

  // Every box gets the same text with no colon, so every bound has to be reset by this call alone.
  for (auto& t : panel.Edit) t = W("12");
  h.engine.InitArrayEdit(panel);
  EXPECT_TRUE(h.engine.Cond.SurnameCond.UpTo.empty());
  EXPECT_TRUE(h.engine.Cond.StreetCond.UpTo.empty());
  EXPECT_TRUE(h.engine.Cond.PhoneCond.UpTo.empty());
  EXPECT_TRUE(h.engine.Cond.Surname2Cond.UpTo.empty());
  EXPECT_EQ(h.engine.Cond.ApartmentCond.Value, 12);
  // With no colon, the apartment's upper bound goes back to 65535, the same value an empty upper
  // part gives.
  EXPECT_EQ(h.engine.Cond.ApartmentCond.UpTo, 65535);
}

// Value is checked for both settings: the text is read and upper-cased even when the condition
// stays inactive because ExtendedSearch is off.
TEST(InitArrayEdit, SecondSurnameOnlyWithExtendedSearch) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended);
    test::EngineHarness h;
    SearchPanel panel;
    panel.Edit[kFieldSurname2] = W("н.б");
    panel.ExtendedSearch = extended;
    h.engine.InitArrayEdit(panel);
    EXPECT_EQ(h.engine.Cond.Surname2Cond.Active, extended);
    EXPECT_EQ(U(h.engine.Cond.Surname2Cond.Value), "Н.Б");
  }
}

// The house text is parsed into number, letter and building, and the colon is not a split point.
// "12:14" gives building 14. By these cases "а" is letter 1 and "б" is letter 2.
TEST(InitArrayEdit, HouseIsParsedUpperCasedAndNeverSplit) {
  struct Case {
    const char* typed;
    bool active;
    int house, letter, building;
  } cases[] = {
      {"5а/1", true, 5, 1, 1},    {" 5 1а ", true, 5, 1, 1}, {"15", true, 15, 0, 0},
      {"12:14", true, 12, 0, 14}, {"б", true, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::EngineHarness h;
    SearchPanel panel;
    panel.Edit[kFieldHouse] = W(c.typed);
    h.engine.InitArrayEdit(panel);
    const THouseCondition& hc = h.engine.Cond.HouseCond;
    EXPECT_EQ(hc.Active, c.active);
    EXPECT_EQ(hc.House, c.house);
    EXPECT_EQ(hc.Letter, c.letter);
    EXPECT_EQ(hc.Building, c.building);
  }
  // A default panel has an empty house box, so HouseCond must stay inactive.
  test::EngineHarness h;
  h.engine.InitArrayEdit(SearchPanel{});
  EXPECT_FALSE(h.engine.Cond.HouseCond.Active);
}

// The first two boxes are packed to the front of slots 0 and 1. The other six are packed from slot
// 2, and blank-only boxes are skipped. LastOrgType and LastKeyWord give the last filled slot of
// each group, or -1. For example, keys in boxes 3 and 6 go to slots 2 and 3, giving LastKeyWord 3.
// Six keys fill slots 2 to 7, and slot 8 stays empty.
TEST(InitArrayEdit, TypesAndKeyWordsAreCompactedAndCounted) {
  struct Case {
    std::array<const char*, 8> boxes;  // MaskEdit1..MaskEdit8
    std::array<const char*, 9> slots;
    int last_type, last_key;
  } cases[] = {
      {{"", "маг", "", "", "", "", "", ""}, {"МАГ", "", "", "", "", "", "", "", ""}, 0, -1},
      {{"шк", "маг", "", "", "", "", "", ""}, {"ШК", "МАГ", "", "", "", "", "", "", ""}, 1, -1},
      {{"", "", "шк", "", "", "общ", "", ""}, {"", "", "ШК", "ОБЩ", "", "", "", "", ""}, -1, 3},
      {{"", "", "", "  ", "а", " ", "б", "в"},  // blank-only boxes count as empty
       {"", "", "А", "Б", "В", "", "", "", ""},
       -1,
       4},
      {{"", "", "1", "2", "3", "4", "5", "6"}, {"", "", "1", "2", "3", "4", "5", "6", ""}, -1, 7},
      {{"", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", "", ""}, -1, -1},
  };
  for (const Case& c : cases) {
    test::EngineHarness h;
    SearchPanel panel;
    for (int i = 0; i < 8; ++i) panel.MaskEdit[i] = W(c.boxes[i]);
    h.engine.InitArrayEdit(panel);
    for (int i = 0; i < 9; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(U(h.engine.Cond.SearchWords[i]), c.slots[i]);
    }
    EXPECT_EQ(h.engine.Cond.LastOrgType, c.last_type);
    EXPECT_EQ(h.engine.Cond.LastKeyWord, c.last_key);
  }
}

// Filling only the apartment box sets only that condition. The call also reports exactly one
// status line through the sink.
TEST(InitArrayEdit, AnEmptyPanelApartFromTheApartmentLeavesTheTextConditionsInactive) {
  test::EngineHarness h;
  SearchPanel panel;
  panel.Edit[kFieldApartment] = W("10:50");
  h.engine.InitArrayEdit(panel);
  const SearchConditions& c = h.engine.Cond;
  EXPECT_FALSE(c.SurnameCond.Active || c.Surname2Cond.Active || c.StreetCond.Active ||
               c.PhoneCond.Active || c.HouseCond.Active);
  EXPECT_TRUE(c.ApartmentCond.Active);
  ASSERT_EQ(h.sink.statuses.size(), 1u);
  EXPECT_EQ(h.sink.statuses[0], " Идет поиск");
}

// AutoModes is called without an engine and reads only the panel. Mask63 lets "?" switch a field
// to mask, and Mask58 lets ":" switch it to range. When both signs appear and both flags are set,
// ":" wins. The house field keeps its chosen mode whatever is typed.
TEST(AutoModes, QuestionMarkAndColonSwitchTheModesOfTheirFields) {
  struct Case {
    int field;
    const char* typed;
    bool mask63, mask58;
    int mode;  // of that field; the others keep their choice
  } cases[] = {
      {kFieldSurname, "Ив?нов", true, true, kModeMask},
      {kFieldSurname, "Ив?нов", false, true, kModePrefix},
      {kFieldStreet, "а?", true, false, kModeMask},
      {kFieldPhone, "1:2", true, true, kModeRange},
      {kFieldPhone, "1:2", true, false, kModePrefix},
      {kFieldSurname2, "?:", true, true, kModeRange},  // both: ":" wins
      {kFieldSurname2, "?:", true, false, kModeMask},
      {kFieldSurname2, "абв", true, true, kModeSubstring},
      {kFieldApartment, "10:50", true, true, kApartmentRange},
      {kFieldApartment, "10?", true, true, kApartmentEqual},
      {kFieldHouse, "5:7", true, true, kHouseExact},  // the house is never switched
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    SearchPanel panel;
    panel.Edit[c.field] = W(c.typed);
    panel.Mask63 = c.mask63;
    panel.Mask58 = c.mask58;
    const std::array<int, 6> modes = SearchEngine::AutoModes(panel);
    // The expected mode for every other field is the panel's own ComboBox choice, so a switch may
    // change only the field that was typed in.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(modes[i], i == c.field ? c.mode : panel.ComboBox[i]) << "field " << i;
  }
}

// The boxes hold texts of any length: a ":" or "?" beyond the 255 bytes the conditions keep still
// switches the mode, and the condition is made of the first 255 bytes.
TEST(AutoModes, SwitchMarksBeyondTheFirst255Bytes) {
  SearchPanel panel;
  // Here 299 letters come first, so the colon lies beyond the 255 bytes the condition keeps.
  panel.Edit[kFieldSurname] = std::string(299, 'a') + ":b";  // ":" is byte 300
  panel.Edit[kFieldStreet] = std::string(400, 'b') + "?";
  // The colon comes after "1" and 298 blanks, also beyond byte 255.
  panel.Edit[kFieldApartment] = std::string("1").append(298, ' ').append(":");
  const std::array<int, 6> modes = SearchEngine::AutoModes(panel);
  EXPECT_EQ(modes[kFieldSurname], kModeRange);
  EXPECT_EQ(modes[kFieldStreet], kModeMask);
  EXPECT_EQ(modes[kFieldApartment], kApartmentRange);

  test::EngineHarness h;
  h.engine.InitArrayEdit(panel);
  // The condition keeps only the first 255 bytes, so the colon is never seen. UpTo stays empty
  // even though the mode was switched to range.
  EXPECT_EQ(h.engine.Cond.SurnameCond.Value.str(), std::string(255, 'A'));
  EXPECT_TRUE(h.engine.Cond.SurnameCond.UpTo.empty());
  EXPECT_EQ(h.engine.Cond.StreetCond.Value.str(), std::string(255, 'B'));
  // The cut apartment text reads as 1, with no colon, so its upper bound is 65535.
  EXPECT_EQ(h.engine.Cond.ApartmentCond.Value, 1);
  EXPECT_EQ(h.engine.Cond.ApartmentCond.UpTo, 65535);
}

// The signs are found in the text as typed. "?" is found among the blanks that trimming would
// drop, and ":" is still there after the dashes go. The other four fields keep the ComboBox values
// set here.
TEST(AutoModes, LooksAtTheRawTextNotTheNormalisedOne) {
  SearchPanel panel;
  panel.Edit[kFieldPhone] = W("1-2:");  // ":" stays after the dashes go
  panel.Edit[kFieldSurname] = W("  ?  ");
  panel.ComboBox = {4, 5, 1, 2, 1, 0};
  const std::array<int, 6> modes = SearchEngine::AutoModes(panel);
  EXPECT_EQ(modes, (std::array<int, 6>{kModeMask, 5, 1, 2, kModeRange, 0}));
}

}  // namespace
}  // namespace abonix
