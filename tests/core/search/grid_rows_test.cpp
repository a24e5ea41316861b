// The grid's cells: storage, titles, the quicksort (order, numbers column, stack depth), the
// written order behind the "№" title, removing rows and the clipboard text.

#include "search/grid_rows.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/cp1251_literals.h"

namespace abonix {
namespace {

using test::W;

std::vector<std::string> Column(const GridRows& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g.RowCount(); ++r) out.emplace_back(g.Cell(col, r));
  return out;
}

// Rows 1.. get "№" = row number, the key in column c and an id in column 7.
void Fill(GridRows& g, int c, const std::vector<std::string>& keys) {
  g.SetRowCount(static_cast<int>(keys.size()) + 1);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    ResultRow row;
    row[0].Assign(std::to_string(k + 1));
    row[static_cast<std::size_t>(c)].Assign(keys[k]);
    row[7].Assign("id" + std::to_string(k));
    g.SetRow(static_cast<int>(k) + 1, row);
  }
}

TEST(GridRows, CellsOfEveryLengthKeepTheirNeighbours) {
  GridRows g;
  EXPECT_EQ(g.RowCount(), 1);
  g.SetRowCount(3);
  const std::string long_texts[] = {std::string(127, 'a'), std::string(128, 'b'),
                                    std::string(300, W("я")[0]), std::string(20000, 'c')};
  for (int col = 0; col < kGridColumns; ++col) g.SetCell(col, 1, "c" + std::to_string(col));
  for (const std::string& text : long_texts) {
    for (int col = 0; col < kGridColumns; ++col) {
      SCOPED_TRACE(testing::Message() << "col " << col << " length " << text.size());
      g.SetCell(col, 1, text);
      for (int k = 0; k < kGridColumns; ++k)
        EXPECT_EQ(g.Cell(k, 1), k == col ? text : "c" + std::to_string(k));
      g.SetCell(col, 1, "c" + std::to_string(col));
    }
  }
  // A cell set from a view into the grid itself.
  g.SetCell(3, 1, long_texts[3]);
  g.SetCell(2, 1, g.Cell(3, 1));
  EXPECT_EQ(g.Cell(2, 1), long_texts[3]);
  g.SetCell(3, 1, g.Cell(3, 1).substr(5, 10));
  EXPECT_EQ(g.Cell(3, 1), std::string(10, 'c'));

  for (int col = 0; col < kGridColumns; ++col) EXPECT_EQ(g.Cell(col, 2), "");
  EXPECT_EQ(g.Cell(8, 1), "");
  EXPECT_EQ(g.Cell(-1, 1), "");
  EXPECT_EQ(g.Cell(1, 3), "");
  g.SetCell(1, 3, "beyond");  // ignored
  EXPECT_EQ(g.RowCount(), 3);
}

TEST(GridRows, RowsDroppedByTheRowCountComeBackEmpty) {
  GridRows g;
  Fill(g, 1, {"a", "b", "c"});
  g.SetCell(0, 3, std::string(50, '7'));  // a long "№" text, freed with its row
  g.SetRowCount(2);
  g.SetRowCount(1000);
  EXPECT_EQ(g.Cell(1, 1), "a");
  for (int r = 2; r < 1000; ++r)
    for (int col = 0; col < kGridColumns; ++col) ASSERT_EQ(g.Cell(col, r), "") << r;
  g.SetCell(0, 5, std::string(40, '5'));
  g.SetCell(0, 6, std::string(30, '6'));
  EXPECT_EQ(g.Cell(0, 5), std::string(40, '5'));
  EXPECT_EQ(g.Cell(0, 6), std::string(30, '6'));
  g.SetRowCount(0);
  EXPECT_EQ(g.RowCount(), 1);
}

TEST(GridRows, TitleSets) {
  GridRows g;
  const std::vector<std::string> records = {"№",        "Абонент", "Улица",         "Дом",
                                            "Квартира", "Телефон", "День рождения", "Примечание"};
  const std::vector<std::string> sections = {"№", "Название раздела", "Имя файла", "", "", "", "",
                                             ""};
  for (bool flag : {false, true}) {
    g.StringGridMsg(flag);
    EXPECT_EQ(g.RecordTitles(), flag);
    for (int col = 0; col < kGridColumns; ++col)
      EXPECT_EQ(g.Cell(col, 0), W((flag ? records : sections)[static_cast<std::size_t>(col)]));
  }
}

TEST(GridRows, SortsNumbersAndTextsWithNumbersLeftInPlace) {
  struct Case {
    bool as_number;
    std::vector<std::string> keys, sorted;
  } cases[] = {
      {true, {"100", "9", "", "10"}, {"", "9", "10", "100"}},
      {false, {"100", "9", "", "10"}, {"", "10", "100", "9"}},
      {true, {"12-34-56", "1-23-45-67", "99-99-99"}, {"12-34-56", "99-99-99", "1-23-45-67"}},
      {false,
       {W("яблоко"), W("Яков"), "Zeta", "7", W("Абрам")},
       {"7", "Zeta", W("Абрам"), W("Яков"), W("яблоко")}},
  };
  for (int c : {1, 4}) {
    for (const Case& t : cases) {
      SCOPED_TRACE(testing::Message() << "column " << c << " as number " << t.as_number);
      GridRows g;
      g.SortAsNumber[static_cast<std::size_t>(c)] = t.as_number;
      Fill(g, c, t.keys);
      g.SortGridRows(c, 1, g.RowCount() - 1);
      EXPECT_EQ(Column(g, c), t.sorted);
      std::vector<std::string> numbers;
      for (std::size_t k = 1; k <= t.keys.size(); ++k) numbers.push_back(std::to_string(k));
      EXPECT_EQ(Column(g, 0), numbers);
      // Each id still stands beside its key.
      for (int r = 1; r < g.RowCount(); ++r) {
        const std::string id(g.Cell(7, r));
        EXPECT_EQ(g.Cell(c, r), t.keys[std::stoul(id.substr(2))]);
      }
    }
  }
}

TEST(GridRows, NumberColumnsAreTheFlagsAtStart) {
  GridRows g;
  EXPECT_EQ(g.SortAsNumber,
            (std::array<bool, kGridColumns>{false, false, false, false, true, true, false, false}));
}

// The sort as written, recursing into both parts: the order every sort must reproduce.
struct RefRow {
  std::string key;
  int id;
};
void ReferenceSort(std::vector<RefRow>& rows, bool as_number, int L, int R) {
  auto less = [&](const std::string& a, const std::string& b) {
    if (as_number && a.size() != b.size()) return a.size() < b.size();
    return Text255::CompareBytes(a, b) < 0;
  };
  const std::string pivot = rows[static_cast<std::size_t>((L + R) / 2)].key;
  int i = L, j = R;
  do {
    while (less(rows[static_cast<std::size_t>(i)].key, pivot)) ++i;
    while (less(pivot, rows[static_cast<std::size_t>(j)].key)) --j;
    if (i <= j) {
      if (i < j) std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (L < j) ReferenceSort(rows, as_number, L, j);
  if (i < R) ReferenceSort(rows, as_number, i, R);
}

void ExpectReferenceOrder(const std::vector<std::string>& keys, bool as_number, int c) {
  GridRows g;
  g.SortAsNumber[static_cast<std::size_t>(c)] = as_number;
  Fill(g, c, keys);
  // A written row holds 255 bytes a cell; an edited cell holds any length.
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k].size() > 255) g.SetCell(c, static_cast<int>(k) + 1, keys[k]);
  g.SortGridRows(c, 1, g.RowCount() - 1);

  std::vector<RefRow> ref(keys.size() + 1);  // [0] stands for the title row
  for (std::size_t k = 0; k < keys.size(); ++k) ref[k + 1] = {keys[k], static_cast<int>(k)};
  ReferenceSort(ref, as_number, 1, static_cast<int>(keys.size()));
  for (std::size_t k = 0; k < keys.size(); ++k) {
    ASSERT_EQ(g.Cell(7, static_cast<int>(k) + 1), "id" + std::to_string(ref[k + 1].id))
        << "row " << k + 1;
  }
}

TEST(GridRows, EqualKeysEndWhereTheQuicksortPutsThem) {
  std::mt19937 rng(1251);
  for (int round = 0; round < 40; ++round) {
    const int n = 1 + static_cast<int>(rng() % 400);
    const int distinct = 1 + static_cast<int>(rng() % 12);
    std::vector<std::string> keys;
    for (int k = 0; k < n; ++k) {
      const unsigned v = rng() % static_cast<unsigned>(distinct);
      // Mixed lengths and a Cyrillic byte so both comparisons have work to do.
      keys.push_back(v == 0 ? std::string() : std::to_string(v * 37 % 101) + (v % 3 ? "" : "\xE0"));
    }
    for (bool as_number : {false, true}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " as number " << as_number);
      ExpectReferenceOrder(keys, as_number, 1 + round % 6);  // column 7 holds the ids
    }
  }
}

// Keys alike in their first 8 or 16 bytes, ending in a 0 byte or early, and numbers as long as
// 255 bytes and more: the order still comes from the whole key.
TEST(GridRows, KeysAlikeInTheirLeadingBytesOrderByTheRest) {
  std::mt19937 rng(866);
  const std::string stems[] = {"",
                               "1234567",
                               "12345678",
                               std::string("1234567\0", 8),
                               "12345678901234",
                               "123456789012345",
                               "1234567890123456",
                               std::string(254, '9'),
                               std::string(255, '9'),
                               std::string(300, '1')};
  const std::string tails[] = {"", std::string(1, '\0'), "0", "9", "\xE0", "\xFF\x01"};
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> keys;
    const int n = 1 + static_cast<int>(rng() % 300);
    for (int k = 0; k < n; ++k)
      keys.push_back(stems[rng() % std::size(stems)] + tails[rng() % std::size(tails)] +
                     tails[rng() % std::size(tails)]);
    for (bool as_number : {false, true}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " as number " << as_number);
      ExpectReferenceOrder(keys, as_number, 1 + round % 6);
    }
  }
}

TEST(GridRows, AMillionSortedOrEqualRowsSortWithoutDeepRecursion) {
  const int n = 1000000;
  std::vector<std::string> sorted(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) sorted[static_cast<std::size_t>(k)] = std::to_string(1000000 + k);
  ExpectReferenceOrder(sorted, true, 5);
  ExpectReferenceOrder(std::vector<std::string>(static_cast<std::size_t>(n), "x"), false, 1);
}

// Keys for which the middle row always holds the largest key of its range: every partition
// splits off one row at the end, so a sort that recursed into both parts would nest once per
// row (and not as a tail call a compiler could turn into a loop).
std::vector<std::string> MiddlePivotKiller(int n) {
  std::vector<int> slot(static_cast<std::size_t>(n)), value(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) slot[static_cast<std::size_t>(k)] = k;
  for (int R = n - 1; R >= 0; --R) {
    const int mid = R / 2;
    value[static_cast<std::size_t>(slot[static_cast<std::size_t>(mid)])] = R;
    std::swap(slot[static_cast<std::size_t>(R)], slot[static_cast<std::size_t>(mid)]);
  }
  std::vector<std::string> keys;
  for (int v : value) keys.push_back(std::to_string(100000 + v));
  return keys;
}

TEST(GridRows, WorstCaseOrderSortsOnASmallStack) {
  const int n = 5000;
  const std::vector<std::string> keys = MiddlePivotKiller(n);
  GridRows g;
  Fill(g, 4, keys);
  struct Job {
    GridRows* grid;
  } job{&g};
  // 128 KB: thousands of nested calls would not fit; a depth of log2(n) does.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 128 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* arg) -> void* {
                  GridRows& grid = *static_cast<Job*>(arg)->grid;
                  grid.SortGridRows(4, 1, grid.RowCount() - 1);
                  return nullptr;
                },
                &job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  for (int r = 1; r < g.RowCount(); ++r) ASSERT_EQ(g.Cell(4, r), std::to_string(99999 + r));
}

TEST(GridRows, NumberColumnAsKeyRestoresTheWrittenOrder) {
  GridRows g;
  Fill(g, 1, {"d", "b", "a", "c"});
  g.SortGridRows(1, 1, 4);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Rows added afterwards, as a paste adds them, come after the written ones.
  g.SetRowCount(6);
  g.SetCell(1, 5, "0");
  g.SetCell(0, 5, "5");
  g.SortGridRows(1, 1, 5);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"0", "a", "b", "c", "d"}));
  g.SortGridRows(0, 1, g.RowCount() - 1);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"d", "b", "a", "c", "0"}));
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // A row written again counts from its new writing.
  ResultRow row;
  row[1].Assign("e");
  g.SetRow(2, row);
  g.RestoreWrittenOrder(1, g.RowCount() - 1);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"d", "a", "c", "0", "e"}));
}

ResultRow RowOf(const std::string& number, const std::string& key, const std::string& id) {
  ResultRow row;
  row[0].Assign(number);
  row[1].Assign(key);
  row[7].Assign(id);
  return row;
}

// Rows appended in batches keep their blocks side by side; they are edited, sorted, removed and
// dropped beside rows written one by one, and the grid takes batches again once emptied.
TEST(GridRows, AppendedBatchesLiveBesideWrittenRows) {
  GridRows g;
  g.SetRowCount(3);
  g.SetRow(1, RowOf("1", "m", "w1"));
  g.SetRow(2, RowOf("2", std::string(200, 'z'), "w2"));
  GridRows::Batch batch;
  const std::string keys[] = {"c", "", "a", "e" + std::string(150, 'x'), "b"};
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 5; ++k)
      batch.Add(RowOf(std::to_string(k + 3), keys[k], k == 1 ? "" : "b" + std::to_string(k)));
    EXPECT_EQ(batch.Size(), 5);
    g.Append(batch);
    EXPECT_TRUE(batch.Empty());
  }
  ASSERT_EQ(g.RowCount(), 13);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"m", std::string(200, 'z'), "c", "", "a",
                                                    keys[3], "b", "c", "", "a", keys[3], "b"}));
  EXPECT_EQ(g.Cell(7, 4), "");
  EXPECT_EQ(g.Cell(0, 12), "7");
  // An appended row edited, from a view into its own block too.
  g.SetCell(2, 3, g.Cell(1, 3));
  g.SetCell(1, 6, g.Cell(1, 6).substr(0, 2));
  EXPECT_EQ(g.Cell(2, 3), "c");
  EXPECT_EQ(g.Cell(1, 6), "ex");
  EXPECT_EQ(g.Cell(7, 6), "b3");

  g.SortGridRows(1, 1, g.RowCount() - 1);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"", "", "a", "a", "b", "b", "c", "c", "ex",
                                                    keys[3], "m", std::string(200, 'z')}));
  g.RestoreWrittenOrder(1, g.RowCount() - 1);
  g.RemoveRows(3, 4);
  EXPECT_EQ(Column(g, 7), (std::vector<std::string>{"w1", "w2", "b4", "b0", "", "b2", "b3", "b4"}));
  // Every appended row dropped, one way and another; the next batch starts afresh.
  g.RemoveRows(5, 5);
  g.SetRow(3, RowOf("3", "n", "w3"));
  EXPECT_EQ(Column(g, 7), (std::vector<std::string>{"w1", "w2", "w3", "b0"}));
  g.SetRowCount(4);
  EXPECT_EQ(Column(g, 7), (std::vector<std::string>{"w1", "w2", "w3"}));
  batch.Add(RowOf("9", "q", "b9"));
  g.Append(batch);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"m", std::string(200, 'z'), "n", "q"}));
  // Numbers too long for their slot go over with the batch, between short ones.
  for (const char* number : {"123456789", "5", "1234567890"}) batch.Add(RowOf(number, "l", ""));
  g.Append(batch);
  EXPECT_EQ(Column(g, 0),
            (std::vector<std::string>{"1", "2", "3", "9", "123456789", "5", "1234567890"}));
  g.SetRowCount(1);
  batch.Add(RowOf("1", "r", "b1"));
  g.Append(batch);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"r"}));
}

TEST(GridRows, RemovedRowsTakeTheirNumbersWithThem) {
  GridRows g;
  std::vector<std::string> keys;
  for (int k = 1; k <= 10; ++k) keys.push_back("r" + std::to_string(k));
  Fill(g, 1, keys);
  g.SetCell(0, 6, "a long number text");
  g.RemoveRows(3, 2);
  EXPECT_EQ(g.RowCount(), 9);
  EXPECT_EQ(Column(g, 0),
            (std::vector<std::string>{"1", "2", "5", "a long number text", "7", "8", "9", "10"}));
  EXPECT_EQ(Column(g, 1),
            (std::vector<std::string>{"r1", "r2", "r5", "r6", "r7", "r8", "r9", "r10"}));
  g.RemoveRows(5, 100);
  EXPECT_EQ(g.RowCount(), 5);
  g.RemoveRows(0, 1);  // the title row stays
  EXPECT_EQ(g.Cell(1, 0), W("Абонент"));
}

class CopyBlockTest : public testing::Test {
 protected:
  void SetUp() override {
    g.SetRowCount(3);
    for (int r = 1; r <= 2; ++r)
      for (int col = 0; col < kGridColumns; ++col)
        g.SetCell(col, r, std::to_string(r) + std::to_string(col));
    g.SetCell(3, 2, "");
  }
  GridRows g;
};

TEST_F(CopyBlockTest, WholeRowsLeaveOutTheNumbers) {
  EXPECT_EQ(g.CopyBlock(0, 7, 1, 2), "11\t12\t13\t14\t15\t16\t17\r\n21\t22\t\t24\t25\t26\t27\r\n");
}

TEST_F(CopyBlockTest, NumbersAloneGiveTheFirstColumn) {
  EXPECT_EQ(g.CopyBlock(0, 0, 1, 2), "11\r\n21\r\n");
  EXPECT_EQ(g.CopyBlock(2, 3, 2, 2), "22\t\r\n");
  EXPECT_EQ(g.CopyBlock(6, 1, 1, 1), "16\r\n");
}

TEST(CopyBlock, ProgressEvery512thRow) {
  GridRows g;
  g.SetRowCount(2001);
  for (int r = 1; r <= 2000; ++r) g.SetCell(1, r, "x");
  std::vector<int> seen;
  const std::string text = g.CopyBlock(0, 7, 1, 2000, [&](int done) { seen.push_back(done); });
  EXPECT_EQ(seen, (std::vector<int>{512, 1024, 1536}));
  EXPECT_EQ(text.size(), 2000u * (1 + 6 + 2));
  seen.clear();
  g.CopyBlock(1, 1, 100, 1100, [&](int done) { seen.push_back(done); });
  EXPECT_EQ(seen, (std::vector<int>{413, 925}));
}

}  // namespace
// Appended rows taken out whole (an undoable delete or exchange) own their cells: the grid may
// drop its chunks meanwhile, and the rows come back as they were.
TEST(GridRows, AppendedRowsTakenOutOutliveTheChunks) {
  GridRows g;
  GridRows::Batch batch;
  for (int k = 0; k < 6; ++k) batch.Add(RowOf(std::to_string(k + 1), "s" + std::to_string(k), "b"));
  g.Append(batch);
  GridRows::Slice taken = g.TakeRows(2, 3);
  GridRows::Slice copied = g.CopyRows(1, 1);
  g.ExchangeRows(1, copied);  // the same row in again, its chunk block handed to the slice
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"s0", "s4", "s5"}));
  g.SetRowCount(1);  // no appended row left: the chunks go
  g.SetRowCount(2);
  g.PutRows(1, std::move(taken));
  g.PutRows(1, std::move(copied));
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"s0", "s1", "s2", "s3", ""}));
  EXPECT_EQ(g.Cell(0, 2), "2");
}

}  // namespace abonix
