// The matching rules: each text mode, the house and apartment tests, the whole record test and
// the word rule of organization types and key words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/engine_harness.h"

namespace abonix {
namespace {

using test::T;
using test::W;

struct TextModeCase {
  int mode;
  const char* value;
  const char* upto;
  const char* field;
  bool passes;
};

TEST(MatchText, EveryModeByItsRule) {
  const std::vector<TextModeCase> cases = {
      // 0 "совпадение": the field begins with the condition
      {kModePrefix, "ПЕТРОВ", "", "ПЕТРОВ", true},
      {kModePrefix, "ПЕТРОВ", "", "ПЕТРОВА", true},
      {kModePrefix, "ПЕТРОВ", "", "ПЕТРОВ С.Т.", true},
      {kModePrefix, "ПЕТРОВ", "", "ИВАНОВ-ПЕТРОВ", false},
      {kModePrefix, "ПЕТРОВ", "", "ПЕТРО", false},
      {kModePrefix, "ПЕТРОВА Н", "", "ПЕТРОВА Н.Б.", true},
      {kModePrefix, "", "", "", true},
      {kModePrefix, "12", "", "123456", true},
      {kModePrefix, "12", "", "213456", false},
      // 1 "вхождение": anywhere in the field
      {kModeSubstring, "ПЕТРОВ", "", "ИВАНОВ-ПЕТРОВ", true},
      {kModeSubstring, "ПЕТРОВ", "", "ПЕТРОВ", true},
      {kModeSubstring, "АБВ", "", "ААБАБВ", true},  // a false start before the occurrence
      {kModeSubstring, "ВА", "", "ИВАНОВ", true},
      {kModeSubstring, "ОВА", "", "ИВАНОВ", false},  // would run past the end
      {kModeSubstring, "", "", "ИВАНОВ", true},
      {kModeSubstring, "Н.Б", "", "ПЕТРОВА Н.А.", false},
      // 2 "равенство": same length and bytes
      {kModeEqual, "ПЕТРОВ", "", "ПЕТРОВ", true},
      {kModeEqual, "ПЕТРОВ", "", "ПЕТРОВА", false},
      {kModeEqual, "ПЕТРОВ", "", "ПЕТРОК", false},
      {kModeEqual, "", "", "", true},
      // 3 "маска '?'": a prefix, "?" of the condition standing for any one character
      {kModeMask, "ПЕТР?В", "", "ПЕТРОВ", true},
      {kModeMask, "ПЕТР?В", "", "ПЕТРЕВА", true},
      {kModeMask, "ПЕТР?В", "", "ПЕТР", false},
      {kModeMask, "ПЕТР?В", "", "ПЕТРОК", false},
      {kModeMask, "??", "", "Я", false},
      {kModeMask, "ПЕТР", "", "ПЕТ?", false},  // a "?" of the field is an ordinary character
      // 4 ">=" and 5 "<=": byte order, a text that begins another being the smaller
      {kModeGreaterEq, "5", "", "500000", true},
      {kModeGreaterEq, "5", "", "999999", true},
      {kModeGreaterEq, "5", "", "499999", false},
      {kModeGreaterEq, "5", "", "5", true},
      {kModeGreaterEq, "99", "", "123", false},  // numbers held as text compare as text
      {kModeGreaterEq, "А", "", "ЁЖ", false},    // Ё (168) stands before every other letter
      {kModeGreaterEq, "Я", "", "а", true},      // small letters after the capitals
      {kModeGreaterEq, "z", "", "Я", true},      // Cyrillic after Latin
      {kModeLessEq, "5", "", "499999", true},
      {kModeLessEq, "5", "", "500000", false},
      {kModeLessEq, "5", "", "5", true},
      {kModeLessEq, "ИВАНОВ", "", "ИВАН", true},
      // 6 "от:до": lower bound with the whole field, upper bound with the field cut to its length
      {kModeRange, "ИВ", "ИВАНОВ", "ИВАНОВА", true},
      {kModeRange, "ИВ", "ИВАНОВ", "ИВАНОВСКИЙ", true},
      {kModeRange, "ИВ", "ИВАНОВ", "ИВ", true},
      {kModeRange, "ИВ", "ИВАНОВ", "ИВАНП", false},
      {kModeRange, "ИВ", "ИВАНОВ", "И", false},
      {kModeRange, "ИВ", "ИВАНОВ", "ИБРАГИМОВ", false},
      {kModeRange, "ИВ", "", "ИВАНП", true},  // an empty upper bound: open above
      {kModeRange, "ИВ", "", "ЯКОВЛЕВ", true},
      {kModeRange, "ИВ", "", "ИА", false},
      {kModeRange, "10", "20", "15", true},
      {kModeRange, "10", "20", "21", false},
      {kModeRange, "10", "20", "2", true},  // text order: 2 lies between 10 and 20
      // codes outside the list test nothing
      {7, "ПЕТРОВ", "", "ИВАНОВ", true},
      {255, "ПЕТРОВ", "", "ИВАНОВ", true},
  };
  for (const TextModeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " '" + c.value + ":" + c.upto + "' field '" + c.field +
                 "'");
    TTextCondition cond;
    cond.Active = true;
    cond.Mode = static_cast<TextMode>(c.mode);
    cond.Value = T(c.value);
    cond.UpTo = T(c.upto);
    const Text255 field = T(c.field);
    bool ok = true;
    MatchText(cond.Mode, field, cond, ok);
    EXPECT_EQ(ok, c.passes);
    // It only ever clears: a failed earlier test stays failed.
    bool cleared = false;
    MatchText(cond.Mode, field, cond, cleared);
    EXPECT_FALSE(cleared);
    EXPECT_EQ(field, T(c.field));  // the field is never changed
  }
}

TEST(MatchText, ComparesUnsignedBytesNotCharsOrLocale) {
  // Bytes above 127 must not order as negative chars: "Я" (223) > "z" (122) > "A" (65).
  TTextCondition cond;
  cond.Value = Text255(std::string("\xDF"));
  bool ok = true;
  MatchText(kModeLessEq, Text255(std::string("z")), cond, ok);
  EXPECT_TRUE(ok);
  MatchText(kModeGreaterEq, Text255(std::string("z")), cond, ok);
  EXPECT_FALSE(ok);
}

TEST(IsPrefix, PlainAndMasked) {
  EXPECT_TRUE(IsPrefix(T(""), T("")));
  EXPECT_TRUE(IsPrefix(T("AB"), T("ABC")));
  EXPECT_FALSE(IsPrefix(T("ABC"), T("AB")));
  EXPECT_FALSE(IsPrefix(T("A?"), T("AB")));
  EXPECT_TRUE(IsMaskPrefix(T("A?"), T("AB")));
  EXPECT_TRUE(IsMaskPrefix(T("???"), T("ЯЯЯЯ")));
  EXPECT_FALSE(IsMaskPrefix(T("???"), T("ЯЯ")));
  EXPECT_FALSE(IsMaskPrefix(T("AB"), T("A?")));
  EXPECT_TRUE(IsMaskPrefix(T("A?"), T("A?")));
}

// Conditions built as the panel gives them, then the modes set as the driver copies them.
struct Conditions {
  const char* surname = "";
  int surname_mode = kModePrefix;
  const char* surname2 = "";
  int surname2_mode = kModeSubstring;
  const char* street = "";
  int street_mode = kModePrefix;
  const char* house = "";
  int house_mode = kHouseExact;
  const char* apartment = "";
  int apartment_mode = kApartmentEqual;
  const char* phone = "";
  int phone_mode = kModePrefix;
};

struct Record {
  const char* name = "";
  const char* street = "";
  int house = 0, letter = 0, building = 0, apartment = 0;
  const char* phone = "";
};

bool Matches(const Conditions& c, const Record& r) {
  test::EngineHarness h;
  SearchPanel panel;
  panel.Edit = {W(c.surname), W(c.street), W(c.house), W(c.apartment), W(c.phone), W(c.surname2)};
  h.engine.InitArrayEdit(panel);
  SearchConditions& cond = h.engine.Cond;
  cond.SurnameCond.Mode = static_cast<TextMode>(c.surname_mode);
  cond.Surname2Cond.Mode = static_cast<TextMode>(c.surname2_mode);
  cond.StreetCond.Mode = static_cast<TextMode>(c.street_mode);
  cond.HouseCond.Mode = static_cast<HouseMode>(c.house_mode);
  cond.ApartmentCond.Mode = static_cast<ApartmentMode>(c.apartment_mode);
  cond.PhoneCond.Mode = static_cast<TextMode>(c.phone_mode);
  TAbonent& a = h.engine.CurAbonent;
  a.Name = T(r.name);
  a.Phone = T(r.phone);
  a.House = static_cast<std::uint16_t>(r.house);
  a.Letter = static_cast<std::uint8_t>(r.letter);
  a.Building = static_cast<std::uint8_t>(r.building);
  a.Apartment = static_cast<std::uint16_t>(r.apartment);
  h.streets.SetFreeStreet(T(r.street));
  return h.engine.MatchAbonent();
}

TEST(MatchAbonent, NamesAndStreetsAreUpperCasedTelephonesAreNot) {
  struct Case {
    const char* what;
    Conditions c;
    Record r;
    bool passes;
  };
  auto surname = [](const char* t, int mode = kModePrefix) {
    Conditions c;
    c.surname = t;
    c.surname_mode = mode;
    return c;
  };
  auto name = [](const char* n) {
    Record r;
    r.name = n;
    return r;
  };
  Conditions both = surname("петр");
  both.surname2 = "н.б";
  Conditions street;
  street.street = "лен";
  Conditions phone;
  phone.phone = "ab";
  Record lower_phone;
  lower_phone.phone = "ab12";
  Record upper_phone;
  upper_phone.phone = "AB12";
  Record lenina;
  lenina.street = "ул. Ленина";
  Record lenina_street_first;
  lenina_street_first.street = "Ленина ул.";
  const std::vector<Case> cases = {
      {"lower-case name, upper condition", surname("ПЕТРОВ"), name("петров"), true},
      {"upper name, lower condition", surname("петров"), name("ПЕТРОВ"), true},
      {"latin letters too", surname("smith"), name("Smith J."), true},
      {"ё found by ё", surname("алёш"), name("Алёшин"), true},
      {"ё not found by е", surname("алеш"), name("Алёшин"), false},
      {"е not found by ё", surname("алёш"), name("Алешин"), false},
      {"both surnames: first and second hold", both, name("ПЕТРОВА Н.Б."), true},
      {"both surnames: the second fails", both, name("ПЕТРОВА Н.А."), false},
      {"both surnames: the first fails", both, name("ИВАНОВА Н.Б."), false},
      {"street upper-cased", street, lenina_street_first, true},
      {"street prefix fails", street, lenina, false},
      // The panel upper-cases the typed "ab"; the record's telephone is compared as stored.
      {"telephone compared as stored (lower)", phone, lower_phone, false},
      {"telephone compared as stored (upper)", phone, upper_phone, true},
      {"no condition at all", Conditions{}, name("КТО УГОДНО"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Matches(c.c, c.r), c.passes);
  }
}

TEST(MatchAbonent, HouseModes) {
  struct Case {
    const char* typed;
    int mode;
    int house, letter, building;
    bool passes;
  } cases[] = {
      {"5", kHouseNumber, 5, 0, 0, true},
      {"5", kHouseNumber, 5, 1, 0, true},
      {"5", kHouseNumber, 5, 0, 1, true},
      {"5", kHouseNumber, 6, 0, 0, false},
      {"5", kHouseExact, 5, 0, 0, true},
      {"5", kHouseExact, 5, 1, 0, false},
      {"5", kHouseExact, 5, 0, 1, false},
      {"5а/1", kHouseExact, 5, 1, 1, true},
      {"5а/1", kHouseExact, 5, 1, 2, false},
      {"5а/1", kHouseExact, 5, 2, 1, false},
      {"5а/1", kHouseExact, 5, 33, 1, false},  // a stored small letter is never found exactly
      {"5а/1", kHouseNumber, 5, 33, 1, true},
      {"7/2", kHouseBuilding, 9, 0, 2, true},  // the building typed after the house
      {"7/2", kHouseBuilding, 7, 0, 3, false},
      {"5", 3, 9, 9, 9, true},  // outside the list: no test
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " mode " + std::to_string(c.mode) + " record " +
                 std::to_string(c.house) + "/" + std::to_string(c.letter) + "/" +
                 std::to_string(c.building));
    Conditions cond;
    cond.house = c.typed;
    cond.house_mode = c.mode;
    Record r;
    r.house = c.house;
    r.letter = c.letter;
    r.building = c.building;
    EXPECT_EQ(Matches(cond, r), c.passes);
  }
}

TEST(MatchAbonent, ApartmentModesCompareNumbers) {
  struct Case {
    const char* typed;
    int mode;
    int apartment;
    bool passes;
  } cases[] = {
      {"10:50", kApartmentRange, 10, true},       {"10:50", kApartmentRange, 50, true},
      {"10:50", kApartmentRange, 9, false},       {"10:50", kApartmentRange, 51, false},
      {"10:50", kApartmentGreaterEq, 9, false},   {"10:50", kApartmentGreaterEq, 10, true},
      {"10:50", kApartmentGreaterEq, 4000, true}, {"10", kApartmentLessEq, 10, true},
      {"10", kApartmentLessEq, 11, false},        {"кв", kApartmentEqual, 0, true},
      {"кв", kApartmentEqual, 1, false},          {"12а", kApartmentEqual, 12, true},
      {"10", kApartmentRange, 65535, true},                            // no ":": open above
      {"10", kApartmentRange, 9, false},          {"10", 4, 1, true},  // outside the list
      {"99", kApartmentEqual, 123, false},                             // numbers, not texts
      {"99", kApartmentLessEq, 123, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " mode " + std::to_string(c.mode) + " apartment " +
                 std::to_string(c.apartment));
    Conditions cond;
    cond.apartment = c.typed;
    cond.apartment_mode = c.mode;
    Record r;
    r.apartment = c.apartment;
    EXPECT_EQ(Matches(cond, r), c.passes);
  }
}

TEST(MatchAbonent, EveryActiveConditionMustHold) {
  Conditions c;
  c.surname = "ив";
  c.street = "лен";
  c.house = "5";
  c.house_mode = kHouseNumber;
  c.apartment = "3";
  c.phone = "12";
  Record r;
  r.name = "Иванов";
  r.street = "Ленина";
  r.house = 5;
  r.apartment = 3;
  r.phone = "123456";
  EXPECT_TRUE(Matches(c, r));
  // Each field failing alone fails the record, whichever place it has in the order.
  Record bad = r;
  bad.name = "Петров";
  EXPECT_FALSE(Matches(c, bad));
  bad = r;
  bad.street = "Мира";
  EXPECT_FALSE(Matches(c, bad));
  bad = r;
  bad.house = 6;
  EXPECT_FALSE(Matches(c, bad));
  bad = r;
  bad.apartment = 4;
  EXPECT_FALSE(Matches(c, bad));
  bad = r;
  bad.phone = "213456";
  EXPECT_FALSE(Matches(c, bad));
}

TEST(MatchAbonent, NumberedStreetsComeFromTheStreetTable) {
  test::EngineHarness h;
  h.streets.SetNames({T("Ленина").str(), T("Мира").str()});
  SearchPanel panel;
  panel.Edit[1] = W("мир");
  h.engine.InitArrayEdit(panel);
  h.streets.Current = 2;
  EXPECT_TRUE(h.engine.MatchAbonent());
  h.streets.Current = 1;
  EXPECT_FALSE(h.engine.MatchAbonent());
}

TEST(MatchWords, EveryConditionWordBeginsSomeRecordWord) {
  SearchConditions cond;
  const Text255 words[6] = {T("МАГАЗИН"), T("ОАО"), T(""), T(""), T(""), T("")};
  auto run = [&](std::vector<const char*> given, bool start_ok = true) {
    for (std::size_t i = 0; i < given.size(); ++i) cond.SearchWords[2 + i] = T(given[i]);
    bool ok = start_ok;
    MatchWords(cond, 2, static_cast<int>(given.size()), words, 6, ok);
    return ok;
  };
  EXPECT_TRUE(run({"МАГ", "ОА"}));
  EXPECT_TRUE(run({"ОАО", "МАГАЗИН"}));
  EXPECT_FALSE(run({"МАГ", "ЗАО"}));
  EXPECT_FALSE(run({"ЗАО", "МАГ"}));
  EXPECT_FALSE(run({"АГАЗ"}));        // a beginning, not anywhere in the word
  EXPECT_FALSE(run({"МАГАЗИНЫ"}));    // longer than the word
  EXPECT_FALSE(run({"маг"}));         // record words are not upper-cased
  EXPECT_TRUE(run({}));               // no word given: ok stays
  EXPECT_FALSE(run({"МАГ"}, false));  // it only clears

  // Types: the first two slots against the record's two types.
  const Text255 types[2] = {T("ШК"), T("")};
  cond.SearchWords[0] = T("Ш");
  bool ok = true;
  MatchWords(cond, 0, 1, types, 2, ok);
  EXPECT_TRUE(ok);
  cond.SearchWords[1] = T("ВУЗ");
  MatchWords(cond, 0, 2, types, 2, ok);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace abonix
