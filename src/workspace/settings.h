#pragma once
// The program's settings in one place, each with the only default it has: the options window's
// boxes load from here and write here, Phone.cfg is read into it and written from it. The
// window's geometry and the grid's column widths and row height are the window's own (see
// WindowPort); the database toggles are the catalogue's FormatEnabled.

#include <array>
#include <cstdint>

#include "search/result_sink.h"        // kGridColumns, kDefaultMaxOutItem
#include "workspace/command_target.h"  // OptionBox

namespace abonix {

// Rows the grid holds at start and after it is cleared, the title row included.
constexpr int kClearedGridRows = 30;

// The grid as designed, in pixels at 96 dots per inch: its columns' widths and its rows' height.
constexpr std::array<std::int32_t, kGridColumns> kDesignColumnWidths = {29, 216, 175, 55,
                                                                        61, 71,  85,  68};
constexpr std::int32_t kDesignRowHeight = 16;

struct Settings {
  // Search.
  bool Mask63 = true;     // Mask63: "?" in a text switches its list to the mask mode
  bool Mask58 = true;     // Mask58: ":" switches it to the range mode
  bool ExtSearch = true;  // CheckBox3 "&Расширенный поиск"
  std::int32_t MaxOutItem = kDefaultMaxOutItem;
  // View.
  bool ScreenCenter = true;  // CheckBox5 "Выводить по центру при запуске"
  bool GridLineVisible = true;  // CheckBox6 "Показывать разделительные линии"
  bool HideSearchPanel = false;  // CheckBox16 "Прятать панель поиска в записной книжке"
  // Grid columns sorted as numbers; columns 1 to 7 have the boxes CheckBox2, CheckBox10 ... 15.
  std::array<std::uint8_t, kGridColumns> SortAsNumber = DefaultSortAsNumber<std::uint8_t>();

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The state of an option box as the settings hold it.
bool OptionTicked(const Settings& settings, OptionBox box);
void SetOptionTicked(Settings& settings, OptionBox box, bool ticked);

}  // namespace abonix
