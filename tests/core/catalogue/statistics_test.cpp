/*
 * Checks the statistics table built from a catalogue: one row per database in catalogue order,
 * then a totals row. Each row has seven texts: file, format name, city code, size, records, time
 * and rate. Format names come from InitFormats, so it runs first.
 */
#include "catalogue/statistics.h"

#include <gtest/gtest.h>

#include "catalogue/phone_data.h"

namespace abonix {
namespace {

// Builds an entry with only the fields statistics read; title and city code stay empty unless the
// test sets them.
TDatabase Entry(std::string name, std::uint8_t format, std::int64_t size, std::int64_t records,
                std::int64_t ms) {
  TDatabase db;
  db.FileName = std::move(name);
  db.Format = format;
  db.FileSize = size;
  db.RecordCount = records;
  db.ScanTime = ms;
  return db;
}

TEST(Statistics, RowsPerDatabaseAndTotals) {
  TPhoneData data;
  data.InitFormats();
  data.Databases = {Entry("Flats.Phn", kFormatApartments, 1000000, 70000, 250),
                    Entry("My.Phn", kFormatNotebook, 0, 0, 0), Entry("Odd.Phn", 9, 512, 0, 3)};
  data.Databases[0].CityCode = Text255("(247)");
  const std::vector<StatisticsRow> rows = StatisticsRows(data);
  ASSERT_EQ(rows.size(), 4u);
  // The rate is bytes per millisecond shown as KB/s: 1000000 / 250 = 4000.
  EXPECT_EQ(rows[0], (StatisticsRow{"Flats.Phn", "квартиры", "(247)", "1000000 байт", "70000",
                                    "250 мс", "4000 КБайт/с"}));
  // A zero time gives "-" in place of a rate.
  EXPECT_EQ(rows[1], (StatisticsRow{"My.Phn", "записная книжка", "", "0 байт", "0", "0 мс", "-"}));
  EXPECT_EQ(rows[2][1], "");  // no name above format 6
  // The rate is truncated: 512 / 3 = 170.67 shows as 170.
  EXPECT_EQ(rows[2][6], "170 КБайт/с");
  // The totals row sums size, records and time and takes its rate from the sums: 1000512 / 253 =
  // 3954.6, shown as 3954. Its format column holds the file count.
  EXPECT_EQ(rows[3], (StatisticsRow{"Всего", "3 файл(ов)", "", "1000512 байт", "70000", "253 мс",
                                    "3954 КБайт/с"}));
}

TEST(Statistics, EmptyCatalogueGivesTheTotalsAlone) {
  TPhoneData data;
  data.InitFormats();
  const std::vector<StatisticsRow> rows = StatisticsRows(data);
  ASSERT_EQ(rows.size(), 1u);
  // An empty catalogue still gives the totals row, with zeros and "-" for the rate.
  EXPECT_EQ(rows[0], (StatisticsRow{"Всего", "0 файл(ов)", "", "0 байт", "0", "0 мс", "-"}));
  EXPECT_EQ(StatisticsTitles()[4], "Кол-во абонентов");
}

}  // namespace
}  // namespace abonix
