// A search that finds nothing offers what the user probably meant in the status bar; the offer
// shows its rows on request, or at once when the preferences say so, the message held back then.

#include <gtest/gtest.h>

#include "workspace/workspace.h"
#include "workspace_fixture.h"

namespace abonix {
namespace {

using test::Record;

class SimilarOfferTest : public test::WorkspaceTest {
 protected:
  SimilarOfferTest() {
    Section("Work.Phn", true, "Работа",
            {Record({"Петров", "112233"}), Record({"Иванов", "445566"})});
    Section("Bank.Phn", false, "Банки", {Record({"Иванова", "778899"})});
    Load();
  }
  void Search(const char* surname) {
    SearchPanel panel;
    panel.Edit[kFieldSurname] = test::W(surname);
    ASSERT_TRUE(ws.Button1Click(panel));
  }
  // The names of the rows shown.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : test::DataCells(ws.Rows())) names.push_back(row[0]);
    return names;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : messenger.messages) texts.push_back(m.text);
    return texts;
  }
  std::string OfferLine() const {
    for (auto it = observer.status.rbegin(); it != observer.status.rend(); ++it)
      if (it->rfind("2:", 0) == 0) return it->substr(2);
    return "-";
  }
};

TEST_F(SimilarOfferTest, NothingFoundOffersTheReadingAndShowsItsRowsOnRequest) {
  Search("Bdfyjd");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Абонент не найден."});
  ASSERT_TRUE(ws.Similar());
  EXPECT_EQ(OfferLine(), "Возможно, «Иванов» (другая раскладка): 2 — Ctrl+Enter, чтобы показать");

  ASSERT_TRUE(ws.ShowSimilar());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Иванов", "Иванова"}));
  EXPECT_EQ(OfferLine(), "Возможно, «Иванов» (другая раскладка): 2");  // kept, without the key
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(ws.Similar());
}

TEST_F(SimilarOfferTest, WithThePreferenceTheRowsShowAtOnceWithoutTheMessage) {
  Preferences p;
  p.ShowSimilarAtOnce = true;
  ws.SetPreferences(p);
  Search("Bdfyjd");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Иванов", "Иванова"}));
  EXPECT_EQ(OfferLine(), "Возможно, «Иванов» (другая раскладка): 2");

  Search("Щщщщщ");  // nothing similar either: the message after all
  EXPECT_EQ(Messages(), std::vector<std::string>{"Абонент не найден."});
  EXPECT_EQ(OfferLine(), "");
}

TEST_F(SimilarOfferTest, AFoundTextOrAClearedPanelOffersNothing) {
  Search("Щщщщщ");
  EXPECT_FALSE(ws.Similar());
  EXPECT_FALSE(ws.ShowSimilar());
  EXPECT_EQ(OfferLine(), "");

  Search("Bdfyjd");
  ASSERT_TRUE(ws.Similar());
  ws.Button3Click();
  EXPECT_FALSE(ws.Similar());
  EXPECT_EQ(OfferLine(), "");

  Search("Петров");
  EXPECT_EQ(Names(), std::vector<std::string>{"Петров"});
  EXPECT_FALSE(ws.Similar());
}

}  // namespace
}  // namespace abonix
