// The printed list's title and its pages.

#include "workspace/print_layout.h"

#include <gtest/gtest.h>

#include "support/cp1251_literals.h"

namespace abonix {
namespace {

using test::W;

TEST(PrintLayout, TitleNamesTheConditionsOrTheSection) {
  SearchPanel panel;
  panel.Edit[kFieldSurname] = W("иванов");
  panel.Edit[kFieldStreet] = W("ленина");
  panel.Edit[kFieldSurname2] = W("петр");
  panel.MaskEdit[0] = W("школа");
  panel.CityCode = Text255("(8312)");
  SearchPanel narrow = panel;
  narrow.ExtendedSearch = false;  // the second surname box is not in use
  struct Case {
    const char* name;
    GridView view;
    const SearchPanel& panel;
    bool searched;
    std::string expected;
  } cases[] = {
      {"search", GridView::kResults, panel, true,
       "Поиск: Фамилия: иванов; Фамилия (2): петр; Улица: ленина; Виды и ключевые слова: школа; "
       "Код города: (8312). Найдено: 7"},
      {"second box off", GridView::kResults, narrow, true,
       "Поиск: Фамилия: иванов; Улица: ленина; Виды и ключевые слова: школа; Код города: (8312). "
       "Найдено: 7"},
      {"no condition", GridView::kResults, SearchPanel{}, true, "Поиск: все записи. Найдено: 7"},
      {"before a search", GridView::kResults, panel, false, "Результаты поиска"},
      {"section", GridView::kSection, panel, true, "Раздел «Работа»"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrintTitle(c.view, c.panel, c.searched, 7, "Работа"), c.expected);
  }
}

TEST(PrintLayout, PagesCoverEveryRowOnce) {
  struct Case {
    int rows, per_page, pages;
    PageRows last_page;
  } cases[] = {
      {1, 40, 1, {1, 0}},         // no data row: one empty page
      {41, 40, 1, {1, 40}},       // exactly one page
      {42, 40, 2, {41, 41}},      // one row over
      {101, 0, 100, {100, 100}},  // a page too small for a row still takes one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(PageCount(c.rows, c.per_page), c.pages);
    const PageRows last = RowsOfPage(c.rows, c.per_page, c.pages);
    EXPECT_EQ(last.first, c.last_page.first);
    EXPECT_EQ(last.last, c.last_page.last);
  }
}

}  // namespace
}  // namespace abonix
