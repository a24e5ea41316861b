// The search driver over fixture folders of notebooks (and a few directory files): city filter,
// organization guard, automatic modes, the figures stored per database, the end states.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "search/engine_harness.h"
#include "support/temp_dir.h"
#include "text/io_error.h"

namespace abonix {
namespace {

using test::T;
using test::W;

// One fixed notebook record.
std::string Rec(std::string_view name, std::string_view house = "", std::string_view apartment = "",
                std::string_view street = "") {
  // The cells go in as name, telephone "123456", street, house and apartment, with the last two
  // left empty, so the records of one test differ only in what the test passes.
  return test::NotebookRecord({name, "123456", street, house, apartment, "", ""}, true);
}

// Each test gets a fresh temporary folder and harness. Databases are catalogued through Add, and
// Run searches that folder.
class SearchDriver : public ::testing::Test {
 protected:
  SearchDriver() : h(5) {
    // Only formats 1 to 6 are switched on and every other entry stays off, so a file of any other
    // format is not read.
    h.phone_data.FormatEnabled.fill(false);
    for (int f = 1; f <= 6; ++f) h.phone_data.FormatEnabled[f] = true;
  }

  // Writes a database file and catalogues it (in the order of the calls).
  std::string Add(const std::string& name, std::uint8_t format, std::string_view city,
                  const std::string& records) {
    // The catalogue entry is built by hand, so Databases keeps the order of the Add calls, and
    // tests index it by that order.
    const std::string path = dir.Write(name, test::DatabaseHeader(format, city) + records);
    TDatabase db;
    db.FileName = name;
    db.Format = format;
    db.CityCode = T(city);
    h.phone_data.Databases.push_back(db);
    return path;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    // Cell 1 of a row is the name; cell 0 holds the row number.
    for (const auto& row : h.sink.Rows()) out.push_back(row[1]);
    return out;
  }

  // Gives back the mode the search settled on for each of the six fields, which the mode test
  // checks.
  std::array<int, 6> Run(const SearchPanel& panel) { return h.engine.Search(panel, dir.path()); }

  test::TempDir dir;
  test::EngineHarness h;
};

TEST_F(SearchDriver, CityFilterSkipsDatabasesOfOtherCities) {
  Add("a.Phn", 1, "(8312)", Rec("ИВАНОВ А"));
  Add("b.Phn", 1, "(247)", Rec("ИВАНОВ Б"));
  Add("c.Phn", 1, "", Rec("ИВАНОВ В"));
  struct Case {
    const char* box;
    std::vector<std::string> names;
    std::vector<int> counts;
  } cases[] = {
      {"(8312)", {"ИВАНОВ А", "ИВАНОВ В"}, {1, 0, 1}},
      {"(247)", {"ИВАНОВ Б", "ИВАНОВ В"}, {0, 1, 1}},
      {"", {"ИВАНОВ А", "ИВАНОВ Б", "ИВАНОВ В"}, {1, 1, 1}},
      {"(831", {"ИВАНОВ В"}, {0, 0, 1}},  // whole texts are compared
  };
  // Every case searches the same catalogue. A database of another city shows a count of 0 even
  // right after a case that counted it, as in case "(247)" after "(8312)". A database with an
  // empty city matches every box.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    SearchPanel panel;
    panel.CityCode = T(c.box);
    Run(panel);
    EXPECT_EQ(Names(), c.names);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(h.phone_data.Databases[k].RecordCount, c.counts[k]) << k;
  }
}

// A type or key word limits the search to format 3. The notebook databases are skipped, yet their
// sizes are still taken. The empty organization directory adds only its 256-byte header to the
// progress.
TEST_F(SearchDriver, TypesAndKeyWordsSearchOrganizationsOnly) {
  Add("a.Phn", 1, "", Rec("МАГАЗИН") + Rec("МАГ"));
  Add("b.Phn", 5, "", test::NotebookRecord({"МАГАЗИН", "", "", "", "", "", ""}, false));
  Add("c.Phn", 3, "", "");        // an organization directory with no records
  for (int box : {0, 1, 2, 7}) {  // a type or a key word, in any box
    SCOPED_TRACE(box);
    SearchPanel panel;
    panel.MaskEdit[box] = W("маг");
    Run(panel);
    EXPECT_EQ(h.engine.ProgressDone, 256);  // the organization header alone was read
    EXPECT_EQ(h.phone_data.Databases[0].RecordCount, 0);
    EXPECT_EQ(h.phone_data.Databases[1].RecordCount, 0);
    EXPECT_GT(h.phone_data.Databases[0].FileSize, 256);  // sizes are taken for all
    EXPECT_EQ(h.engine.FoundCount, 0);
    EXPECT_EQ(h.sink.statuses.back(), " Поиск завершен");
  }
  // With no box filled, the same catalogue finds every notebook record: two in a, one in b, none
  // in c.
  Run(SearchPanel{});
  EXPECT_EQ(h.engine.FoundCount, 3);
  EXPECT_EQ(h.phone_data.Databases[0].RecordCount, 2);
  EXPECT_EQ(h.phone_data.Databases[1].RecordCount, 1);
}

TEST_F(SearchDriver, QuestionMarkAndColonSwitchModesBeforeTheSearch) {
  // The apartments 10, 30 and 51 let the range case "10:50" keep the first two and drop the third.
  Add("a.Phn", 1, "", Rec("ИВАНОВ", "", "10") + Rec("ИВ?НОВ", "", "30") + Rec("ИВЕНОВ", "", "51"));
  struct Case {
    int field;
    const char* typed;
    bool mask63;
    int mode;
    std::vector<std::string> names;
  } cases[] = {
      {kFieldSurname, "Ив?нов", true, kModeMask, {"ИВАНОВ", "ИВ?НОВ", "ИВЕНОВ"}},
      {kFieldSurname, "Ив?нов", false, kModePrefix, {"ИВ?НОВ"}},
      {kFieldApartment, "10:50", true, kApartmentRange, {"ИВАНОВ", "ИВ?НОВ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SearchPanel panel;
    // Lower-case typing still matches the upper-case names. "?" gives mask mode only while Mask63
    // is set. Without it the prefix mode reads "?" as a letter, so only ИВ?НОВ matches.
    panel.Edit[c.field] = W(c.typed);
    panel.Mask63 = c.mask63;
    const std::array<int, 6> modes = Run(panel);
    EXPECT_EQ(modes[c.field], c.mode);
    EXPECT_EQ(Names(), c.names);
  }
}

TEST_F(SearchDriver, BuildingModeTakesTheNumberTypedAsTheBuilding) {
  // In building mode "2" is compared with the part after "/": 7/2 and 9/2 match, while plain 2 and
  // 2/3 do not.
  Add("a.Phn", 1, "", Rec("А", "7/2") + Rec("Б", "2") + Rec("В", "9/2") + Rec("Г", "2/3"));
  SearchPanel panel;
  panel.Edit[kFieldHouse] = W("2");
  panel.ComboBox[kFieldHouse] = kHouseBuilding;
  Run(panel);
  EXPECT_EQ(Names(), (std::vector<std::string>{"А", "В"}));
}

TEST_F(SearchDriver, FiguresAreStoredPerDatabase) {
  const std::string notebook = Rec("А") + Rec("Б") + Rec("В");
  Add("a.Phn", 1, "", notebook);
  // This six-byte format-4 file must add nothing to the size or progress, since its format is
  // switched off.
  Add("p.Phn", 4, "", std::string("\x01\x00\x00\x00\x00X", 6));
  h.phone_data.FormatEnabled[4] = false;
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("Б");
  Run(panel);
  const TDatabase& a = h.phone_data.Databases[0];
  const TDatabase& p = h.phone_data.Databases[1];
  // The header of 256 bytes plus three records of 128 bytes each. The whole file is read although
  // only Б matches.
  EXPECT_EQ(a.FileSize, 256 + 384);
  EXPECT_EQ(a.RecordCount, 3);
  EXPECT_GE(a.ScanTime, 0);
  EXPECT_LT(a.ScanTime, 10000);
  EXPECT_EQ(p.FileSize, 0);  // a disabled format counts no bytes
  EXPECT_EQ(p.RecordCount, 0);
  EXPECT_EQ(h.engine.ProgressTotal, 256 + 384);
  EXPECT_EQ(h.engine.ProgressDone, 256 + 384);
  EXPECT_FALSE(h.sink.progress_bar_visible);
  ASSERT_FALSE(h.sink.progress.empty());
  EXPECT_EQ(h.sink.progress.front(), 0);
  EXPECT_EQ(h.sink.progress.back(), 100);
  EXPECT_EQ(h.sink.statuses, (std::vector<std::string>{" Идет поиск", " Поиск завершен"}));
  EXPECT_EQ(h.sink.found_updates.front().found, 0);  // " Найдено 0" before the first database
  // One found row plus row 0.
  EXPECT_EQ(h.sink.row_count, 2);
  EXPECT_TRUE(h.sink.focused);
  EXPECT_TRUE(h.messenger.messages.empty());
}

TEST_F(SearchDriver, AllFormatsDisabledReadsNothing) {
  Add("a.Phn", 1, "", Rec("А"));
  // Switching off every format after Add leaves the catalogue in place, but no byte is read. The
  // progress shows 0 once and the not-found message follows.
  h.phone_data.FormatEnabled.fill(false);
  Run(SearchPanel{});
  EXPECT_EQ(h.engine.ProgressTotal, 0);
  EXPECT_EQ(h.engine.ProgressDone, 0);
  EXPECT_EQ(h.sink.progress, std::vector<int>{0});
  EXPECT_EQ(h.phone_data.Databases[0].RecordCount, 0);
  ASSERT_EQ(h.messenger.messages.size(), 1u);
  EXPECT_EQ(h.messenger.messages[0].text, "Абонент не найден.");
}

TEST_F(SearchDriver, NothingFoundKeepsTheRowsOfTheSearchBefore) {
  Add("a.Phn", 1, "", Rec("ИВАНОВ") + Rec("ИВАНОВА"));
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("ив");
  Run(panel);
  // Two rows found plus row 0. Focus is cleared so the second search can show whether it focuses
  // again.
  ASSERT_EQ(h.sink.row_count, 3);
  h.sink.focused = false;

  panel.Edit[kFieldSurname] = W("яя");
  Run(panel);
  EXPECT_EQ(h.engine.FoundCount, 0);
  // A search that finds nothing leaves the earlier rows and their count as they were and does not
  // take focus.
  EXPECT_EQ(h.sink.row_count, 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ИВАНОВ", "ИВАНОВА"}));
  EXPECT_FALSE(h.sink.focused);
  EXPECT_EQ(h.sink.found_updates.back().found, 0);
  EXPECT_EQ(h.sink.statuses.back(), " Поиск завершен");
  ASSERT_EQ(h.messenger.messages.size(), 1u);
  EXPECT_EQ(h.messenger.messages[0].text, "Абонент не найден.");
  EXPECT_EQ(h.messenger.messages[0].caption, "Внимание");
}

TEST_F(SearchDriver, TheCapStopsTheSearchAndLaterDatabasesKeepTheirFigures) {
  Add("a.Phn", 1, "", Rec("А") + Rec("Б") + Rec("В"));
  Add("b.Phn", 1, "", Rec("Г"));
  // Stale figures that a stopped search must leave as they are.
  h.phone_data.Databases[1].RecordCount = 77;
  h.phone_data.Databases[1].ScanTime = 55;
  h.engine.MaxOutItem = 1;
  Run(SearchPanel{});
  EXPECT_TRUE(h.engine.StopSearch);
  EXPECT_EQ(h.engine.FoundCount, 1);
  EXPECT_EQ(h.sink.row_count, 2);
  EXPECT_EQ(Names(), std::vector<std::string>{"А"});
  // The first record fills the cap of 1, and the second match stops the scan before its row is
  // written.
  EXPECT_EQ(h.phone_data.Databases[0].RecordCount, 2);  // stopped after the second record
  EXPECT_EQ(h.phone_data.Databases[1].RecordCount, 77);
  EXPECT_EQ(h.phone_data.Databases[1].ScanTime, 55);
  EXPECT_EQ(h.sink.statuses.back(), " Поиск прерван");
  ASSERT_EQ(h.messenger.messages.size(), 1u);
  EXPECT_EQ(h.messenger.messages[0].text, "Поиск прерван.");

  // The next search starts afresh.
  h.engine.MaxOutItem = 1001;
  // StopSearch is cleared at the start, and every database is counted again: 3 + 1 found.
  Run(SearchPanel{});
  EXPECT_FALSE(h.engine.StopSearch);
  EXPECT_EQ(h.engine.FoundCount, 4);
  EXPECT_EQ(h.phone_data.Databases[1].RecordCount, 1);
}

// The main window raises StopSearch from its own thread while the search runs beside it: here at
// the first row. The scan stops at its next record and later databases are not read.
TEST(SearchDriverStop, StopSearchRaisedFromAnotherThreadEndsTheSearch) {
  struct StoppingSink : test::RecordingSink {
    SearchEngine* engine = nullptr;
    void SetRow(int row, const ResultRow& cells) override {
      RecordingSink::SetRow(row, cells);
      // The thread is joined before SetRow returns, so the flag is set by the time the scan reads
      // its next record.
      if (row == 1) std::thread([this] { engine->StopSearch = true; }).join();
    }
  };
  test::TempDir dir;
  dir.Write("a.Phn", test::DatabaseHeader(1) + Rec("А") + Rec("Б") + Rec("В"));
  dir.Write("b.Phn", test::DatabaseHeader(1) + Rec("Г"));
  test::RecordingMessenger messenger;
  TPhoneData phone_data;
  // The catalogue here is loaded from the folder itself, so b's figures start at 0 and stay so.
  phone_data.InitFormats();
  phone_data.LoadCatalogue(dir.path(), messenger);
  TStreetTable streets;
  BlockBuffer buffer;
  StoppingSink sink;
  test::OpenSearchEngine engine(phone_data, streets, buffer, sink, messenger);
  // The engine takes the sink at construction, so the back pointer can only be set afterwards.
  sink.engine = &engine;

  engine.Search(SearchPanel{}, dir.path());
  EXPECT_TRUE(engine.StopSearch);
  EXPECT_EQ(engine.FoundCount, 1);
  EXPECT_EQ(phone_data.Databases[0].RecordCount, 1);
  EXPECT_EQ(phone_data.Databases[1].RecordCount, 0);
  EXPECT_EQ(sink.statuses.back(), " Поиск прерван");
  // Unlike the cap, a stop raised from outside shows no message.
  EXPECT_TRUE(messenger.messages.empty());
}

TEST_F(SearchDriver, AVanishedDatabaseEndsTheSearchWithAnIoError) {
  Add("a.Phn", 1, "", Rec("А"));
  const std::string gone = Add("b.Phn", 1, "", Rec("Б"));
  Add("c.Phn", 1, "", Rec("В"));
  h.phone_data.Databases[2].RecordCount = 9;
  // The file vanishes after cataloguing, so the error comes only when its turn to be read comes.
  std::remove(gone.c_str());
  EXPECT_THROW(Run(SearchPanel{}), IoError);
  EXPECT_EQ(h.phone_data.Databases[0].RecordCount, 1);
  // The database that failed records no size. c comes after it and keeps its old count of 9.
  EXPECT_EQ(h.phone_data.Databases[1].FileSize, 0);
  EXPECT_EQ(h.phone_data.Databases[2].RecordCount, 9);  // never reached
  // The search ended where the error came: no final state.
  EXPECT_TRUE(h.sink.progress_bar_visible);
  EXPECT_EQ(h.sink.statuses.back(), " Идет поиск");
  EXPECT_TRUE(h.messenger.messages.empty());
}

// The format-6 record has street 0, so its street cell must be empty and not keep "Ленина" from
// the notebook record read before it.
TEST_F(SearchDriver, AnApartmentWithoutStreetShowsNoStreetOfAnotherDatabase) {
  Add("a.Phn", 1, "", Rec("ПЕТРОВ", "", "", "Ленина"));
  // Format 6: telephone word, apartment word, street word (street 0), house word, ИВА, initials.
  Add("w.Phn", 6, "", std::string("\x0C\x6F\x73\x01\x00\x00\x02\x03\x03\xC8\xC2\xC0\xC0\xC1", 14));
  // Without the trailing "/" too.
  h.engine.Search(SearchPanel{}, dir.path().substr(0, dir.path().size() - 1));
  const auto rows = h.sink.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][2], "Ленина");
  // The surname from the record and its two initials, joined as "ИВА А.Б.".
  EXPECT_EQ(rows[1][1], "ИВА А.Б.");
  EXPECT_EQ(rows[1][2], "");
}

}  // namespace
}  // namespace abonix
