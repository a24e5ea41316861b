/*
 * Builds the printed list's title and footer text and splits the grid's data rows into pages; row
 * 0 of the grid holds the titles and never counts.
 */
#include "workspace/print_layout.h"

#include <algorithm>
#include <array>

#include "text/cp1251.h"

namespace abonix {

std::string PrintTitle(GridView view, const SearchPanel& panel, bool searched, int found,
                       const std::string& section_title_utf8) {
  if (view == GridView::kSection) return "Раздел «" + section_title_utf8 + "»";
  if (view == GridView::kSections) return "Разделы записной книжки";
  if (!searched) return "Результаты поиска";
  struct Box {
    std::size_t field;
    const char* name;
  };
  constexpr std::array<Box, kPanelFields> kBoxes = {{{kFieldSurname, "Фамилия"},
                                                     {kFieldSurname2, "Фамилия (2)"},
                                                     {kFieldStreet, "Улица"},
                                                     {kFieldHouse, "Дом"},
                                                     {kFieldApartment, "Квартира"},
                                                     {kFieldPhone, "Телефон"}}};
  std::string conditions;
  const auto add = [&](const std::string& part) {
    // Conditions are joined by "; ", and keywords among themselves by ", ".
    conditions += (conditions.empty() ? "" : "; ") + part;
  };
  for (const Box& box : kBoxes) {
    // The second surname box counts only when extended search is on.
    if (box.field == kFieldSurname2 && !panel.ExtendedSearch) continue;
    const std::string& text = panel.Edit[box.field];
    if (!text.empty()) add(std::string(box.name) + ": " + Cp1251ToUtf8(text));
  }
  std::string words;
  for (const std::string& w : panel.MaskEdit)
    if (!w.empty()) words += (words.empty() ? "" : ", ") + Cp1251ToUtf8(w);
  if (!words.empty()) add("Виды и ключевые слова: " + words);
  if (!panel.CityCode.empty()) add("Код города: " + Cp1251ToUtf8(panel.CityCode.view()));
  // With no box, keyword or city code given, the title reads "Поиск: все записи. Найдено: N".
  if (conditions.empty()) conditions = "все записи";
  return "Поиск: " + conditions + ". Найдено: " + std::to_string(found);
}

std::string PageFooter(int page, int pages) {
  return "Страница " + std::to_string(page) + " из " + std::to_string(pages);
}

int PageCount(int rows, int per_page) {
  per_page = std::max(per_page, 1);
  const int data = std::max(rows - 1, 0);
  // The count rounds up and never goes below 1: rows 11 at 4 a page is 10 data rows on 3 pages,
  // and rows 1 still gives 1 page.
  return std::max((data + per_page - 1) / per_page, 1);
}

PageRows RowsOfPage(int rows, int per_page, int page) {
  per_page = std::max(per_page, 1);
  PageRows p;
  p.first = 1 + (page - 1) * per_page;
  // Page 3 of that example takes rows 9 to 10; with rows 1, page 1 runs from 1 to 0, an empty
  // list.
  p.last = std::min(p.first + per_page - 1, rows - 1);
  return p;
}

}  // namespace abonix
