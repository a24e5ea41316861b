// The organization and pager scanners test what a whole organization or a repeated name decides
// once, and step over what cannot match. Whatever the conditions, they must find exactly what
// testing every record in full finds: each record set up in CurAbonent and given to
// MatchAbonent and, for organizations, the word rule. These tests compare the two over tables of
// conditions, with rows shown and with rows only counted.

#include <gtest/gtest.h>

#include "search/block_loop.h"
#include "search/condition_parts.h"
#include "search/scan_fixtures.h"

namespace abonix::test {
namespace {

struct OrgLineData {
  std::string text;  // UTF-8
  std::uint32_t phone;
};
struct OrgData {
  std::string name;  // UTF-8
  Address address;
  std::vector<std::string> words;  // the eight fields, UTF-8, at most 7 characters each
  std::vector<OrgLineData> lines;
};

// Names from one letter to 30, texts that the words window decodes and longer ones it does not,
// records shorter than the window, organizations without lines, lines without text.
std::vector<OrgData> Organizations() {
  const std::vector<std::string> no_words(8);
  return {
      {"А", {.street = 1, .house = 12}, {"", "", "ОБ", "", "", "", "", ""}, {{"", 100001}}},
      {"АБ", {.street = 5, .house = 12, .building = 1}, no_words, {{"КАССА", 220002}}},
      {"АПТЕКА",
       {.street = 5, .house = 12, .apartment = 3},
       {"АПТ", "ДЕТ", "ЛЕКАРСТ", "", "ОБЩ", "", "", "МАГ"},
       {{"КАССА", 123456}, {"СКЛАД", 223344}, {"ЗАВ", 333333}}},
      {"АПТЕКА 2",
       {.street = 2, .letter = 1, .house = 5},
       {"АПТ", "", "ОБЩЕСТВ", "ОБУВЬ", "ОБЩ", "МАГАЗИН", "МАГ", "ОБЩИЙ"},
       {{"КАССА", 999999}, {"ДИРЕКТОР", 100000}}},
      {"ШКОЛА 5", {.street = 5, .house = 12}, {"ШК", "", "ОБЩ", "", "", "", "", ""}, {}},
      {"ШКОЛА 5",
       {.street = 5, .house = 12},
       {"ШК", "", "ОБЩ", "", "", "", "", ""},
       {{"ДИРЕКТОР", 454851}, {"", 454852}}},
      {"ДЕТСКАЯ ПОЛИКЛИНИКА 2 (ОТД. 11)",
       {.street = 3, .house = 1000 % 1024, .apartment = 4095},
       {"ПОЛИКЛ", "ЗДРАВ", "ВРАЧ", "ЛЕЧЕНИЕ", "ДЕТИ", "ВРАЧ", "ЗДОРОВЬ", "АПТ"},
       {{"РЕГИСТРАТУРА", 12}, {"ПРИЕМНАЯ ГЛАВНОГО ВРАЧА", 1048575}}},
      {"ьЯ", {.street = 2}, no_words, {{"ЬЯ", 7}}},  // the one lower-case letter packed
      {"", {.street = 5}, no_words, {{"БЕЗ ИМЕНИ", 8}, {"", 9}}},
      {"БЕЗ УЛИЦЫ", {}, no_words, {{"СТОРОЖ", 10}}},
      {"УЛИЦА ВНЕ СПИСКА", {.street = 7}, no_words, {{"СТОРОЖ", 11}}},
      {"ЗАО ОБЩЕПИТ",
       {.street = 4},
       {"ЗАО", "ОБЩ", "ПИТАНИЕ", "КУХНЯ", "", "", "", ""},
       {{"ЗАЛ", 450000}, {"АПТЕКА", 450001}}},
  };
}

std::string OrganizationRecords(const std::vector<OrgData>& orgs) {
  std::string records;
  for (const OrgData& o : orgs) {
    std::vector<std::string> words;
    for (const std::string& w : o.words) words.push_back(W(w));
    records += OrgMain(W(o.name), o.address, words);
    for (const OrgLineData& l : o.lines) records += OrgLine(W(l.text), l.phone);
  }
  return records;
}

std::string Dashed(const Text255& phone) {
  return FormatPhone(phone).str();
}

// What testing every line in full gives, as the keys "row:name|telephone" of KeySink.
std::vector<std::string> ExpectedOrganizationKeys(test::OpenSearchEngine& engine,
                                                  const std::vector<OrgData>& orgs) {
  std::vector<std::string> keys;
  const SearchConditions& cond = engine.Cond;
  engine.StreetTable.SetFreeStreet(Text255());
  for (const OrgData& o : orgs) {
    std::array<Text255, 8> words;
    for (std::size_t f = 0; f < 8; ++f) words[f].Assign(W(o.words[f]));
    bool row_written = false;
    for (const OrgLineData& l : o.lines) {
      TAbonent& a = engine.CurAbonent;
      a.Name.Assign(W(o.name + " " + l.text));
      a.Phone = PhoneNumberToText(static_cast<std::int32_t>(l.phone));
      engine.StreetTable.Current = static_cast<std::uint16_t>(o.address.street);
      a.House = static_cast<std::uint16_t>(o.address.house);
      a.Letter = static_cast<std::uint8_t>(o.address.letter);
      a.Building = static_cast<std::uint8_t>(o.address.building);
      a.Apartment = static_cast<std::uint16_t>(o.address.apartment);
      bool ok = engine.MatchAbonent();
      if (ok && cond.LastKeyWord != -1) MatchWords(cond, 2, cond.LastKeyWord - 1, &words[2], 6, ok);
      if (ok && cond.LastOrgType != -1) MatchWords(cond, 0, cond.LastOrgType + 1, &words[0], 2, ok);
      if (!ok) continue;
      if (!row_written) keys.push_back(std::to_string(keys.size() + 1) + ":" + W(o.name) + "|");
      row_written = true;
      keys.push_back(std::to_string(keys.size() + 1) + ":   " + W(l.text) + "|" + Dashed(a.Phone));
    }
  }
  return keys;
}

struct PagerData {
  std::string name;  // UTF-8; empty: the remembered name
  std::string street;
  std::uint32_t phone;
};

std::vector<PagerData> Pagers() {
  return {
      {"", "Мира 1", 5},  // before any name: the empty name
      {"ИВАНОВ", "", 12345},
      {"", "ЛЕНИНА 5", 22},
      {"", "", 450001},
      {"ИВАНОВА", "Ленина", 45},
      {"И", "ГАГАРИНА", 1048575},
      {"", "ЛЕНИНА", 46},
      {"ПЕТРОВ ИВАН", "Мира 1", 0},
      {"иванов", "мира 2", 45001},  // stored in lower case: conditions upper-case it
      {"", "ленина 7", 45002},
      {"", "Ленина 5", 4512},
  };
}

std::string PagerRecords(const std::vector<PagerData>& pagers) {
  std::string records;
  for (const PagerData& p : pagers) records += Pager(W(p.name), W(p.street), 1, p.phone);
  return records;
}

std::vector<std::string> ExpectedPagerKeys(test::OpenSearchEngine& engine,
                                           const std::vector<PagerData>& pagers) {
  std::vector<std::string> keys;
  const bool never = engine.Cond.HouseCond.Active || engine.Cond.ApartmentCond.Active;
  std::string remembered;
  for (const PagerData& p : pagers) {
    if (!p.name.empty()) remembered = W(p.name);
    engine.CurAbonent.Name.Assign(remembered);
    engine.StreetTable.SetFreeStreet(Text255(W(p.street)));
    engine.CurAbonent.Phone.Assign(std::to_string(p.phone));
    if (never || !engine.MatchAbonent()) continue;
    keys.push_back(std::to_string(keys.size() + 1) + ":" + remembered + "|" +
                   Dashed(engine.CurAbonent.Phone));
  }
  return keys;
}

// The conditions of one case; a text "lo:hi" in mode 6 gives both bounds.
struct Conditions {
  using Text = std::vector<std::pair<int, std::string>>;  // mode and text, or nothing
  std::string label = {};
  Text surname = {}, surname2 = {}, street = {}, phone = {};
  int house = -1;                                       // mode, house 12 building 1
  int apartment = -1;                                   // mode, 3:4095
  std::vector<std::string> types = {}, key_words = {};  // "" keeps a slot empty
};

void SetTextCondition(TTextCondition& c, const Conditions::Text& given) {
  c = TTextCondition();
  if (given.empty()) return;
  const auto& [mode, text] = given[0];
  c.Active = true;
  c.Mode = static_cast<TextMode>(mode);
  const std::string cp = W(text);
  const std::size_t colon = mode == kModeRange ? cp.find(':') : std::string::npos;
  c.Value.Assign(cp.substr(0, colon));
  if (colon != std::string::npos) c.UpTo.Assign(cp.substr(colon + 1));
}

void Apply(const Conditions& c, SearchConditions& cond) {
  SetTextCondition(cond.SurnameCond, c.surname);
  SetTextCondition(cond.Surname2Cond, c.surname2);
  SetTextCondition(cond.StreetCond, c.street);
  SetTextCondition(cond.PhoneCond, c.phone);
  cond.HouseCond = THouseCondition();
  if (c.house >= 0) cond.HouseCond = {true, static_cast<HouseMode>(c.house), 12, 0, 1};
  cond.ApartmentCond = TApartmentCondition();
  if (c.apartment >= 0)
    cond.ApartmentCond = {true, static_cast<ApartmentMode>(c.apartment), 3, 4095};
  cond.SearchWords = {};
  for (std::size_t i = 0; i < c.types.size(); ++i) cond.SearchWords[i].Assign(W(c.types[i]));
  for (std::size_t i = 0; i < c.key_words.size(); ++i)
    cond.SearchWords[2 + i].Assign(W(c.key_words[i]));
  cond.LastOrgType = static_cast<std::int32_t>(c.types.size()) - 1;
  cond.LastKeyWord = c.key_words.empty() ? -1 : static_cast<std::int32_t>(1 + c.key_words.size());
}

std::vector<Conditions> ConditionTable() {
  using Text = Conditions::Text;
  std::vector<Conditions> table;
  // Names around the length of the organization's part (name and blank): decided by it, or
  // completed by each line.
  const std::vector<std::string> names = {
      "А",          "АБ",      "АБ ",      "АБ К",     "АПТЕКА",    "АПТЕКА ", "АПТЕКА К",
      "АПТЕКА 2 К", "?ПТЕКА ", "АПТЕКА ?", "КАССА",    "ШКОЛА 5 ",  "А ",      "",
      "Б:Ш",        "АП:АПТ",  "АПТЕКА:",  "АБ:АБ КА", "ШКОЛА 5 Д", "Я",       "АПТЕКАРЬ",
      "Ь",          "ИВАН",    "ьЯ",       " Б"};
  for (int mode = 0; mode <= 6; ++mode)
    for (const std::string& name : names) {
      if (name.empty() && mode != kModePrefix) continue;
      table.push_back(
          {.label = "surname " + std::to_string(mode) + " " + name, .surname = Text{{mode, name}}});
    }
  table.push_back({.label = "two names",
                   .surname = Text{{kModePrefix, "АПТЕКА"}},
                   .surname2 = Text{{kModeSubstring, "КАС"}}});
  table.push_back({.label = "two names, one decided",
                   .surname = Text{{kModePrefix, "А"}},
                   .surname2 = Text{{kModeEqual, "АБ КАССА"}}});
  table.push_back({.label = "second name alone", .surname2 = Text{{kModeMask, "?П"}}});
  for (int mode = 0; mode <= 6; ++mode) {
    const std::string m = std::to_string(mode);
    table.push_back({.label = "street " + m, .street = Text{{mode, mode == 6 ? "Л:Л" : "ЛЕН"}}});
    table.push_back({.label = "street beyond the list " + m, .street = Text{{mode, "СО"}}});
    table.push_back({.label = "phone " + m, .phone = Text{{mode, mode == 6 ? "2:4" : "22"}}});
    table.push_back({.label = "street and phone " + m,
                     .street = Text{{kModePrefix, "УЛ"}},
                     .phone = Text{{mode, "4"}}});
    table.push_back({.label = "name and phone " + m,
                     .surname = Text{{mode, "АПТЕКА"}},
                     .phone = Text{{kModePrefix, "2"}}});
    table.push_back({.label = "name and street " + m,
                     .surname = Text{{mode, "А"}},
                     .street = Text{{kModeSubstring, "ЕН"}}});
  }
  for (int mode = 0; mode <= 2; ++mode) {
    table.push_back({.label = "house " + std::to_string(mode), .house = mode});
    table.push_back(
        {.label = "house and name", .surname = Text{{kModePrefix, "АП"}}, .house = mode});
  }
  for (int mode = 0; mode <= 3; ++mode) {
    table.push_back({.label = "apartment " + std::to_string(mode), .apartment = mode});
    table.push_back(
        {.label = "apartment and phone", .phone = Text{{kModePrefix, "1"}}, .apartment = mode});
  }
  const std::vector<std::vector<std::string>> word_sets = {
      {"ОБ"},  {"ОБЩ"},        {"ОБЩЕСТВ"}, {"ОБЩЕСТВА"},  {"БЩ"},  {"ОБ", "МАГ"},
      {"ЗАО"}, {"", "ОБ"},     {""},        {"Л"},         {"ЛЕК"}, {"ВРАЧ", "ДЕТИ", "АПТ"},
      {"АПТ"}, {"ОБУВЬ", "О"}, {"ь"},       {"ПИТ", "КУХ"}};
  for (const auto& words : word_sets) {
    table.push_back({.label = "key words", .key_words = words});
    if (words.size() <= 2) table.push_back({.label = "types", .types = words});
    table.push_back(
        {.label = "key words and phone", .phone = Text{{kModePrefix, "4"}}, .key_words = words});
  }
  table.push_back({.label = "type and key word", .types = {"ШК"}, .key_words = {"ОБ"}});
  table.push_back({.label = "type and key word apart", .types = {"ШК"}, .key_words = {"АПТ"}});
  table.push_back({.label = "types", .types = {"", "ДЕТ"}});
  table.push_back({.label = "everything",
                   .surname = Text{{kModePrefix, "АПТЕКА"}},
                   .surname2 = Text{{kModeSubstring, "С"}},
                   .street = Text{{kModePrefix, "ЛЕН"}},
                   .phone = Text{{kModeGreaterEq, "2"}},
                   .house = 1,
                   .apartment = 1,
                   .types = {"АП"},
                   .key_words = {"ОБ", "ЛЕ"}});
  table.push_back({.label = "nothing"});
  return table;
}

// An engine whose sink only counts rows, as abonix-find --count has it.
struct CountingEngine {
  CountingEngine() {
    streets.SetNames({W("УЛИЦА"), W("УЛИЦА"), W("УЛИЦА"), W("УЛИЦА"), W("ЛЕНИНА")});
  }
  TPhoneData phone_data;
  TStreetTable streets;
  BlockBuffer buffer;
  RecordingSink sink{0, false};
  RecordingMessenger messenger;
  test::OpenSearchEngine engine{phone_data, streets, buffer, sink, messenger};
};

// The active flags of the conditions: the scanners switch some off for a moment.
std::vector<bool> ActiveFlags(const SearchConditions& c) {
  return {c.SurnameCond.Active, c.Surname2Cond.Active, c.StreetCond.Active,
          c.PhoneCond.Active,   c.HouseCond.Active,    c.ApartmentCond.Active};
}

// One case of the table through a scanner (scan): it gives the rows that testing every record
// gives (expected_keys), leaves the active flags as they were, and a search that only counts
// counts as many. Gives whether the case has rows.
template <class Scan, class ExpectedKeys>
bool GivesWhatTestingEveryRecordGives(const Conditions& c, ScanFixture& f, CountingEngine& counting,
                                      Scan scan, ExpectedKeys expected_keys) {
  Apply(c, f.engine.Cond);
  const std::vector<bool> flags = ActiveFlags(f.engine.Cond);
  f.sink.keys.clear();
  f.engine.FoundCount = 0;
  scan(f.engine);
  EXPECT_EQ(ActiveFlags(f.engine.Cond), flags);
  const std::vector<std::string> expected = expected_keys(f.engine);
  EXPECT_EQ(f.sink.keys, expected);

  Apply(c, counting.engine.Cond);
  counting.engine.FoundCount = 0;
  scan(counting.engine);
  EXPECT_EQ(counting.engine.FoundCount, static_cast<int>(expected.size()));
  return !expected.empty();
}

TEST(ScanConditionParts, OrganizationsFindWhatTestingEveryLineFinds) {
  const std::vector<OrgData> orgs = Organizations();
  const std::string records = OrganizationRecords(orgs);
  ScanFixture f;
  const std::string path = f.Write(3, records);
  CountingEngine counting;
  int cases_with_rows = 0;
  for (const Conditions& c : ConditionTable()) {
    SCOPED_TRACE(c.label);
    cases_with_rows += GivesWhatTestingEveryRecordGives(
        c, f, counting, [&path](test::OpenSearchEngine& e) { e.RunFindComp_Org(path); },
        [&orgs](test::OpenSearchEngine& e) { return ExpectedOrganizationKeys(e, orgs); });
  }
  EXPECT_GT(cases_with_rows, 50);  // the table is not one of empty results
}

TEST(ScanConditionParts, PagersFindWhatTestingEveryRecordFinds) {
  const std::vector<PagerData> pagers = Pagers();
  ScanFixture f;
  const std::string path = f.Write(4, PagerRecords(pagers));
  CountingEngine counting;
  std::vector<Conditions> table = ConditionTable();
  using Text = Conditions::Text;
  table.push_back({.label = "empty name at or below Б", .surname = Text{{kModeLessEq, "Б"}}});
  table.push_back({.label = "empty name and street",
                   .surname = Text{{kModeLessEq, "Б"}},
                   .street = Text{{kModePrefix, "МИРА"}}});
  table.push_back({.label = "name, street, phone",
                   .surname = Text{{kModePrefix, "ИВАН"}},
                   .street = Text{{kModeSubstring, "ЕН"}},
                   .phone = Text{{kModePrefix, "4"}}});
  int cases_with_rows = 0;
  for (const Conditions& c : table) {
    if (!c.types.empty() || !c.key_words.empty()) continue;  // the driver never gives them here
    SCOPED_TRACE(c.label);
    cases_with_rows += GivesWhatTestingEveryRecordGives(
        c, f, counting, [&path](test::OpenSearchEngine& e) { e.RunFindComp_P(path); },
        [&pagers](test::OpenSearchEngine& e) { return ExpectedPagerKeys(e, pagers); });
  }
  EXPECT_GT(cases_with_rows, 30);
}

// Organizations of one kind carry the same types and key words, and the scanner keeps the word
// rule's verdict for a text it has seen. Texts alike but for their field lengths, their first
// or last character, or their length around what the decoding window holds, must each get
// their own verdict.
TEST(ScanConditionParts, WordVerdictsAreTheirTextsOwn) {
  const std::string name = "ОРГАНИЗАЦИЯ ";  // long enough for the window to hold the words
  const std::vector<std::vector<std::string>> word_sets = {
      {"ШК", "", "ОБЩ", "", "", "", "", ""},
      {"ШКО", "", "БЩ", "", "", "", "", ""},
      {"ЯК", "", "ОБЩ", "", "", "", "", ""},
      {"ШК", "", "ОБЯ", "", "", "", "", ""},
      {"ШК", "ОБЩ", "", "", "", "", "", ""},
      {"", "", "ШК", "ОБЩ", "", "", "", ""},
      {"ШКОЛА", "ДЕТ", "ОБЩЕСТВ", "ОБЩ", "ВРАЧ", "АПТЕКА", "ОБУВЬ", ""},
      {"ШКОЛА", "ДЕТ", "ОБЩЕСТВ", "ОБЩ", "ВРАЧ", "АПТЕКА", "ОБУВЬ", "Я"},
      {"ШКОЛА", "ДЕТ", "ОБЩЕСТВ", "ОБЩ", "ВРАЧ", "АПТЕК", "ОБУВЬ", "Я"},
  };
  std::vector<OrgData> orgs;
  // Many more texts than verdicts are kept, from a few words cut at random lengths: texts that
  // come again, and kept verdicts that give way to others.
  const char* const vocabulary[] = {"ОБЩЕСТВ", "ШКОЛА", "РЕМОНТ", "ОБУВЬ", "ДЕТИ", "ВРАЧ"};
  std::uint32_t random = 12345;
  auto next = [&random](std::uint32_t below) {
    random = random * 1103515245u + 12345u;
    return (random >> 16) % below;
  };
  for (int j = 0; j < 3000; ++j) {
    std::vector<std::string> words(8);
    for (std::string& w : words) {
      // Up to 4 letters mostly, so that the eight fields fit the window; now and then none.
      const std::string word = vocabulary[next(6)];
      const std::size_t cut = next(next(2) == 0 ? 5 : 2);
      w = word.substr(0, std::min(word.size(), 2 * cut));  // two UTF-8 bytes a letter
    }
    orgs.push_back({name + std::to_string(j), {.street = 5}, words, {{"Т", 7}}});
  }
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < word_sets.size(); ++i)
      orgs.push_back({name + std::string(static_cast<std::size_t>(round), '1') + std::to_string(i),
                      {.street = 5},
                      word_sets[i],
                      {{"Т", static_cast<std::uint32_t>(i)}}});
  ScanFixture f;
  f.sink.keep_rows = false;
  f.engine.MaxOutItem = 1 << 30;
  const std::string path = f.Write(3, OrganizationRecords(orgs));
  const std::vector<Conditions> table = {
      {.label = "ОБ", .key_words = {"ОБ"}},         {.label = "ОБЩ", .key_words = {"ОБЩ"}},
      {.label = "БЩ", .key_words = {"БЩ"}},         {.label = "ОБЯ", .key_words = {"ОБЯ"}},
      {.label = "ШК", .key_words = {"ШК"}},         {.label = "Я", .key_words = {"Я"}},
      {.label = "АПТЕКА", .key_words = {"АПТЕКА"}}, {.label = "type ШК", .types = {"ШК"}},
      {.label = "type ЯК", .types = {"ЯК"}},        {.label = "type ШКО", .types = {"ШКО"}},
  };
  for (const Conditions& c : table) {
    SCOPED_TRACE(c.label);
    Apply(c, f.engine.Cond);
    f.sink.keys.clear();
    f.engine.FoundCount = 0;
    f.engine.RunFindComp_Org(path);
    const std::vector<std::string> expected = ExpectedOrganizationKeys(f.engine, orgs);
    EXPECT_EQ(f.sink.keys, expected);
    EXPECT_FALSE(expected.empty());
  }
}

// A tail byte of the type and key-word text above 63 has no character and shows as a blank,
// whether the text is decoded in a short record or in a long one.
TEST(ScanConditionParts, TailBytesWithoutCodeAreBlanksInTheRemark) {
  for (const char* name : {"А", "ОРГАНИЗАЦИЯ С ДЛИННЫМ ИМЕНЕМ"}) {
    SCOPED_TRACE(name);
    std::string main(1, static_cast<char>(W(name).size()));
    Put16(main, 5 << 3);
    Put16(main, 0);
    Put16(main, 0);
    main += Pack(W(name));
    // Type 1 of 2 characters, key word 1 of 3: ШК, then ОБ and the tail byte 65.
    const std::uint32_t descriptor = (2u << 29) | (3u << 23) | 5u;
    Put16(main, descriptor & 0xFFFF);
    Put16(main, descriptor >> 16);
    main += Pack(W("ШКОБ")) + "\x41";
    ScanFixture f;
    f.engine.RunFindComp_Org(f.Write(3, main + OrgLine(W("ТЕЛ"), 1)));
    ASSERT_EQ(f.Found().size(), 2u);
    EXPECT_EQ(f.Found()[0][7], "ШК;ОБ" + std::string(7, ' '));

    // Tested, the words are decoded from the record itself.
    f.engine.FoundCount = 0;
    f.engine.Cond.SearchWords[2].Assign(W("ОБ"));
    f.engine.Cond.LastKeyWord = 2;
    f.engine.RunFindComp_Org(f.Write(3, main + OrgLine(W("ТЕЛ"), 1)));
    ASSERT_EQ(f.Found().size(), 2u);
    EXPECT_EQ(f.Found()[0][7], "ШК;ОБ" + std::string(7, ' '));
  }
}

// A name whose first character is a tail byte above 63 begins with a blank.
TEST(ScanConditionParts, NameBeginningWithATailByteWithoutCode) {
  std::string main = Hex({1, 5 << 3, 0, 0, 0, 0, 0, 0x41, 0, 0, 0, 0});  // name: byte 65
  ScanFixture f;
  SetText(f.engine.Cond.SurnameCond, kModePrefix, "  Т");
  f.engine.RunFindComp_Org(f.Write(3, main + OrgLine(W("Т"), 1)));
  EXPECT_EQ(f.sink.keys, (std::vector<std::string>{"1: |", "2:   " + W("Т") + "|00-00-01"}));
}

// The first record of a file lies at the start of the buffer: its words are decoded from its
// own bytes alone, for every size around what the decoding window takes (the sanitizer build
// sees a byte read in front of the buffer).
TEST(ScanConditionParts, WordsOfTheFirstRecordComeFromItsOwnBytes) {
  ScanFixture f;
  f.sink.keep_rows = false;
  for (std::size_t name_length = 1; name_length <= 16; ++name_length) {
    for (std::size_t type_length = 0; type_length <= 7; ++type_length) {
      for (std::size_t word_length = 1; word_length <= 7; ++word_length) {
        SCOPED_TRACE(testing::Message() << name_length << " " << type_length << " " << word_length);
        const std::string name(name_length, '1');
        const std::string word(word_length, '\xCE');  // О
        std::vector<std::string> words(8);
        words[0] = std::string(type_length, '\xDF');  // Я
        words[2] = word;
        f.sink.keys.clear();
        f.engine.FoundCount = 0;
        f.engine.Cond.SearchWords[2].Assign(word);
        f.engine.Cond.LastKeyWord = 2;
        f.engine.RunFindComp_Org(f.Write(3, OrgMain(name, {}, words) + OrgLine(W("Т"), 1)));
        EXPECT_EQ(f.sink.keys,
                  (std::vector<std::string>{"1:" + name + "|", "2:   " + W("Т") + "|00-00-01"}));
      }
    }
  }
}

// Organizations that fail their own tests have their lines stepped over in a loop of their own:
// across the ends of blocks, and in a file cut inside such a line, the records are read as the
// block loop reads them one by one.
TEST(ScanConditionParts, LinesSteppedOverAcrossBlocksAndAtTheEnd) {
  std::vector<OrgData> orgs;
  std::string records;
  for (std::uint32_t j = 0; records.size() < 262144 + 30000; ++j) {
    OrgData o{"ОРГ " + std::to_string(j),
              {.street = j % 5 + 1, .house = j % 13},
              {"", "", j % 9 == 0 ? "РЕМОНТ" : "ОБУВЬ", "", "", "", "", ""},
              {}};
    for (std::uint32_t l = 0; l <= j % 6; ++l)
      o.lines.push_back({"ЛИНИЯ " + std::to_string(l) + std::string(j % 40, '9'), j * 8 + l});
    records += OrganizationRecords({o});
    orgs.push_back(o);
  }
  // The last organization fails every condition below.
  orgs.push_back({"ПОСЛЕДНЯЯ", {}, std::vector<std::string>(8), {{"А", 1}, {"ЛИНИЯ", 2}}});
  records += OrganizationRecords({orgs.back()});
  const Conditions conditions[] = {
      {.label = "key word", .key_words = {"РЕМ"}},
      {.label = "house", .house = 1},
      {.label = "street and phone",
       .street = Conditions::Text{{kModePrefix, "ЛЕН"}},
       .phone = Conditions::Text{{kModeSubstring, "1"}}},
  };
  for (const Conditions& c : conditions) {
    SCOPED_TRACE(c.label);
    ScanFixture f;
    f.sink.keep_rows = false;
    f.engine.MaxOutItem = 1 << 30;
    Apply(c, f.engine.Cond);
    f.engine.RunFindComp_Org(f.Write(3, records));
    const std::vector<std::string> expected = ExpectedOrganizationKeys(f.engine, orgs);
    EXPECT_EQ(f.sink.keys, expected);
    EXPECT_EQ(f.engine.DbRecordCount, static_cast<std::int64_t>(orgs.size()));
    EXPECT_EQ(f.engine.ProgressDone, static_cast<std::int64_t>(256 + records.size()));

    // Cut inside the last line: that line is dropped, the records before it are found.
    for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{5}}) {
      SCOPED_TRACE(cut);
      std::vector<OrgData> kept = orgs;
      kept.back().lines.pop_back();
      f.sink.keys.clear();
      f.engine.FoundCount = 0;
      f.engine.ProgressDone = 0;
      const std::string last_line = OrgLine(W(orgs.back().lines.back().text), 0);
      const std::string cut_records = records.substr(0, records.size() - last_line.size() + cut);
      f.engine.RunFindComp_Org(f.Write(3, cut_records, "cut.Phn"));
      EXPECT_EQ(f.sink.keys, ExpectedOrganizationKeys(f.engine, kept));
      EXPECT_EQ(f.engine.ProgressDone, static_cast<std::int64_t>(256 + cut_records.size()));
    }
  }
}

// The first digit of a telephone text, worked out without writing the text, is the one
// PutDecimal writes, for every number of 20 bits, unfilled and filled to six digits.
TEST(ScanConditionParts, FirstDigitOfEveryTelephone) {
  Text255 text;
  for (int min_digits : {1, 6}) {
    int wrong = 0;
    for (std::uint32_t number = 0; number < (1u << 20); ++number) {
      PutDecimal(text, number, min_digits);
      wrong += FirstDigit(number, min_digits) != text[0] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << min_digits;
  }
}

// Counting without rows keeps the cap of the rows: an organization row and its line row count
// as two, and the cap message comes once.
TEST(ScanConditionParts, CountingKeepsTheCap) {
  const std::string records = OrganizationRecords(Organizations());
  for (int cap : {1, 2, 3, 6}) {
    SCOPED_TRACE(cap);
    ScanFixture f;
    const std::string path = f.Write(3, records);
    f.engine.MaxOutItem = cap;
    f.engine.RunFindComp_Org(path);
    CountingEngine counting;
    counting.engine.MaxOutItem = cap;
    counting.engine.RunFindComp_Org(path);
    EXPECT_EQ(counting.engine.FoundCount, f.engine.FoundCount);
    EXPECT_EQ(counting.engine.FoundCount, cap);
    EXPECT_EQ(counting.engine.ProgressDone, f.engine.ProgressDone);
    EXPECT_EQ(counting.messenger.messages.size(), 1u);
  }
}

}  // namespace
}  // namespace abonix::test
