// A telephone text that finds nothing as typed is searched once more as the number and city it
// writes; a text that finds rows as typed finds exactly what it found before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/engine_harness.h"
#include "support/temp_dir.h"

namespace abonix {
namespace {

using test::T;
using test::W;

class WrittenPhoneSearch : public ::testing::Test {
 protected:
  WrittenPhoneSearch() : h(5) {
    h.phone_data.FormatEnabled.fill(false);
    h.phone_data.FormatEnabled[1] = true;
    Add("a.Phn", "(8312)", Rec("ИВАНОВ", "746432") + Rec("ПЕТРОВ", "625892"));
    Add("b.Phn", "(247)", Rec("СИДОРОВ", "746432") + Rec("ОРЛОВ", "21540"));
    Add("c.Phn", "",
        Rec("КОЗЛОВ", "111111") + Rec("ЖУКОВ", "(8312)625892") + Rec("ЛЕБЕДЕВ", "(247)333333"));
  }

  static std::string Rec(std::string_view name, std::string_view phone) {
    return test::NotebookRecord({name, phone, "", "", "", "", ""}, true);
  }
  void Add(const std::string& name, std::string_view city, const std::string& records) {
    dir.Write(name, test::DatabaseHeader(1, city) + records);
    TDatabase db;
    db.FileName = name;
    db.Format = 1;
    db.CityCode = T(city);
    h.phone_data.Databases.push_back(db);
  }

  // The names found, or "-" and the message when nothing was.
  std::vector<std::string> Find(const std::string& phone, const char* box, int mode = 0) {
    SearchPanel panel;
    panel.Edit[kFieldPhone] = phone;
    panel.ComboBox[kFieldPhone] = mode;
    panel.CityCode = T(box);
    h.sink = test::RecordingSink(5);
    h.messenger.messages.clear();
    h.engine.Search(panel, dir.path());
    std::vector<std::string> out;
    if (h.engine.FoundCount == 0) {
      out.push_back("-");
      for (const auto& m : h.messenger.messages) out.push_back(m.text);
      return out;
    }
    for (const auto& row : h.sink.Rows()) out.push_back(row[1] + " " + row[5]);
    return out;
  }

  test::TempDir dir;
  test::EngineHarness h;
};

using Names = std::vector<std::string>;

TEST_F(WrittenPhoneSearch, WrittenFormsFindTheSubscriberOfTheirCity) {
  const Names ivanov = {"ИВАНОВ 74-64-32"};
  // ЖУКОВ keeps the code with his number in a notebook without a city: the scanner compares the
  // number after the brackets.
  const Names petrov = {"ПЕТРОВ 62-58-92", "ЖУКОВ (8312) 62-58-92"};
  const struct {
    const char* text;
    const char* box;
    Names found;
  } cases[] = {
      {"(8312) 74-64-32", "", ivanov},  // not the namesake number of (247)
      {"(8312) 74-64-32", "(247)", ivanov},
      {"(247) 74-64-32", "(8312)", {"СИДОРОВ 74-64-32"}},
      {"74 64 32", "", {"ИВАНОВ 74-64-32", "СИДОРОВ 74-64-32"}},
      {"74 64 32", "(247)", {"СИДОРОВ 74-64-32"}},
      {"74.64.32", "(8312)", ivanov},
      {"(8312)746432", "(8312)", ivanov},
      {"8 (8312) 74-64-32", "(8312)", ivanov},
      {"+7 (8312) 62-58-92", "(8312)", petrov},
      {"+7(8312)625892", "", petrov},
      {"7 (8312) 62 58 92", "", petrov},
      {"8 8312 625892", "(8312)", petrov},
      {"8-8312-62-58-92", "(8312)", petrov},
      {"88312625892", "(8312)", petrov},
      {"+78312625892", "", petrov},
      {"8312 62-58-92", "(8312)", petrov},
      {"62 58 92", "(8312)", petrov},
      {"62 58", "(8312)", petrov},  // the beginning of a number, as typed digits would find
      {"8 247 21540", "(8312)", {"ОРЛОВ 2-15-40"}},
      {"(247) 2-15-40", "", {"ОРЛОВ 2-15-40"}},
      {" 1 1 1 1 1 1 ", "(8312)", {"КОЗЛОВ 11-11-11"}},  // a database without a city code
      {"(8312) 11 11 11", "", {"КОЗЛОВ 11-11-11"}},
      // A notebook's number as the grid shows it, pasted back.
      {"(8312) 62-58-92", "", petrov},
      {"(8312) 62 58 92", "(247)", petrov},
      {"(8312)62", "", petrov},
      // A notebook number kept behind its code in brackets.
      {"8 247 333333", "", {"ЛЕБЕДЕВ (247) 33-33-33"}},
      {"+7 247 33-33-33", "(8312)", {"ЛЕБЕДЕВ (247) 33-33-33"}},
      // Nothing either way: one message, the one a search that finds nothing shows.
      {"(8312) 99 99 99", "", {"-", "Абонент не найден."}},
      {"+7 999 1234567", "", {"-", "Абонент не найден."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + c.box);
    EXPECT_EQ(Find(W(c.text), c.box), c.found);
  }
}

TEST_F(WrittenPhoneSearch, OnlyModesThatCompareDigitsReadTheText) {
  EXPECT_EQ(Find("74 64 32", "(8312)", kModeEqual), (Names{"ИВАНОВ 74-64-32"}));
  EXPECT_EQ(Find("64 32", "(8312)", kModeSubstring), (Names{"ИВАНОВ 74-64-32"}));
  EXPECT_EQ(Find("(8312) 74 64 32", "", kModeLessEq), (Names{"-", "Абонент не найден."}));
}

TEST_F(WrittenPhoneSearch, TextsFoundAsTypedFindTheSameWithTheReadingOnAndOff) {
  // Every run of digits of the fixture's numbers, with and without dashes and blanks, in every
  // mode the reading applies to.
  std::vector<std::string> texts;
  for (const std::string number : {"746432", "625892", "21540", "111111", "(8312)625892"})
    for (std::size_t from = 0; from < number.size(); ++from)
      for (std::size_t n = 1; from + n <= number.size(); ++n) {
        const std::string run = number.substr(from, n);
        texts.push_back(run);
        if (n > 2) texts.push_back(run.substr(0, 2) + "-" + run.substr(2));
        if (n > 2) texts.push_back(" " + run + " ");
      }
  int compared = 0;
  for (const std::string& text : texts)
    for (int mode : {kModePrefix, kModeSubstring, kModeEqual})
      for (const char* box : {"", "(8312)", "(247)"}) {
        h.engine.ReadWrittenPhones = false;
        const Names off = Find(text, box, mode);
        const auto statuses_off = h.sink.statuses;
        if (off.front() == "-") continue;  // found nothing as typed: the reading may add rows
        h.engine.ReadWrittenPhones = true;
        SCOPED_TRACE(text + " mode " + std::to_string(mode) + " in " + box);
        EXPECT_EQ(Find(text, box, mode), off);
        EXPECT_EQ(h.sink.statuses, statuses_off);
        EXPECT_TRUE(h.messenger.messages.empty());
        ++compared;
      }
  EXPECT_GT(compared, 500);  // the fixture finds most of the texts as typed
}

}  // namespace
}  // namespace abonix
