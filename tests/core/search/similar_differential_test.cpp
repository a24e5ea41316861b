// Random searches over a generated city: whatever a text finds as typed, it finds the same with
// the other readings on (telephone numbers as written), rows and messages alike; and the search
// for something similar runs only after nothing was found, leaving the rows as they were. The
// city has a notebook section whose telephones are written as people write them ("74 64 32",
// "+7 8312 746432"), numbers the directories hold too: typed as written, those texts find the
// notebook's rows, and their written reading would find the directories' rows instead.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "mkcity/city_generator.h"
#include "search/engine_harness.h"
#include "support/damage.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "text/folding.h"

namespace abonix {
namespace {

// An engine over the city with the readings on or off.
struct Searcher {
  Searcher(const std::string& folder, bool readings) : folder_(folder) {
    h.phone_data.InitFormats();
    h.phone_data.LoadCatalogue(folder, h.messenger);
    h.streets.LoadStreetsFromFolder(folder, h.messenger);
    h.streets.StreetsDosToWin();
    h.engine.ReadWrittenPhones = readings;
  }
  // A notebook section of the folder, searched after the catalogue's databases.
  void AddNotebook(const std::string& file_name) {
    TDatabase db;
    db.FileName = file_name;
    db.Format = 1;
    h.phone_data.Databases.push_back(db);
  }
  // The rows and messages of a search.
  std::vector<std::vector<std::string>> Search(const SearchPanel& panel) {
    h.sink = test::RecordingSink();
    h.messenger.messages.clear();
    h.engine.Search(panel, folder_);
    std::vector<std::vector<std::string>> out = h.sink.Rows();
    for (const auto& m : h.messenger.messages) out.push_back({m.text});
    return out;
  }
  std::string folder_;
  test::EngineHarness h;
};

// A telephone as people write it: digits with blanks, dashes, brackets, a trunk prefix.
std::string WrittenPhone(test::Damage& rng) {
  static const char* const kForms[] = {"%",           "%-%",      "% %",     "(8312) %",
                                       "+7 (8312) %", "8 8312 %", "(247) %", "%.%"};
  std::string digits;
  for (std::size_t k = 0, n = 1 + rng.Below(7); k < n; ++k)
    digits.push_back(static_cast<char>('0' + rng.Below(10)));
  std::string out;
  const std::string form = kForms[rng.Below(std::size(kForms))];
  for (char c : form) {
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    out += digits.substr(0, 2 + rng.Below(3));
    digits.erase(0, 2);
  }
  return out;
}

// A grid telephone ("74-64-32", "(8312) 74-64-32") written another way: as shown, digits alone,
// grouped with blanks or dots, with the city code, a trunk prefix or both.
std::string PhoneWritten(std::string_view shown, test::Damage& rng) {
  std::string code, local;
  const std::size_t close = shown.find(')');
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i] >= '0' && shown[i] <= '9')
      (close != std::string_view::npos && i < close ? code : local).push_back(shown[i]);
  if (code.empty()) code = "8312";
  auto grouped = [&](char separator) {
    std::string out;
    for (std::size_t i = 0; i < local.size(); ++i) {
      if (i != 0 && (local.size() - i) % 2 == 0) out.push_back(separator);
      out.push_back(local[i]);
    }
    return out;
  };
  const std::string forms[] = {std::string(shown),
                               local,
                               grouped(' '),
                               grouped('.'),
                               "(" + code + ") " + grouped(' '),
                               "+7 " + code + " " + local,
                               "8 " + code + " " + grouped('-'),
                               "+7 (" + code + ") " + grouped(' '),
                               "8 (" + code + ") " + grouped('.')};
  return forms[rng.Below(std::size(forms))];
}

// A name's beginning as typed, now and then with "ё" and "е" exchanged or in the other layout.
std::string NameTyped(const std::string& name, test::Damage& rng) {
  std::string typed = name.substr(0, rng.Below(name.size() + 1));
  switch (rng.Below(4)) {
    case 0:
      return FoldYo(typed);
    case 1: {
      const std::vector<std::string> guesses = YoGuesses(typed);
      return guesses.empty() ? typed : guesses[rng.Below(guesses.size())];
    }
    case 2:
      return rng.Below(4) == 0 ? CyrillicToLatinKeys(typed) : typed;
    default:
      return typed;
  }
}

// Whether a telephone text has more than digits and dashes, which the search takes away.
bool WrittenWithMore(std::string_view phone) {
  while (!phone.empty() && phone.back() == ' ') phone.remove_suffix(1);
  return phone.find_first_not_of("0123456789-") != std::string_view::npos;
}

TEST(SimilarDifferential, TextsFoundAsTypedFindTheSameWithTheReadingsOn) {
  test::TempDir dir;
  city::CityOptions options;
  options.seed = 21;
  options.apartments = 4000;
  options.apartments_win = 1000;
  options.organizations = 300;
  options.pagers = 300;
  options.notebook_records = 40;
  options.streets = 60;
  city::WriteCity(dir.path(), options);
  Searcher off(dir.path(), false), on(dir.path(), true);

  std::vector<std::string> names;  // Windows-1251
  std::vector<std::string> shown;  // the grid's telephones
  for (const auto& row : off.Search(SearchPanel{})) {
    if (row.size() < 6) continue;
    names.push_back(test::W(row[1]));
    if (!row[5].empty()) shown.push_back(row[5]);
  }
  ASSERT_FALSE(shown.empty());
  // The notebook section of numbers written as people write them.
  test::Damage rng(7);
  std::vector<std::string> written;
  std::string records;
  for (int k = 0; k < 60; ++k) {
    written.push_back(PhoneWritten(shown[rng.Below(shown.size())], rng));
    records += test::NotebookRecord({"Записанный", written.back(), "", "", "", "", ""}, true);
  }
  dir.Write("Written.Phn", test::DatabaseHeader(1) + records);
  off.AddNotebook("Written.Phn");
  on.AddNotebook("Written.Phn");

  int found_as_typed = 0, found_as_written = 0;
  for (int q = 0; q < 500; ++q) {
    SearchPanel panel;
    // A name's beginning, a telephone, or both; the telephone made up, a grid's telephone
    // written another way, or one of the notebook's as written (whole or its beginning).
    const std::size_t what = rng.Below(3);
    if (what != 1) {
      panel.Edit[kFieldSurname] = NameTyped(names[rng.Below(names.size())], rng);
      panel.ComboBox[kFieldSurname] = static_cast<int>(rng.Below(3));
    }
    if (what != 0) {
      std::string phone;
      switch (rng.Below(4)) {
        case 0:
          phone = WrittenPhone(rng);
          break;
        case 1:
          phone = PhoneWritten(shown[rng.Below(shown.size())], rng);
          break;
        default:
          // The notebook compares the number after a city code in brackets.
          phone = written[rng.Below(written.size())];
          if (phone.find(')') != std::string::npos && rng.Below(2) == 0)
            phone.erase(0, phone.find(')') + 2);
          if (rng.Below(3) == 0) phone.resize(1 + rng.Below(phone.size()));
          break;
      }
      panel.Edit[kFieldPhone] = test::W(phone);
      panel.ComboBox[kFieldPhone] = static_cast<int>(rng.Below(3));
    }
    const auto typed = off.Search(panel);
    if (off.h.engine.FoundCount == 0) continue;
    ++found_as_typed;
    if (WrittenWithMore(panel.Edit[kFieldPhone])) ++found_as_written;
    SCOPED_TRACE(Cp1251ToUtf8(panel.Edit[kFieldSurname]) + " / " + panel.Edit[kFieldPhone] +
                 " / modes " + std::to_string(panel.ComboBox[kFieldSurname]) + " " +
                 std::to_string(panel.ComboBox[kFieldPhone]));
    EXPECT_EQ(on.Search(panel), typed);
    const auto rows = on.h.sink.Rows();
    on.h.engine.FindSimilar(panel, dir.path());
    EXPECT_EQ(on.h.sink.Rows(), rows);
  }
  // The comparison ran on searches that found rows, a good part of them through telephones
  // written with blanks, dots, brackets or a trunk prefix.
  EXPECT_GT(found_as_typed, 150);
  EXPECT_GT(found_as_written, 30);
}

}  // namespace
}  // namespace abonix
