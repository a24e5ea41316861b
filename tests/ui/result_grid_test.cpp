// The result grid through the real widget: title clicks and drags, the written order behind
// "№", copying to the clipboard, the vertical block, select all, right-click selection, scrolling
// to a row and the model's signals, with the model checked by QAbstractItemModelTester.

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "grid_fixture.h"
#include "text/cp1251.h"
#include "ui/qt_text.h"
#include "ui/result_grid.h"

using abonix::GridOptions;
using abonix::GridRect;
using abonix::ResultGrid;
using abonix::ResultRow;

namespace {

// Turns a test's text into the Windows-1251 bytes that the grid's cells are assigned and that the
// model hands back from Cell.
std::string W(const QString& text) {
  return abonix::Utf8ToCp1251(text.toStdString()).bytes;
}

// Reads one column of the data rows as Qt text. Cell row 0 lies above the data, so the loop starts
// at 1; CellPoint below maps grid row r to Qt index row r - 1 for the same reason.
QStringList Column(const ResultGrid& grid, int col) {
  QStringList out;
  for (int r = 1; r < grid.Model().RowCount(); ++r)
    out << abonix::FromCp1251(grid.Model().Cell(col, r));
  return out;
}

}  // namespace

// Each test gets a fresh grid over a fresh GridOverWorkspace, built by init and torn down by
// cleanup, so no sort mark, selection or layout carries over from one test to the next.
class ResultGridTest : public QObject {
  Q_OBJECT

 private:
  // The row source the grid shows: its model is passed to the grid, and its workspace and status
  // record are reached through it.
  std::unique_ptr<abonix::test::GridOverWorkspace> rows;
  std::unique_ptr<ResultGrid> grid;
  std::unique_ptr<QAbstractItemModelTester> tester;
  // Records every statusText the grid emits; StatusTexts merges these with what the workspace
  // wrote.
  std::unique_ptr<QSignalSpy> status;

  // Rows numbered 1.. in column 0, names in column 1, telephones in column 5.
  void Fill(const QStringList& names, const QStringList& phones = {}) {
    // One more than the names, because grid row 0 holds no data: three names give a row count of 4
    // with data in rows 1 to 3.
    rows->SetRowCount(static_cast<int>(names.size()) + 1);
    for (int k = 0; k < names.size(); ++k) {
      ResultRow row;
      // Column 0 gets the 1-based place in the found order, the numbers that a click on the "№"
      // title sorts back by.
      row[0].Assign(std::to_string(k + 1));
      row[1].Assign(W(names[k]));
      if (k < phones.size()) row[5].Assign(W(phones[k]));
      // Every row gets a note in column 7, so copied lines end in a known text such as "примечание
      // 2".
      row[7].Assign(W(QStringLiteral("примечание ") + QString::number(k + 1)));
      rows->SetRow(k + 1, row);
    }
  }
  // The middle of a title in the header viewport's own coordinates; sectionViewportPosition
  // follows moved or scrolled sections.
  QPoint TitlePoint(int col) const {
    const QHeaderView* titles = grid->horizontalHeader();
    return {titles->sectionViewportPosition(col) + titles->sectionSize(col) / 2,
            titles->height() / 2};
  }
  // Press, an optional move of drag pixels, then release where the move ended. The tests show that
  // a 6-pixel move counts as a drag, while 5 pixels is still a click.
  void ClickTitle(int col, int drag = 0) {
    QWidget* titles = grid->horizontalHeader()->viewport();
    const QPoint at = TitlePoint(col);
    QTest::mousePress(titles, Qt::LeftButton, {}, at);
    if (drag != 0) QTest::mouseMove(titles, at + QPoint(drag, 0));
    QTest::mouseRelease(titles, Qt::LeftButton, {}, at + QPoint(drag, 0));
  }
  // Grid row r is Qt index row r - 1, so CellPoint(2, 2) is the centre of the second data row's
  // third column.
  QPoint CellPoint(int col, int row) const {
    return grid->visualRect(grid->Model().index(row - 1, col)).center();
  }
  void RightClick(int col, int row) {
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, CellPoint(col, row));
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, CellPoint(col, row));
  }
  // What the grid (copying) and the workspace (sorting) put into a status panel.
  QStringList StatusTexts(int panel) const {
    // Starts from what the workspace stored for the panel, then appends the grid's own emissions
    // for that panel in the order they came; argument 0 of each call is the panel, argument 1 the
    // text.
    QStringList out = rows->status[static_cast<std::size_t>(panel)];
    for (const QList<QVariant>& call : *status)
      if (call.at(0).toInt() == panel) out << call.at(1).toString();
    return out;
  }

 private Q_SLOTS:
  // The model tester is attached before any row is set, so every later change signal is checked.
  // The fixed 760 by 300 size gives a known viewport for the visible-row arithmetic.
  void init() {
    rows = std::make_unique<abonix::test::GridOverWorkspace>();
    grid = std::make_unique<ResultGrid>(rows->model);
    tester = std::make_unique<QAbstractItemModelTester>(
        &grid->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    status = std::make_unique<QSignalSpy>(grid.get(), &ResultGrid::statusText);
    grid->resize(760, 300);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
  }
  // Torn down in reverse order: the spy and the tester hold on to the grid and its model, and the
  // grid shows the model owned by rows, so each goes before what it uses.
  void cleanup() {
    status.reset();
    tester.reset();
    grid.reset();
    rows.reset();
  }

  // Even with no data the grid has 30 rows and 8 columns, no row titles, titles that can be
  // dragged, rows selected whole and contiguous selection.
  void createdAsDesigned() {
    QCOMPARE(grid->objectName(), QStringLiteral("StringGrid1"));
    QCOMPARE(grid->Model().RowCount(), 30);
    QCOMPARE(grid->Model().columnCount(), 8);
    QVERIFY(!grid->verticalHeader()->isVisible());
    QVERIFY(grid->horizontalHeader()->sectionsMovable());
    const int dpi = qRound(grid->screen()->logicalDotsPerInch());
    const int widths[] = {29, 216, 175, 55, 61, 71, 85, 68};
    // The designed widths, widened where the font needs more room for a title and its mark.
    for (int c = 0; c < 8; ++c) {
      const QString title = grid->Model().headerData(c, Qt::Horizontal).toString();
      // The designed widths scale by dpi / 96 with integer division: at 144 dpi column 1 must be
      // at least 216 * 144 / 96 = 324 pixels.
      QVERIFY(grid->columnWidth(c) >= widths[c] * dpi / 96);
      // More than the title's text width plus 5, which leaves room for the sort mark drawn after
      // the title.
      QVERIFY(grid->columnWidth(c) > grid->TextWidthOf(title) + 5);
    }
    // 16 pixels at 96 dpi, for example 24 at 144 dpi.
    QCOMPARE(grid->rowHeight(0), dpi * 16 / 96);
    QCOMPARE(grid->Model().headerData(5, Qt::Horizontal).toString(), QStringLiteral("Телефон"));
    QCOMPARE(grid->SortColumn, -1);
    QVERIFY(grid->RowSelect());
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
  }

  void modelSignalsFollowTheRowCount() {
    QSignalSpy inserted(&grid->Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&grid->Model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&grid->Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy titles(&grid->Model(), &QAbstractItemModel::headerDataChanged);
    // Qt's row count is the grid's row count less 1. Going from 30 to 1027 grid rows takes Qt rows
    // from 29 to 1026, so one insertion covers indexes 29 to 1025.
    rows->SetRowCount(30 + 997);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 29);
    QCOMPARE(inserted[0][2].toInt(), 1025);
    // From 1026 Qt rows down to 4: one removal of indexes 4 to 1025. Setting the same count again
    // at 261 emits nothing more.
    rows->SetRowCount(5);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 4);
    QCOMPARE(removed[0][2].toInt(), 1025);
    rows->SetRowCount(5);
    QCOMPARE(inserted.size() + removed.size(), 2);

    ResultRow row;
    row[1].Assign("x");
    // Grid row 3 is Qt row 2, and one dataChanged spans its columns 0 to 7.
    rows->SetRow(3, row);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), grid->Model().index(2, 0));
    QCOMPARE(changed[0][1].toModelIndex(), grid->Model().index(2, 7));

    // The section list brings its own titles; the results take theirs back.
    rows->ws.OpenChoose();
    QCOMPARE(grid->Model().headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Название раздела"));
    QCOMPARE(grid->Model().headerData(3, Qt::Horizontal).toString(), QString());
    rows->ws.N9Click();
    // Across both switches the spy sees exactly one headerDataChanged, and column 1 has its
    // results title again.
    QCOMPARE(titles.size(), 1);
    QCOMPARE(grid->Model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Абонент"));
  }

  // Sorts once on a title click and marks that column.
  void titleClickSortsOnceAndMarksTheColumn() {
    Fill({QStringLiteral("Сидоров"), QStringLiteral("Андреев"), QStringLiteral("Петров")});
    QSignalSpy sorted(&grid->Model(), &QAbstractItemModel::layoutChanged);
    ClickTitle(1);
    QCOMPARE(grid->SortColumn, 1);
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(Column(*grid, 1), (QStringList{QStringLiteral("Андреев"), QStringLiteral("Петров"),
                                            QStringLiteral("Сидоров")}));
    // Column 0 still reads 1, 2, 3 after the names move: the numbers follow the position, not the
    // row.
    QCOMPARE(Column(*grid, 0),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Few rows: panel 0 is only emptied.
    QCOMPARE(StatusTexts(0), QStringList{QString()});

    // A second click on the marked title does nothing, even when the rows are out of order.
    grid->Model().SetCell(1, 1, W(QStringLiteral("Яковлев")));
    // A cell is edited out of order first; if this click sorted again, "Яковлев" would drop to the
    // end.
    ClickTitle(1);
    QCOMPARE(sorted.size(), 1);
    QCOMPARE(Column(*grid, 1).first(), QStringLiteral("Яковлев"));
  }

  // A 6-pixel move between press and release is taken as a title drag: no sort and no mark.
  void titleDragOfSixPixelsDoesNotSort() {
    Fill({QStringLiteral("Б"), QStringLiteral("А")});
    QSignalSpy sorted(&grid->Model(), &QAbstractItemModel::layoutChanged);
    ClickTitle(1, 6);
    QCOMPARE(sorted.size(), 0);
    QCOMPARE(grid->SortColumn, -1);
    QCOMPARE(Column(*grid, 1).first(), QStringLiteral("Б"));
    ClickTitle(1, 5);  // five is still a click
    QCOMPARE(sorted.size(), 1);
  }

  void sortMarkIsDrawnAfterTheTitle() {
    QHeaderView* titles = grid->horizontalHeader();
    // A picture without the mark, compared pixel by pixel with one taken after marking column 2.
    const QImage plain = titles->grab().toImage();
    grid->SetSortColumn(2);
    const QImage marked = titles->grab().toImage();
    const qreal ratio = marked.devicePixelRatio();
    const int margin = titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
    // The mark is expected to start where the title text ends: the section start plus the header
    // margin plus the width of "Улица", plus 5.
    const int x = titles->sectionViewportPosition(2) + margin +
                  grid->TextWidthOf(QStringLiteral("Улица")) + 5;
    int differing = 0, outside = 0;
    for (int py = 0; py < marked.height(); ++py)
      for (int px = 0; px < marked.width(); ++px)
        if (marked.pixel(px, py) != plain.pixel(px, py)) {
          // Picture pixels are device pixels; dividing by the ratio compares them with the logical
          // x above.
          const qreal lx = px / ratio;
          (lx >= x - 1 && lx <= x + 8) ? ++differing : ++outside;
        }
    // Several pixels change, and each one falls within x - 1 to x + 8; nothing else in the header
    // is redrawn differently.
    QVERIFY(differing > 6);
    QCOMPARE(outside, 0);
  }

  // The focused grid's current cell wears a frame in the highlight colour, whatever the scale;
  // without the focus it has none.
  void currentCellOfTheFocusedGridIsFramed() {
    Fill({QStringLiteral("Иванов"), QStringLiteral("Петров")});
    // Qt row 1 is grid row 2, column 1.
    grid->setCurrentIndex(grid->Model().index(1, 1));
    // The selection is cleared so that only a frame, not a selection fill, can give the sampled
    // pixel the highlight colour.
    grid->clearSelection();
    auto framed = [this] {
      const QImage image = grid->viewport()->grab().toImage();
      const qreal ratio = image.devicePixelRatio();
      const QRect cell = grid->visualRect(grid->Model().index(1, 1));
      const QColor highlight = grid->palette().color(QPalette::Highlight);
      // The left edge at mid height, one pixel in: inside the frame, clear of the grid line.
      const QPoint at(qRound((cell.left() + 1) * ratio), qRound(cell.center().y() * ratio));
      return image.pixelColor(at) == highlight;
    };
    // Focus only arrives in an active window, so the window is activated first and the focus is
    // waited for with QTRY_VERIFY.
    grid->activateWindow();
    grid->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitForWindowActive(grid.get()));
    QTRY_VERIFY(grid->hasFocus());
    QVERIFY(framed());
    grid->clearFocus();
    QVERIFY(!grid->hasFocus());
    QVERIFY(!framed());
  }

  void bigSortsShowTheirStatus() {
    QStringList names;
    // 150 names from "1000" down to "851".
    for (int k = 0; k < 150; ++k) names << QString::number(1000 - k);
    Fill(names);
    grid->BeginSort(1);
    // Panel 0 shows "Сортировка" while the sort runs and is then emptied, unlike the few-row click
    // sort, which only empties it.
    QCOMPARE(StatusTexts(0), (QStringList{QStringLiteral("Сортировка"), QString()}));
    // Compared as text, "1000" sorts before "851" and "999" comes last.
    QCOMPARE(Column(*grid, 1).first(), QStringLiteral("1000"));  // as text
    QCOMPARE(Column(*grid, 1).last(), QStringLiteral("999"));
    QCOMPARE(grid->SortColumn, -1);  // the menu's sort leaves the mark alone
  }

  void numberTitleRestoresTheFoundOrder() {
    Fill({QStringLiteral("В"), QStringLiteral("А"), QStringLiteral("Б")},
         {QStringLiteral("3-33-33"), QStringLiteral("11-11-11"), QStringLiteral("2-22-22")});
    // The telephones sort by their number values 2, 3, 11, giving Б, В, А; as text "11-11-11"
    // would have come first.
    ClickTitle(5);
    QCOMPARE(Column(*grid, 1),
             (QStringList{QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("А")}));
    // Clicking "№" brings back the order in which the rows were filled, and marks column 0.
    ClickTitle(0);
    QCOMPARE(grid->SortColumn, 0);
    QCOMPARE(Column(*grid, 1),
             (QStringList{QStringLiteral("В"), QStringLiteral("А"), QStringLiteral("Б")}));
    QCOMPARE(Column(*grid, 0),
             (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  }

  void copyPutsTheExactTextOnTheClipboard() {
    Fill({QStringLiteral("Иванов"), QStringLiteral("Петров")},
         {QStringLiteral("12-34-56"), QString()});
    // The rectangle is written as left, top, right, bottom: columns 0 to 7 of rows 1 and 2.
    grid->SetSelection({0, 1, 7, 2});
    grid->N10Click();
    // Each line holds columns 1 to 7 joined by six tabs, without the number column, and ends in CR
    // LF; empty cells stay as empty fields.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Иванов\t\t\t\t12-34-56\t\tпримечание 1\r\n"
                            "Петров\t\t\t\t\t\tпримечание 2\r\n"));
    QCOMPARE(StatusTexts(1), QStringList{QString()});
  }

  void copyShowsItsProgress() {
    // 2000 data rows with empty cells, all selected by N13Click.
    rows->SetRowCount(2001);
    grid->N13Click();
    grid->N10Click();
    // Progress is reported every 512 rows, at 512, 1024 and 1536; 2048 lies beyond 2000, so the
    // next text is the empty one that clears the panel.
    QCOMPARE(StatusTexts(1),
             (QStringList{QStringLiteral(" Копирование 512"), QStringLiteral(" Копирование 1024"),
                          QStringLiteral(" Копирование 1536"), QString()}));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("\t\t\t\t\t\t\r\n").repeated(2000));
  }

  void verticalBlockSwitchesLayoutsKeepingTheRows() {
    Fill({QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в"), QStringLiteral("г")});
    grid->SetSelection({0, 2, 7, 3});
    // N12Click returns the new state. Turning the block on keeps rows 2 to 3 but narrows the
    // selection to column 0.
    QCOMPARE(grid->N12Click(), true);
    QCOMPARE(grid->Options(), GridOptions::CellBlockLayout);
    QVERIFY(!grid->RowSelect());
    QCOMPARE(grid->Selection(), (GridRect{0, 2, 0, 3}));

    grid->SetSelection({3, 2, 5, 4});
    // Turning it off selects whole rows again: columns 0 to 7 over the block's rows 2 to 4.
    QCOMPARE(grid->N12Click(), false);
    QCOMPARE(grid->Options(), GridOptions::RowBlockLayout);
    QVERIFY(grid->RowSelect());
    QCOMPARE(grid->Selection(), (GridRect{0, 2, 7, 4}));
    QCOMPARE(grid->VerticalBlock(), false);
  }

  void cellBlockFromCellsSpansToTheFormerLeftColumn() {
    Fill({QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")});
    grid->SetGridOptions(GridOptions::SectionLayout);
    grid->SetSelection({4, 1, 6, 2});
    QCOMPARE(grid->N12Click(), true);
    // From the section layout, cells 4 to 6 of rows 1 and 2 become a block running from column 0
    // to the former left column 4.
    QCOMPARE(grid->Selection(), (GridRect{0, 1, 4, 2}));
  }

  void selectAllTakesEveryDataRow() {
    Fill({QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")});
    grid->SetGridOptions(GridOptions::SectionLayout);
    grid->N13Click();
    // Select all takes rows 1 to 3, the data rows only, across every column.
    QCOMPARE(grid->Selection(), (GridRect{0, 1, 7, 3}));
  }

  void rightClickSelectsByItsRules() {
    QStringList names;
    for (int k = 0; k < 6; ++k) names << QString::number(k);
    Fill(names);
    grid->SetSelection({0, 2, 7, 3});
    RightClick(4, 3);  // inside: stays
    QCOMPARE(grid->Selection(), (GridRect{0, 2, 7, 3}));
    RightClick(4, 5);  // a row outside: that whole row
    QCOMPARE(grid->Selection(), (GridRect{0, 5, 7, 5}));
    // The right press is remembered as PressCol and PressRow.
    QCOMPARE(grid->PressCol, 4);
    QCOMPARE(grid->PressRow, 5);
    RightClick(0, 2);  // column 0 outside the selection: unchanged
    QCOMPARE(grid->Selection(), (GridRect{0, 5, 7, 5}));
    // The main window's pop-up menu then works on that selection.
    QSignalSpy menu(grid.get(), &QWidget::customContextMenuRequested);
    // A context menu request on the viewport comes out as customContextMenuRequested from the
    // grid.
    const QPoint at = CellPoint(0, 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &request);
    QCOMPARE(menu.size(), 1);

    grid->SetGridOptions(GridOptions::CellBlockLayout);
    grid->SetSelection({1, 1, 2, 2});
    // In the cell layout, a right click outside the selection selects just that cell, and a right
    // click on a title leaves the selection alone.
    RightClick(3, 4);  // under cell selection: the single cell
    QCOMPARE(grid->Selection(), (GridRect{3, 4, 3, 4}));
    QTest::mousePress(grid->horizontalHeader()->viewport(), Qt::RightButton, {}, TitlePoint(6));
    QTest::mouseRelease(grid->horizontalHeader()->viewport(), Qt::RightButton, {}, TitlePoint(6));
    QCOMPARE(grid->Selection(), (GridRect{3, 4, 3, 4}));
  }

  void doubleClickReportsTheCell() {
    Fill({QStringLiteral("а"), QStringLiteral("б")});
    QSignalSpy twice(grid.get(), &ResultGrid::cellDoubleClicked);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(2, 2));
    QCOMPARE(twice.size(), 1);
    // Both numbers are in grid terms, column 2 and row 2, not Qt's index row 1.
    QCOMPARE(twice[0][0].toInt(), 2);
    QCOMPARE(twice[0][1].toInt(), 2);
  }

  void topRowAndVisibleRows() {
    rows->SetRowCount(1001);
    const int visible = grid->VisibleRowCount();
    // Only whole rows count, by integer division of the viewport height.
    QCOMPARE(visible, grid->viewport()->height() / grid->rowHeight(0));
    QVERIFY(visible > 5);
    grid->SetTopRow(100);
    QCOMPARE(grid->TopRow(), 100);
    grid->SetTopRow(1000);  // as far as the grid scrolls: the last row is the last one shown
    // The top row is held so that the last row stays on screen: with 17 visible rows, asking for
    // 1000 gives 984.
    QCOMPARE(grid->TopRow(), 1001 - visible);
    // Going back to the top first means the next request has to scroll the whole way, and still
    // stops at the same top row.
    grid->SetTopRow(0);
    grid->SetTopRow(1001);
    QCOMPARE(grid->TopRow(), 1001 - visible);
  }
};

// Builds the application the widgets need and runs each private slot as a test, with init before
// it and cleanup after it.
QTEST_MAIN(ResultGridTest)
#include "result_grid_test.moc"
