// Pasting clipboard text below the grid's last row: the first byte picks the grid the paste
// lands in (empty, a cleared table of 30 rows, a few filled rows), the rest is the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "notebook/note_rows.h"
#include "search/grid_rows.h"

using namespace abonix;

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void Shape(GridRows& rows, std::uint8_t pick) {
  switch (pick % 3) {
    case 0:
      break;
    case 1:
      rows.SetRowCount(30);  // a cleared table
      break;
    default:
      rows.SetRowCount(6);
      for (int r = 1; r < 6; ++r) {
        const std::string n = std::to_string(r * 7);  // numbers with gaps, as after removing
        rows.SetCell(0, r, n);
        // Иванов, Пётр in Windows-1251
        rows.SetCells(r, {"\xC8\xE2\xE0\xED\xEE\xE2", "\xCF\xB8\xF2\xF0", n, std::string(300, 'x'),
                          "12-34-56", "", "a\tb"});
      }
      break;
  }
}

using Snapshot = std::vector<std::array<std::string, kGridColumns>>;

Snapshot Take(const GridRows& rows) {
  Snapshot cells(static_cast<std::size_t>(rows.RowCount()));
  for (int r = 0; r < rows.RowCount(); ++r)
    for (int c = 0; c < kGridColumns; ++c)
      cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = rows.Cell(c, r);
  return cells;
}

// The text cut the plain way: lines at CR LF or a lone CR (a text not ending in one has a last
// line all the same), fields at TAB.
std::vector<std::vector<std::string_view>> Lines(std::string_view text) {
  std::vector<std::vector<std::string_view>> lines;
  std::size_t start = 0;
  const auto add = [&](std::string_view line) {
    std::vector<std::string_view>& fields = lines.emplace_back();
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
      fields.push_back(line.substr(0, tab));
      line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    add(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) add(text.substr(start));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GridRows rows;
  Shape(rows, data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Snapshot before = Take(rows);
  const int start = rows.RowCount();

  const PasteResult result =
      PasteRows(rows, text, [&](int row) { Check(row >= start && row < rows.RowCount()); });

  // Below the last row, inside the grid, the grid ending at the rows used.
  Check(result.first == start);
  Check(result.count >= 0 && (result.count > 0 || text.empty()));
  Check(rows.RowCount() >= start + result.count);
  Check(rows.RowCount() == result.first + result.count);
  // Rows that were there stay as they were.
  for (int r = 0; r < start; ++r)
    for (int c = 0; c < kGridColumns; ++c)
      Check(rows.Cell(c, r) == before[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  // A row a line, numbered with its row; its first seven fields in columns 1 to 7.
  const auto lines = Lines(text);
  Check(result.count == static_cast<int>(lines.size()));
  for (int r = result.first; r < result.first + result.count; ++r) {
    Check(rows.Cell(0, r) == std::to_string(r));
    const auto& fields = lines[static_cast<std::size_t>(r - result.first)];
    for (int c = 1; c < kGridColumns; ++c) {
      const std::string_view cell = rows.Cell(c, r);
      Check(cell.size() <= text.size());
      const std::size_t f = static_cast<std::size_t>(c - 1);
      Check(cell == (f < fields.size() ? fields[f] : std::string_view()));
    }
  }
  return 0;
}
