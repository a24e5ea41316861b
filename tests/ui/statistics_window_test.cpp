#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <cstdlib>

#include "catalogue/phone_data.h"
#include "ui/statistics_window.h"

using abonix::StatisticsWindow;
using abonix::TDatabase;
using abonix::TPhoneData;

namespace {

TDatabase Entry(std::string name, std::uint8_t format, const char* city, std::int64_t size,
                std::int64_t records, std::int64_t ms) {
  TDatabase db;
  db.FileName = std::move(name);
  db.Format = format;
  db.CityCode = abonix::Text255(city);
  db.FileSize = size;
  db.RecordCount = records;
  db.ScanTime = ms;
  return db;
}

QStringList RowOf(const QTableWidget& grid, int row) {
  QStringList cells;
  for (int c = 0; c < grid.columnCount(); ++c) {
    const QTableWidgetItem* item = grid.item(row, c);
    cells << (item != nullptr ? item->text() : QString());
  }
  return cells;
}

QTableWidget* GridOf(StatisticsWindow& window) {
  return window.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
}

}  // namespace

class StatisticsWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void looksAsDesigned() {
    StatisticsWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form5"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Статистика"));
    // 680 by 336, wider only when the titles need more room in this font.
    QCOMPARE(window.height(), 336);
    QVERIFY(window.width() >= 680);
    QCOMPARE(window.font().pixelSize(), 14);
    QTableWidget* grid = GridOf(window);
    QVERIFY(grid);
    QCOMPARE(grid->geometry(), QRect(0, 0, window.width(), 297));
    const QList<int> widths{116, 129, 77, 98, 97, 64, 64};
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) {
      QVERIFY(grid->columnWidth(c) >= widths[c]);
      titles << grid->horizontalHeaderItem(c)->text();
      QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c),
               qPrintable(titles.back()));
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("Имя файла"), QStringLiteral("Формат"),
                                  QStringLiteral("Код города"), QStringLiteral("Размер"),
                                  QStringLiteral("Кол-во абонентов"),
                                  QStringLiteral("Время обработки"), QStringLiteral("Скорость")}));
    QCOMPARE(grid->horizontalHeader()->height(), 18);
    QVERIFY(!(grid->focusPolicy() & Qt::TabFocus));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Закрыть"));
    QVERIFY(button->isDefault());
    QVERIFY(window.rect().contains(button->geometry()));
    QVERIFY(button->y() >= 297);
    QVERIFY(std::abs(button->x() - (window.width() - button->geometry().right() - 1)) <= 1);
  }

  void emptyCatalogueShowsTheZeroTotals() {
    StatisticsWindow window;
    TPhoneData data;
    data.InitFormats();
    window.Fill(data);
    QTableWidget* grid = GridOf(window);
    QCOMPARE(grid->rowCount(), 1);  // the totals under the title row
    QCOMPARE(RowOf(*grid, 0), (QStringList{QStringLiteral("Всего"), QStringLiteral("0 файл(ов)"),
                                           QString(), QStringLiteral("0 байт"), QStringLiteral("0"),
                                           QStringLiteral("0 мс"), QStringLiteral("-")}));
    QCOMPARE(grid->rowHeight(0), 18);
  }

  void databasesThenTotals() {
    StatisticsWindow window;
    TPhoneData data;
    data.InitFormats();
    data.Databases = {Entry("My.Phn", 5, "", 0, 0, 0),
                      Entry("Квартиры.Phn", 2, "(247)", 1000000, 70000, 250),
                      Entry("Pager.Phn", 4, "(247)", 4096, 12, 0)};
    window.Fill(data);
    QTableWidget* grid = GridOf(window);
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(RowOf(*grid, 1),
             (QStringList{QStringLiteral("Квартиры.Phn"), QStringLiteral("квартиры"),
                          QStringLiteral("(247)"), QStringLiteral("1000000 байт"),
                          QStringLiteral("70000"), QStringLiteral("250 мс"),
                          QStringLiteral("4000 КБайт/с")}));
    QCOMPARE(RowOf(*grid, 2)[6], QStringLiteral("-"));
    // No figure is cut: every cell's text fits its column.
    const QFontMetrics metrics(grid->font());
    for (int r = 0; r < grid->rowCount(); ++r) {
      for (int c = 0; c < grid->columnCount(); ++c) {
        const QString text = grid->item(r, c)->text();
        QVERIFY2(metrics.horizontalAdvance(text) < grid->columnWidth(c), qPrintable(text));
      }
    }
    QCOMPARE(RowOf(*grid, 3),
             (QStringList{QStringLiteral("Всего"), QStringLiteral("3 файл(ов)"), QString(),
                          QStringLiteral("1004096 байт"), QStringLiteral("70012"),
                          QStringLiteral("250 мс"), QStringLiteral("4016 КБайт/с")}));
    // Nothing can be selected or edited.
    QCOMPARE(grid->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(grid->item(1, 1)->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable),
             Qt::ItemFlags());

    // A smaller catalogue later: the totals row shows no city code left from a database row.
    data.Databases.resize(1);
    window.Fill(data);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(RowOf(*grid, 1), (QStringList{QStringLiteral("Всего"), QStringLiteral("1 файл(ов)"),
                                           QString(), QStringLiteral("0 байт"), QStringLiteral("0"),
                                           QStringLiteral("0 мс"), QStringLiteral("-")}));
  }

  void closingHidesAndSaysSo_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << QStringLiteral("Enter");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("Esc in the grid") << QStringLiteral("EscGrid");
    QTest::newRow("button") << QStringLiteral("button");
    QTest::newRow("close box") << QStringLiteral("close");
  }

  void closingHidesAndSaysSo() {
    QFETCH(QString, how);
    QWidget owner;
    owner.show();
    StatisticsWindow window(&owner);
    QSignalSpy closed(&window, &StatisticsWindow::closed);
    // The main window disables itself while the statistics show; they stay usable.
    owner.setEnabled(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.isEnabled());
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(button->isEnabled());
    if (how == QStringLiteral("Enter")) {
      QTest::keyClick(&window, Qt::Key_Return);
    } else if (how == QStringLiteral("Esc")) {
      QTest::keyClick(&window, Qt::Key_Escape);
    } else if (how == QStringLiteral("EscGrid")) {
      GridOf(window)->setFocus();
      QTest::keyClick(GridOf(window), Qt::Key_Escape);
    } else if (how == QStringLiteral("button")) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      QVERIFY(window.close());
    }
    QVERIFY(!window.isVisible());
    QCOMPARE(closed.count(), 1);

    // Disabled on its own, the window stays so whatever the main window does.
    owner.setEnabled(true);
    window.setEnabled(false);
    owner.setEnabled(false);
    owner.setEnabled(true);
    QVERIFY(!window.isEnabled());
  }
};

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
