/*
 * Turns the catalogue's last-search figures into display rows. Each database gives one row in
 * catalogue order, with its format name and city code converted from Windows-1251 to UTF-8. A
 * final row sums the file count, sizes, record counts and times.
 */
#include "catalogue/statistics.h"

#include <cstdint>
#include <string>

#include "catalogue/phone_data.h"
#include "text/cp1251.h"

namespace abonix {

namespace {

// Bytes per millisecond, called thousands of bytes per second; "-" without a time.
std::string Speed(std::int64_t bytes, std::int64_t ms) {
  // Integer division: 150000 bytes in 30 ms gives "5000 КБайт/с"; a zero time gives "-" instead of
  // a division.
  return ms != 0 ? std::to_string(bytes / ms) + " КБайт/с" : std::string("-");
}

}  // namespace

const StatisticsRow& StatisticsTitles() {
  static const StatisticsRow kTitles = {"Имя файла", "Формат",           "Код города",
                                        "Размер",    "Кол-во абонентов", "Время обработки",
                                        "Скорость"};
  return kTitles;
}

std::vector<StatisticsRow> StatisticsRows(const TPhoneData& data) {
  std::vector<StatisticsRow> rows;
  rows.reserve(data.Databases.size() + 1);
  std::int64_t files = 0, size = 0, records = 0, time = 0;
  for (const TDatabase& db : data.Databases) {
    rows.push_back({db.FileName, Cp1251ToUtf8(data.FormatNames[db.Format].view()),
                    Cp1251ToUtf8(db.CityCode.view()), std::to_string(db.FileSize) + " байт",
                    std::to_string(db.RecordCount), std::to_string(db.ScanTime) + " мс",
                    Speed(db.FileSize, db.ScanTime)});
    ++files;
    size += db.FileSize;
    records += db.RecordCount;
    time += db.ScanTime;
  }
  // The total speed is the summed bytes over the summed time, not an average of the rows' speeds.
  rows.push_back({"Всего", std::to_string(files) + " файл(ов)", std::string(),
                  std::to_string(size) + " байт", std::to_string(records),
                  std::to_string(time) + " мс", Speed(size, time)});
  return rows;
}

}  // namespace abonix
