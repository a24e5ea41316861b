#pragma once
// What a printed list of the grid says and how it falls into pages, without any widget: the
// title (the search's conditions or the section's name), the page footer, and which rows each
// page takes. The printer draws the rows straight from the grid, a page at a time.

#include <string>

#include "search/conditions.h"
#include "workspace/grid_view.h"

namespace abonix {

// The title of a printed list (UTF-8). In the results: "Поиск: " and the panel's texts given,
// each after its box's name ("Фамилия: иванов; Улица: ленина"), the city code, and the found
// count; in an open section: "Раздел «title»". searched is false before any search ran.
std::string PrintTitle(GridView view, const SearchPanel& panel, bool searched, int found,
                       const std::string& section_title_utf8);

// "Страница 2 из 5".
std::string PageFooter(int page, int pages);

// Data rows 1 to rows - 1 over pages of per_page rows each (at least one row a page, at least
// one page): the pages, and the first and last row of page p (from 1).
struct PageRows {
  int first = 1;
  int last = 0;  // last < first: an empty list
};
int PageCount(int rows, int per_page);
PageRows RowsOfPage(int rows, int per_page, int page);

}  // namespace abonix
