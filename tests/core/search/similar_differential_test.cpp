// Random searches over a generated city: whatever a text finds as typed, it finds the same with
// the other readings on (telephone numbers as written), rows and messages alike; and the search
// for something similar runs only after nothing was found, leaving the rows as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "mkcity/city_generator.h"
#include "search/engine_harness.h"
#include "support/damage.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"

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
  for (const auto& row : off.Search(SearchPanel{}))
    if (row.size() > 1) names.push_back(test::W(row[1]));
  test::Damage rng(7);
  int found_as_typed = 0;
  for (int q = 0; q < 400; ++q) {
    SearchPanel panel;
    // A name's beginning, a written telephone, or both.
    const std::size_t what = rng.Below(3);
    if (what != 1) {
      const std::string& name = names[rng.Below(names.size())];
      panel.Edit[kFieldSurname] = name.substr(0, rng.Below(name.size() + 1));
      panel.ComboBox[kFieldSurname] = static_cast<int>(rng.Below(3));
    }
    if (what != 0) {
      panel.Edit[kFieldPhone] = test::W(WrittenPhone(rng));
      panel.ComboBox[kFieldPhone] = static_cast<int>(rng.Below(3));
    }
    const auto typed = off.Search(panel);
    if (off.h.engine.FoundCount == 0) continue;
    ++found_as_typed;
    SCOPED_TRACE(Cp1251ToUtf8(panel.Edit[kFieldSurname]) + " / " + panel.Edit[kFieldPhone]);
    EXPECT_EQ(on.Search(panel), typed);
    const auto rows = on.h.sink.Rows();
    on.h.engine.FindSimilar(panel, dir.path());
    EXPECT_EQ(on.h.sink.Rows(), rows);
  }
  EXPECT_GT(found_as_typed, 100);  // the comparison ran on searches that found rows
}

}  // namespace
}  // namespace abonix
