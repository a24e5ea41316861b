// A search that found nothing looks for what the user probably meant: the first reading of the
// texts that finds rows, counted without touching the rows shown or the found count.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "search/engine_harness.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"

namespace abonix {
namespace {

using test::T;
using test::W;

class SimilarSearch : public ::testing::Test {
 protected:
  SimilarSearch() {
    h.phone_data.FormatEnabled.fill(false);
    h.phone_data.FormatEnabled[1] = true;
    std::string records;
    for (const char* name : {"Иванов", "Иванова", "Елкин", "Smith", "Петров"})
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
      {"bdfyjdf", "", "другая раскладка: Иванова = 1"},
      {"Ivanov", "", "латиница: Иванов = 2"},  // its other layout finds nothing first
      {"Ёлкин", "", "е вместо ё: Елкин = 1"},
      {"Ыьшер", "", "другая раскладка: Smith = 1"},  // Latin typed in the Cyrillic layout
      {"", "Vbhf", "другая раскладка: Мира = 5"},
      {"Сидоров", "", "-"},
      {"Bdfyjd?", "", "-"},  // a mask keeps its meaning
      {"", "", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Offer(c.surname, c.street), c.offer) << c.surname;
}

TEST_F(SimilarSearch, TheRowsShownAndTheFoundCountStay) {
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("Петров");
  h.engine.Search(panel, dir.path());
  ASSERT_EQ(h.engine.FoundCount, 1);
  const auto rows = h.sink.Rows();
  panel.Edit[kFieldSurname] = W("Bdfyjd");
  ASSERT_TRUE(h.engine.FindSimilar(panel, dir.path()));
  EXPECT_EQ(h.engine.FoundCount, 1);
  EXPECT_EQ(h.sink.Rows(), rows);
  EXPECT_TRUE(h.messenger.messages.empty());
}

TEST_F(SimilarSearch, AStoppedSearchOffersNothing) {
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("Bdfyjd");
  h.engine.StopSearch = true;
  EXPECT_FALSE(h.engine.FindSimilar(panel, dir.path()));
}

TEST(SimilarOfferLine, NamesTheTextItsReadingAndTheCount) {
  SimilarOffer offer;
  offer.Reading.Kind = Utf8ToCp1251("другая раскладка").bytes;
  offer.Reading.Shown = Utf8ToCp1251("Иванов").bytes;
  offer.Count = 248;
  EXPECT_EQ(SimilarOfferText(offer), "Возможно, «Иванов» (другая раскладка): 248");
}

}  // namespace
}  // namespace abonix
