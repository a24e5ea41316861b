#pragma once
// Prints the grid as a list: the columns the grid shows, in the order it shows them, the rows in
// their present order, a title on every page and "Страница N из M" under it. The rows are drawn
// straight from the grid's cells a page at a time; nothing is copied.

#include <QString>
#include <vector>

class QHeaderView;
class QPagedPaintDevice;
class QPrinter;

namespace abonix {

class GridRows;

class GridPrinter {
 public:
  // The columns are the header's shown sections in their visual order, each as wide, in
  // proportion, as the grid shows it.
  GridPrinter(const GridRows& rows, const QHeaderView& header, QString title);

  // Prints every page, or the printer's page range when it has one. False when the printer
  // could not be started (a PDF file that cannot be written).
  bool Print(QPrinter& printer) const;

 private:
  const GridRows& rows_;
  QString title_;
  std::vector<int> columns_;  // grid columns in print order
  std::vector<int> widths_;   // their widths on screen
};

}  // namespace abonix
