/*
 * Lays the grid out on printer pages with QPainter. The constructor fixes the printed columns and
 * their screen widths once. Print measures fonts at the printer's resolution and works out how
 * many rows fit below the title and the title row. It then draws each page of the requested range.
 * Page splitting and the footer text come from PageCount, RowsOfPage and PageFooter, and cell text
 * is converted from Windows-1251 only as it is drawn.
 */
#include "ui/grid_printer.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>

#include "search/grid_rows.h"
#include "ui/qt_text.h"
#include "workspace/print_layout.h"

namespace abonix {

GridPrinter::GridPrinter(const GridRows& rows, const QHeaderView& header, QString title)
    : rows_(rows), title_(std::move(title)) {
  for (int visual = 0; visual < header.count(); ++visual) {
    const int logical = header.logicalIndex(visual);
    // Sections that map to no grid column are skipped, as are hidden or zero-width ones, which
    // would take no room on paper.
    if (logical < 0 || logical >= kGridColumns || header.isSectionHidden(logical) ||
        header.sectionSize(logical) <= 0)
      continue;
    columns_.push_back(logical);
    widths_.push_back(header.sectionSize(logical));
  }
}

bool GridPrinter::Print(QPrinter& printer) const {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // This is the printable area in device pixels; every later position is measured from its
  // top-left corner.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const double width = page.width();

  QFont body = painter.font();
  body.setPointSizeF(9);
  QFont bold = body;
  bold.setBold(true);
  QFont heading = bold;
  heading.setPointSizeF(11);
  // Metrics of the printer's own resolution.
  const QFontMetricsF body_metrics(body, &printer);
  const QFontMetricsF heading_metrics(heading, &printer);
  const double line = body_metrics.height() * 1.25;
  // The title wraps within the page width, and half a line of space follows it.
  const double title_height =
      heading_metrics.boundingRect(QRectF(0, 0, width, page.height() / 4), Qt::TextWordWrap, title_)
          .height() +
      line * 0.5;
  const double footer_height = line * 1.5;
  // The data rows get what is left after the title, the bold title row and the footer. For
  // example, 900 pixels at 30 per line give 30 rows per page, and one row is still allowed when
  // nothing is left.
  const double rows_height = page.height() - title_height - line - footer_height;
  const int per_page = std::max(static_cast<int>(rows_height / line), 1);
  const int pages = PageCount(rows_.RowCount(), per_page);

  // Column positions: the screen widths scaled to the page width.
  double total = 0;
  for (int w : widths_) total += w;
  std::vector<double> left(columns_.size() + 1, 0.0);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    left[i + 1] = left[i] + (total > 0 ? width * widths_[i] / total : 0);
  const double pad = body_metrics.averageCharWidth() * 0.5;
  const auto draw_row = [&](double y, int row, const QFontMetricsF& metrics) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      // Each cell keeps half an average character of padding on either side. A column narrower
      // than that is left blank, and text that is too long is cut with an ellipsis.
      const double cell = left[i + 1] - left[i] - 2 * pad;
      if (cell <= 0) continue;
      const QString text =
          metrics.elidedText(FromCp1251(rows_.Cell(columns_[i], row)), Qt::ElideRight, cell);
      painter.drawText(QRectF(page.left() + left[i] + pad, y, cell, line),
                       Qt::AlignLeft | Qt::AlignVCenter, text);
    }
  };

  // Without a range, printing runs from page 1 to the last; a range end past the last page is cut
  // back to it.
  int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
  int to = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
  for (int p = from; p <= to; ++p) {
    // The painter already began on a first page, so a new one is started only before the later
    // pages.
    if (p > from) printer.newPage();
    double y = page.top();
    painter.setFont(heading);
    painter.drawText(QRectF(page.left(), y, width, title_height), Qt::TextWordWrap, title_);
    y += title_height;
    painter.setFont(bold);
    // Row 0, the titles, is repeated in bold under the heading on every page.
    draw_row(y, 0, QFontMetricsF(bold, &printer));
    y += line;
    painter.drawLine(QPointF(page.left(), y), QPointF(page.left() + width, y));
    painter.setFont(body);
    const PageRows rows = RowsOfPage(rows_.RowCount(), per_page, p);
    for (int r = rows.first; r <= rows.last; ++r, y += line) draw_row(y, r, body_metrics);
    // The footer sits on the page's last line whatever the number of rows above it.
    painter.drawText(QRectF(page.left(), page.top() + page.height() - line, width, line),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromStdString(PageFooter(p, pages)));
  }
  return painter.end();
}

}  // namespace abonix
