// A search that found nothing looks for what the user probably meant: the first reading of the
// texts that finds rows, counted without touching the rows shown or the found count.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "catalogue/street_table.h"
#include "mkcity/city_generator.h"
#include "search/engine_harness.h"
#include "search/side_indexes.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "text/folding.h"

namespace abonix {
namespace {

using test::T;
using test::W;

// Fixture with one notebook database, a.Phn in format 1. Its six records share telephone 111111
// and street Мира, so a reading that turns "Vbhf" into Мира counts all six.
class SimilarSearch : public ::testing::Test {
 protected:
  SimilarSearch() {
    // Only format 1 is enabled, so only the notebook registered below is searched.
    h.phone_data.FormatEnabled.fill(false);
    h.phone_data.FormatEnabled[1] = true;
    std::string records;
    // Иванов and Иванова share a beginning, which is why "Bdfyjd" is counted as 2 below. Семёнов
    // is written with ё so the "ё вместо е" reading has something to find.
    for (const char* name : {"Иванов", "Иванова", "Елкин", "Smith", "Петров", "Семёнов"})
      records += test::NotebookRecord({name, "111111", "Мира", "", "", "", ""}, true);
    dir.Write("a.Phn", test::DatabaseHeader(1) + records);
    TDatabase db;
    db.FileName = "a.Phn";
    db.Format = 1;
    h.phone_data.Databases.push_back(db);
  }

  // "kind: shown = count", or "-" when nothing is offered.
  std::string Offer(const std::string& surname, const std::string& street = "") {
    SearchPanel panel;
    panel.Edit[kFieldSurname] = W(surname);
    panel.Edit[kFieldStreet] = W(street);
    // An empty optional means no reading of the texts found rows. The test renders that as "-".
    const std::optional<SimilarOffer> offer = h.engine.FindSimilar(panel, dir.path());
    if (!offer) return "-";
    return Cp1251ToUtf8(offer->Reading.Kind) + ": " + Cp1251ToUtf8(offer->Reading.Shown) + " = " +
           std::to_string(offer->Count);
  }

  test::TempDir dir;
  test::EngineHarness h;
};

TEST_F(SimilarSearch, OffersTheFirstReadingThatFindsRows) {
  const struct {
    const char* surname;
    const char* street;
    const char* offer;
  } cases[] = {
      {"Bdfyjd", "", "другая раскладка: Иванов = 2"},
      {"bdfyjdf", "", "другая раскладка: иванова = 1"},
      {"Ivanov", "", "латиница: Иванов = 2"},  // its other layout finds nothing first
      {"Ёлкин", "", "е вместо ё: Елкин = 1"},
      {"Семенов", "", "ё вместо е: Семёнов = 1"},  // after the guess "Сёменов" found nothing
      {"Ыьшер", "", "другая раскладка: Smith = 1"},  // Latin typed in the Cyrillic layout
      {"", "Vbhf", "другая раскладка: Мира = 6"},
      {"Сидоров", "", "-"},
      {"Bdfyjd?", "", "-"},  // a mask keeps its meaning
      {"", "", "-"},
  };
  // Streaming the surname names the failing case, since the street alone rarely identifies it.
  for (const auto& c : cases) EXPECT_EQ(Offer(c.surname, c.street), c.offer) << c.surname;
}

TEST_F(SimilarSearch, TheRowsShownAndTheFoundCountStay) {
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("Петров");
  // The real search sets the rows and FoundCount to 1 first. FindSimilar on a different text must
  // then leave both unchanged and post no message.
  h.engine.Search(panel, dir.path());
  ASSERT_EQ(h.engine.FoundCount, 1);
  const auto rows = h.sink.Rows();
  panel.Edit[kFieldSurname] = W("Bdfyjd");
  ASSERT_TRUE(h.engine.FindSimilar(panel, dir.path()));
  EXPECT_EQ(h.engine.FoundCount, 1);
  EXPECT_EQ(h.sink.Rows(), rows);
  EXPECT_TRUE(h.messenger.messages.empty());
}

TEST_F(SimilarSearch, AReadingPastTheCapIsCountedToTheCapInSilence) {
  SearchPanel panel;
  panel.Edit[kFieldStreet] = W("Vbhf");
  // With the cap at 3, the street reading Мира matches six records but is counted only up to 3,
  // and the cap produces no message.
  h.engine.MaxOutItem = 3;
  const std::optional<SimilarOffer> offer = h.engine.FindSimilar(panel, dir.path());
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->Count, 3);
  EXPECT_TRUE(h.messenger.messages.empty());
}

TEST_F(SimilarSearch, AStoppedSearchOffersNothing) {
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("Bdfyjd");
  // StopSearch is raised before the call. "Bdfyjd", which otherwise yields an offer, then gives
  // none.
  h.engine.StopSearch = true;
  EXPECT_FALSE(h.engine.FindSimilar(panel, dir.path()));
}

// The line joins the shown text in guillemets, the kind in brackets and the count after a colon.
TEST(SimilarOfferLine, NamesTheTextItsReadingAndTheCount) {
  SimilarOffer offer;
  offer.Reading.Kind = Utf8ToCp1251("другая раскладка").bytes;
  offer.Reading.Shown = Utf8ToCp1251("Иванов").bytes;
  offer.Count = 248;
  EXPECT_EQ(SimilarOfferText(offer), "Возможно, «Иванов» (другая раскладка): 248");
}

// A generated town: its home telephones indexed, its streets in the table.
class SimilarTypos : public ::testing::Test {
 protected:
  // Fixture over a generated town of apartments only. Its side indexes are built at once in their
  // own cache folder and handed to the engine.
  SimilarTypos() : indexes(cache.path(), SideIndexes::Building::kAtOnce) {
    city::CityOptions options;
    options.seed = 5;
    options.apartments = 3000;
    options.apartments_win = 0;
    options.organizations = options.pagers = 0;
    options.notebook_records = 0;
    options.streets = 40;
    city::WriteCity(dir.path(), options);
    h.phone_data.InitFormats();
    h.phone_data.LoadCatalogue(dir.path(), h.messenger);
    h.streets.LoadStreetsFromFolder(dir.path(), h.messenger);
    h.streets.StreetsDosToWin();
    h.engine.Indexes = &indexes;
    // A first search builds the index.
    h.engine.Search(SearchPanel{}, dir.path());
    // The first row's name column, converted to Windows-1251. Its first word is upper-cased, as
    // the index keys are.
    const std::string name = W(h.sink.Rows().at(0)[1]);
    surname = Upper(name.substr(0, name.find(' ')));
  }

  static std::string Upper(std::string text) {
    // Each byte goes through UpperCase1251Char, so the comparisons below match the index's
    // upper-cased texts.
    for (char& c : text) c = static_cast<char>(UpperCase1251Char(static_cast<std::uint8_t>(c)));
    return text;
  }

  // The corrected texts of field's typo readings.
  std::vector<std::string> Corrected(PanelField field, const std::string& typed) {
    SearchPanel panel;
    panel.Edit[field] = typed;
    std::vector<std::string> out;
    // Each typo reading carries its corrected text in the same panel field that was typed.
    for (const SimilarReading& r : h.engine.TypoReadings(panel, dir.path()))
      out.push_back(r.Panel.Edit[field]);
    return out;
  }

  test::TempDir dir, cache;
  SideIndexes indexes;
  test::EngineHarness h;
  std::string surname;  // upper-cased, as the index keeps it (Windows-1251)
};

TEST_F(SimilarTypos, EachKindOfTypoInASurnameIsMendedFromTheIndex) {
  // The surname must reach the typo minimum, and index 2 must exist for the edits below.
  ASSERT_GE(surname.size(), kTypoMinLength) << Cp1251ToUtf8(surname);
  std::string wrong = surname, missing = surname, extra = surname, swapped = surname;
  // The third letter becomes Ы, or Ю if it already is Ы, so this text always differs from the
  // surname.
  wrong[2] = wrong[2] == W("Ы")[0] ? W("Ю")[0] : W("Ы")[0];
  missing.erase(2, 1);
  extra.insert(2, W("Ъ"));
  std::swap(swapped[1], swapped[2]);
  for (const std::string& typed : {wrong, missing, extra, swapped}) {
    if (typed == surname) continue;  // two equal letters swapped
    SCOPED_TRACE(Cp1251ToUtf8(typed));
    const std::vector<std::string> mended = Corrected(kFieldSurname, typed);
    EXPECT_NE(std::find(mended.begin(), mended.end(), surname), mended.end());
    SearchPanel panel;
    panel.Edit[kFieldSurname] = typed;
    h.engine.Search(panel, dir.path());
    // Precondition: the typo finds nothing as typed, which is the situation FindSimilar is meant
    // for.
    ASSERT_EQ(h.engine.FoundCount, 0);
    const std::optional<SimilarOffer> offer = h.engine.FindSimilar(panel, dir.path());
    ASSERT_TRUE(offer);
    EXPECT_EQ(Cp1251ToUtf8(offer->Reading.Kind), "опечатка");
    EXPECT_GT(offer->Count, 0);
  }
}

TEST_F(SimilarTypos, AStreetIsMendedFromTheStreetTable) {
  const std::string street(h.streets.Name(1));
  // One letter longer than the minimum, so the text with a letter erased still reaches
  // kTypoMinLength.
  ASSERT_GE(street.size(), kTypoMinLength + 1);
  std::string missing = street;
  missing.erase(3, 1);
  const std::vector<std::string> mended = Corrected(kFieldStreet, missing);
  // Corrections come back upper-cased, so the street from the table is upper-cased before the
  // search.
  EXPECT_NE(std::find(mended.begin(), mended.end(), Upper(street)), mended.end())
      << Cp1251ToUtf8(missing);
}

TEST_F(SimilarTypos, ShortTextsMasksAndRangesGetNoGuess) {
  // One letter short of the minimum: even with a letter changed, no correction is offered.
  const std::string four = surname.substr(0, kTypoMinLength - 1);
  std::string wrong = four;
  wrong[1] = W("Ъ")[0];
  EXPECT_TRUE(Corrected(kFieldSurname, wrong).empty());
  std::string masked = surname;
  masked[2] = '?';
  // A "?" mask and, on the next line, a ":" range keep their meaning, so neither text is corrected
  // even with an extra letter.
  EXPECT_TRUE(Corrected(kFieldSurname, masked + "Ъ").empty());
  EXPECT_TRUE(Corrected(kFieldSurname, surname + "Ъ:" + surname).empty());
}

}  // namespace
}  // namespace abonix
