// Result rows: the cells of a row, the growth of the grid, the row cap and the rationed
// found-count updates.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "search/engine_harness.h"

namespace abonix {
namespace {

using test::T;
using test::U;
using test::W;

TEST(OutToStringGridAll, FormatsTheEightCells) {
  struct Case {
    int house, letter, building, apartment;
    const char* phone;
    const char* house_cell;
    const char* apartment_cell;
    const char* phone_cell;
  } cases[] = {
      {12, 2, 3, 0, "1234567", "12Б/3", "", "1-23-45-67"},
      {0, 0, 0, 17, "123456", "", "17", "12-34-56"},
      {5, 33, 1, 65535, "(8312)123456", "5а/1", "65535", "(8312) 12-34-56"},
      {0, 0, 3, 0, "", "/3", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.house_cell);
    // A fresh harness for each case makes the abonent the first and only row, so its first cell is
    // "1"; the constructor argument is kept as the other tests use it.
    test::EngineHarness h(5);
    TAbonent& a = h.engine.CurAbonent;
    a.Name = T("Иванов И.П.");
    a.House = static_cast<std::uint16_t>(c.house);
    a.Letter = static_cast<std::uint8_t>(c.letter);
    a.Building = static_cast<std::uint8_t>(c.building);
    a.Apartment = static_cast<std::uint16_t>(c.apartment);
    a.Phone = T(c.phone);
    a.Birthday = T("1 мая");
    a.Remark = T("сосед");
    h.streets.SetFreeStreet(T("ул. Мира"));
    // Cases worked: house 12, letter 2 and building 3 give "12Б/3", and letter 33 gives "а". A
    // zero house or apartment leaves its cell empty, yet building 3 alone still shows "/3". Seven
    // digits dash as "1-23-45-67", and a bracketed code stays in front of the dashed six digits.
    h.engine.OutToStringGridAll();
    const auto rows = h.sink.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"1", "Иванов И.П.", "ул. Мира", c.house_cell,
                                        c.apartment_cell, c.phone_cell, "1 мая", "сосед"}));
  }
}

TEST(OutToStringGridAll, RowNumbersFollowTheFoundCount) {
  test::EngineHarness h(2);
  for (int i = 0; i < 12; ++i) h.engine.OutToStringGridAll();
  EXPECT_EQ(h.engine.FoundCount, 12);
  ASSERT_EQ(h.sink.rows_by_number.size(), 12u);
  // Each row is keyed by the number it was written under, so its first cell must repeat that key
  // for all twelve rows.
  for (const auto& [n, cells] : h.sink.rows_by_number) EXPECT_EQ(U(cells[0]), std::to_string(n));
}

TEST(OutToStringGridAll, GrowsByOneOnScreenThenBy997AndStopsAtTheCap) {
  test::EngineHarness h(3);
  h.engine.MaxOutItem = 1001;
  for (int i = 0; i < 1001; ++i) h.engine.OutToStringGridAll();
  // The grid grows by one row for each of the first four rows; the fifth growth adds 997 at once,
  // 5 + 997 = 1002, which is the cap of 1001 plus one.
  EXPECT_EQ(h.sink.row_count_history, (std::vector<int>{2, 3, 4, 5, 1002}));
  EXPECT_EQ(h.engine.FoundCount, 1001);
  EXPECT_FALSE(h.engine.StopSearch);
  EXPECT_TRUE(h.messenger.messages.empty());

  // The 1002nd record is not shown; the message comes once however often the cap is met.
  h.engine.OutToStringGridAll();
  // Both calls meet the cap: FoundCount stays 1001 and StopSearch is set, but only the first call
  // warns.
  h.engine.OutToStringGridAll();
  EXPECT_EQ(h.engine.FoundCount, 1001);
  EXPECT_TRUE(h.engine.StopSearch);
  EXPECT_EQ(h.sink.rows_by_number.size(), 1001u);
  EXPECT_EQ(h.sink.rows_by_number.count(1002), 0u);
  ASSERT_EQ(h.messenger.messages.size(), 1u);
  EXPECT_EQ(h.messenger.messages[0].text, "Поиск прерван.");
  EXPECT_EQ(h.messenger.messages[0].caption, "Внимание");
  EXPECT_EQ(h.messenger.messages[0].kind, MessageKind::kWarning);
  EXPECT_EQ(h.messenger.messages[0].buttons, kButtonOk);
  // Meeting the cap leaves the grid at the size it had already grown to.
  EXPECT_EQ(h.sink.row_count, 1002);
}

TEST(OutToStringGridAll, CapZeroStopsAtTheFirstRecord) {
  test::EngineHarness h(10);
  h.engine.MaxOutItem = 0;
  // With a cap of 0 even the first record is over it: nothing is shown and the stop warning comes
  // at once.
  h.engine.OutToStringGridAll();
  EXPECT_EQ(h.engine.FoundCount, 0);
  EXPECT_TRUE(h.engine.StopSearch);
  EXPECT_TRUE(h.sink.rows_by_number.empty());
  ASSERT_EQ(h.messenger.messages.size(), 1u);
  EXPECT_EQ(h.messenger.messages[0].text, "Поиск прерван.");
}

TEST(OutToStringGridAll, AnUncappedRunHasNoCap) {
  test::EngineHarness h(20);
  h.engine.UncappedRun = true;
  h.engine.MaxOutItem = 1001;
  // UncappedRun makes MaxOutItem count for nothing, so all 5000 records are shown and no warning
  // comes.
  for (int i = 0; i < 5000; ++i) h.engine.OutToStringGridAll();
  EXPECT_EQ(h.engine.FoundCount, 5000);
  EXPECT_FALSE(h.engine.StopSearch);
  EXPECT_TRUE(h.messenger.messages.empty());
  EXPECT_EQ(h.sink.rows_by_number.size(), 5000u);
  EXPECT_GT(h.sink.row_count, 5000);
}

TEST(OutToStringGridAll, TheFirstRowOfASearchDropsEarlierRows) {
  test::EngineHarness h(10);
  for (int i = 0; i < 7; ++i) h.engine.OutToStringGridAll();
  ASSERT_EQ(h.sink.row_count, 8);
  // A FoundCount of 0 makes the next row the first of a new search, so the seven rows before it
  // are dropped and the grid shrinks back to 2.
  h.engine.FoundCount = 0;
  h.engine.CurAbonent.Name = T("НОВЫЙ");
  h.engine.OutToStringGridAll();
  EXPECT_EQ(h.sink.row_count, 2);
  ASSERT_EQ(h.sink.Rows().size(), 1u);
  EXPECT_EQ(h.sink.Rows()[0][1], "НОВЫЙ");
}

// Flattens each recorded update into a (found, refresh_grid) pair so that whole sequences can be
// compared.
std::vector<std::pair<int, bool>> Updates(const test::RecordingSink& sink) {
  std::vector<std::pair<int, bool>> out;
  for (const auto& u : sink.found_updates) out.emplace_back(u.found, u.refresh_grid);
  return out;
}

TEST(OutToStringGridAll, RationsTheFoundCountUpdates) {
  for (bool wants_rows : {true, false}) {
    SCOPED_TRACE(wants_rows);
    test::EngineHarness h(10, wants_rows);
    h.engine.MaxOutItem = INT32_MAX;
    for (int i = 0; i < 1100; ++i) h.engine.OutToStringGridAll();
    std::vector<std::pair<int, bool>> expected;
    // Both sinks get the same updates. Counts 1 to 11 each come at once with a refresh; after that
    // come only 16, 32, 48, 64, then 128 to 512 in steps of 128, then 1024, and none up to 1100.
    for (int n = 1; n <= 11; ++n) expected.emplace_back(n, true);  // on screen: at once
    for (int n : {16, 32, 48, 64, 128, 256, 384, 512, 1024}) expected.emplace_back(n, false);
    EXPECT_EQ(Updates(h.sink), expected);
    EXPECT_EQ(h.engine.FoundCount, 1100);
    // A sink that only counts gets no rows.
    EXPECT_EQ(h.sink.rows_by_number.size(), wants_rows ? 1100u : 0u);
  }
}

TEST(FindUpDate, ShowsTheFoundCount) {
  test::EngineHarness h;
  h.engine.FoundCount = 42;
  // FindUpDate sends the current FoundCount together with the flag it is given, once for each
  // call.
  h.engine.FindUpDate(true);
  h.engine.FindUpDate(false);
  EXPECT_EQ(Updates(h.sink), (std::vector<std::pair<int, bool>>{{42, true}, {42, false}}));
}

TEST(UnFindError, WarnsThatNothingWasFound) {
  test::EngineHarness h;
  // Only one warning is expected, so a single call must give exactly one message.
  h.engine.UnFindError();
  ASSERT_EQ(h.messenger.messages.size(), 1u);
  EXPECT_EQ(h.messenger.messages[0].text, "Абонент не найден.");
  EXPECT_EQ(h.messenger.messages[0].caption, "Внимание");
  EXPECT_EQ(h.messenger.messages[0].kind, MessageKind::kWarning);
}

}  // namespace
}  // namespace abonix
