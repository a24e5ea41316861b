#pragma once
// The figures of the last search as the statistics window lays them out: one row per database
// of the catalogue and a totals row. Cells are UTF-8, ready to show.

#include <array>
#include <string>
#include <vector>

namespace abonix {

class TPhoneData;

using StatisticsRow = std::array<std::string, 7>;

// "Имя файла", "Формат", "Код города", "Размер", "Кол-во абонентов", "Время обработки",
// "Скорость".
const StatisticsRow& StatisticsTitles();

// Rows 1..Count in catalogue order, then the totals ("Всего"; its city code cell stays empty).
std::vector<StatisticsRow> StatisticsRows(const TPhoneData& data);

}  // namespace abonix
