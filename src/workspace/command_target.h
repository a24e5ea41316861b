#pragma once
// What the console commands act on: the main window's geometry, the result grid, the database
// toggles, the row cap and the option boxes of the options window. The main window implements it;
// tests record the calls. Sizes and positions are pixels, as the window reports and takes them.

#include <cstdint>

#include "catalogue/database_kind.h"  // DatabaseKind

namespace abonix {

struct WindowBounds {
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

// The check boxes of the options window that commands tick.
enum class OptionBox : int {
  kExtendedSearch,  // CheckBox3 "&Расширенный поиск"
  kScreenCenter,    // CheckBox5 "Выводить по центру при запуске"
  kGridLines,       // CheckBox6 "Показывать разделительные линии"
  kHideSearchPanel,  // CheckBox16 "Прятать панель поиска в записной книжке"
  kSortColumn1,  // CheckBox2 "Ф.И.О."; kSortColumn1 + n - 1 is the box of grid column n
  kSortColumn2,  // CheckBox10 "Улица"
  kSortColumn3,  // CheckBox11 "Дом"
  kSortColumn4,  // CheckBox12 "Квартира"
  kSortColumn5,  // CheckBox13 "Телефон"
  kSortColumn6,  // CheckBox14 "День Рождения"
  kSortColumn7,  // CheckBox15 "Примечание"
};

constexpr OptionBox SortBoxOfColumn(int column) {
  return static_cast<OptionBox>(static_cast<int>(OptionBox::kSortColumn1) + column - 1);
}

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  // --- result grid StringGrid1; column 0 to 7 ---
  virtual std::int32_t GridColWidth(int column) const = 0;
  virtual void SetGridColWidth(int column, std::int32_t width) = 0;
  virtual std::int32_t GridRowHeight() const = 0;  // the default row height in force
  virtual void SetGridRowHeight(std::int32_t height) = 0;
  // MaskEdit3 "Высота ячейки таблицы" := height in decimal.
  virtual void ShowGridRowHeight(std::int32_t height) = 0;

  // --- main window Form1 ---
  virtual WindowBounds WindowGeometry() const = 0;
  virtual void SetWindowTop(std::int32_t top) = 0;
  virtual void SetWindowLeft(std::int32_t left) = 0;
  virtual void SetWindowHeight(std::int32_t height) = 0;
  virtual void SetWindowWidth(std::int32_t width) = 0;
  // Maximised when true, normal when false.
  virtual void SetWindowMaximized(bool maximized) = 0;
  // The main window's creation steps once more (city and mode lists, caption, client width, row
  // height, grid titles, status bar).
  virtual void RunCreationSteps() = 0;

  // --- databases and modes ---
  virtual bool DatabaseEnabled(DatabaseKind kind) const = 0;
  // The toggle's command, as its tool button runs it: the flag flipped with its picture, check
  // mark and hint.
  virtual void ToggleDatabase(DatabaseKind kind) = 0;
  // The directory / notebook switch of SpeedButton12.
  virtual void SwitchNotebookMode() = 0;

  // --- search ---
  virtual void SetMaxOutItem(std::int32_t count) = 0;
  // MaskEdit1 "Макс. число выводимых элементов" := count in decimal.
  virtual void ShowMaxOutItem(std::int32_t count) = 0;

  // --- options window FOptions ---
  virtual bool OptionTicked(OptionBox box) const = 0;
  // Ticks or clears the box and runs its click handler, as a user's click does. Called only
  // when the state changes.
  virtual void SetOptionTicked(OptionBox box, bool ticked) = 0;
  // SortAsNumber of grid column 0 to 7; non-zero sorts the column as numbers.
  virtual std::uint8_t SortAsNumber(int column) const = 0;
  virtual void SetSortAsNumber(int column, std::uint8_t value) = 0;
};

}  // namespace abonix
