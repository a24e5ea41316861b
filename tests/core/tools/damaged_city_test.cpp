// Damaged databases never crash a search: files of the sample city cut short, overwritten with
// random bytes, and read as every other format. Run under the sanitizers, any read beyond the
// data a file holds fails these tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/phone_data.h"
#include "catalogue/street_table.h"
#include "mkcity/city_generator.h"
#include "search/search_engine.h"
#include "support/cp1251_literals.h"
#include "support/damage.h"
#include "support/open_search_engine.h"
#include "support/recording_messenger.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "text/block_buffer.h"
#include "text/cp1251.h"

namespace abonix {
namespace {

// What the searches ask, so that every field decoder and matching rule runs.
std::vector<SearchPanel> Panels() {
  std::vector<SearchPanel> panels(5);
  panels[0].CityCode = Text255();  // everything, every row shown
  panels[1].Edit[kFieldSurname] = test::W("и");
  panels[1].Edit[kFieldStreet] = test::W("л");
  panels[2].Edit[kFieldPhone] = test::W("2");
  panels[2].Edit[kFieldHouse] = test::W("5");
  panels[2].ComboBox[kFieldHouse] = kHouseNumber;
  panels[3].MaskEdit[2] = test::W("м");
  panels[4].Edit[kFieldApartment] = test::W("1:90");
  panels[4].Edit[kFieldSurname2] = test::W("а");
  return panels;
}

class DamagedCity : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    source_ = std::make_unique<test::TempDir>();
    files_ = std::make_unique<std::vector<std::string>>();
    city::CityOptions options;
    options.seed = 7;
    options.apartments = 3000;
    options.apartments_win = 1000;
    options.organizations = 300;
    options.pagers = 600;
    options.notebook_records = 60;
    options.streets = 300;
    const city::CityReport report = city::WriteCity(source_->path(), options);
    for (const city::WrittenDatabase& db : report.databases)
      files_->push_back(test::TempDir::Read(db.path));
  }

  // The rows of one search, cells joined.
  using Rows = std::vector<std::string>;

  // Searches a folder that holds Street and this one database with every panel; the search
  // must end normally and its figures must stay within the file. Gives the rows of each panel.
  std::vector<Rows> SearchAll(const std::string& file) {
    std::vector<Rows> rows_of_panels;
    test::TempDir dir;
    dir.Write("Street", test::TempDir::Read(source_->File("Street")));
    dir.Write("db.Phn", file);
    test::RecordingMessenger messenger;
    TPhoneData phone_data;
    phone_data.InitFormats();
    phone_data.LoadCatalogue(dir.path(), messenger);
    TStreetTable streets;
    streets.LoadStreetsFromFolder(dir.path(), messenger);
    streets.StreetsDosToWin();
    BlockBuffer buffer;
    test::RecordingSink sink;
    test::OpenSearchEngine engine(phone_data, streets, buffer, sink, messenger);
    engine.MaxOutItem = INT_MAX;
    for (const SearchPanel& panel : Panels()) {
      sink.rows_by_number.clear();
      EXPECT_NO_THROW(engine.Search(panel, dir.path()));
      EXPECT_EQ(phone_data.Count(), 1);
      if (phone_data.Count() != 1) return rows_of_panels;
      EXPECT_LE(phone_data.Databases[0].RecordCount, static_cast<std::int64_t>(file.size()));
      // A scanned file is consumed to its last byte, a cut record included; while a type or key
      // word is given only organizations are scanned.
      const bool words_given = !panel.MaskEdit[2].empty();
      const bool scanned = !words_given || file[10] == kFormatOrganizations;
      EXPECT_EQ(engine.ProgressDone, scanned ? static_cast<std::int64_t>(file.size()) : 0);
      // Every row found is in the grid, numbered from 1.
      Rows rows;
      for (int n = 1; n <= engine.FoundCount; ++n) {
        const auto it = sink.rows_by_number.find(n);
        EXPECT_NE(it, sink.rows_by_number.end()) << n;
        if (it == sink.rows_by_number.end()) break;
        std::string joined;
        for (std::size_t c = 1; c < it->second.size(); ++c) joined += it->second[c].str() + '\t';
        rows.push_back(joined);
      }
      rows_of_panels.push_back(std::move(rows));
    }
    return rows_of_panels;
  }

  static void TearDownTestSuite() {
    source_.reset();
    files_.reset();
  }

  static inline std::unique_ptr<test::TempDir> source_;
  static inline std::unique_ptr<std::vector<std::string>> files_;
};

TEST_F(DamagedCity, EveryFormatReadAsEveryOther) {
  ASSERT_EQ(files_->size(), 6u);
  for (const std::string& original : *files_) {
    for (char format = 1; format <= 6; ++format) {
      std::string file = original;
      file[10] = format;
      SCOPED_TRACE("format " + std::to_string(original[10]) + " read as " + std::to_string(format));
      SearchAll(file);
    }
  }
}

TEST_F(DamagedCity, CutAndOverwrittenFilesAreSearchedToTheirEnd) {
  test::Damage damage(2024);
  int cuts = 0;
  for (const std::string& original : *files_) {
    const std::vector<Rows> whole = SearchAll(original);
    for (int round = 0; round < 12; ++round) {
      std::string file = original;
      const bool cut = damage.Apply(file);
      SCOPED_TRACE("format " + std::to_string(original[10]) + ", round " + std::to_string(round));
      const std::vector<Rows> damaged = SearchAll(file);
      if (!cut) continue;
      // A cut file gives the rows of the whole one up to the cut: its first rows, in order.
      ++cuts;
      ASSERT_EQ(damaged.size(), whole.size());
      for (std::size_t p = 0; p < whole.size(); ++p) {
        SCOPED_TRACE("panel " + std::to_string(p));
        ASSERT_LE(damaged[p].size(), whole[p].size());
        EXPECT_TRUE(std::equal(damaged[p].begin(), damaged[p].end(), whole[p].begin()));
      }
    }
  }
  EXPECT_GT(cuts, 0);
}

}  // namespace
}  // namespace abonix
