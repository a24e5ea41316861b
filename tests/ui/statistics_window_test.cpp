/*
 * Tests the statistics window, which Fill turns from a catalogue's databases into one grid row per
 * database followed by a totals row. Each row shows size, record count, scan time and a speed, and
 * the speed is "-" when the time is zero. Other tests check the designed look, that the window and
 * its columns fit the screen it is centred on, and that every way of closing hides it and emits
 * closed once. The 1280 by 1024 case reruns this same test binary as a child process on an
 * offscreen platform given a screen file, since the scale factor can only be set at start-up.
 */
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

#include "catalogue/phone_data.h"
#include "ui/statistics_window.h"
#include "ui/window_placement.h"

using abonix::StatisticsWindow;
using abonix::TDatabase;
using abonix::TPhoneData;

namespace {

// Builds one catalogue entry holding only the fields the statistics grid shows.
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

// A missing cell gives an empty string, so blank cells can be compared with QString().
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
    // 336 high; its width and the columns' widths: layoutFitsTheScreen.
    QCOMPARE(window.height(), 336);
    QCOMPARE(window.font().pixelSize(), 14);
    QTableWidget* grid = GridOf(window);
    QVERIFY(grid);
    QCOMPARE(grid->geometry(), QRect(0, 0, window.width(), 297));
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("Имя файла"), QStringLiteral("Формат"),
                                  QStringLiteral("Код города"), QStringLiteral("Размер"),
                                  QStringLiteral("Кол-во абонентов"),
                                  QStringLiteral("Время обработки"), QStringLiteral("Скорость")}));
    QCOMPARE(grid->horizontalHeader()->height(), 18);
    // The grid takes no Tab focus, so Tab moves between other controls.
    QVERIFY(!(grid->focusPolicy() & Qt::TabFocus));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Закрыть"));
    QVERIFY(button->isDefault());
    // The button lies below the grid, whose bottom is at 297.
    QVERIFY(button->y() >= 297);
  }

  // Shown as the main window shows it, with the widest texts a folder gives, the window lies on
  // its screen whole: every title and figure whole, the columns out of view within reach of the
  // scroll bar, the button centred. The columns are as designed (116, 129, 77, 98, 97, 64, 64, the
  // window 680 wide) or wider where their texts need it, and narrower only where the window
  // already takes the whole width of the screen.
  void layoutFitsTheScreen() {
    StatisticsWindow window;
    TPhoneData data;
    data.InitFormats();
    data.Databases = {Entry("My.Phn", 1, "", 4096, 50, 0),
                      Entry("Work.Phn", 5, "(8312)", 2048, 40, 0),
                      Entry("FlatsWin.Phn", 6, "(247)", 123456789, 1234567, 98765),
                      Entry("Firms.Phn", 3, "(8312)", 2000000, 1000, 3)};
    // The fourth entry's long name, size and counts give the widest texts, which force columns
    // past their designed widths.
    window.Fill(data);
    CentreOnScreen(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The available geometry leaves out taskbars, so the whole frame must fit within it.
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const auto where = QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(screen.width())
                           .arg(screen.height());
    QVERIFY2(screen.contains(frame), qPrintable(where));
    // A window as wide as the screen is the only case in which the designed widths may shrink.
    const bool screen_wide = frame.width() == screen.width();
    QVERIFY2(window.width() >= 680 || screen_wide, qPrintable(where));

    QTableWidget* grid = GridOf(window);
    const QList<int> widths{116, 129, 77, 98, 97, 64, 64};
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QString title = grid->horizontalHeaderItem(c)->text();
      // Every title fits: no column is narrower than its header's size hint.
      QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c),
               qPrintable(title));
      for (int r = 0; r < grid->rowCount(); ++r) {
        const QString text = grid->item(r, c)->text();
        // Strictly narrower, so that no figure touches its column's edge.
        QVERIFY2(metrics.horizontalAdvance(text) < grid->columnWidth(c), qPrintable(text));
      }
      QVERIFY2(grid->columnWidth(c) >= widths[c] || screen_wide,
               qPrintable(QStringLiteral("%1 is %2 wide; the window %3")
                              .arg(title)
                              .arg(grid->columnWidth(c))
                              .arg(where)));
    }
    // Scrolled to the end, the last column shows whole.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    const int last = grid->columnCount() - 1;
    // The last column's right edge lies within the viewport at maximum scroll, so no column is out
    // of reach.
    QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) <=
            grid->viewport()->width());

    auto* button = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(window.rect().contains(button->geometry()));
    // The left margin equals the right margin to within one pixel of rounding.
    QVERIFY(std::abs(button->x() - (window.width() - button->geometry().right() - 1)) <= 1);
  }

  // The same on a 1280 by 1024 screen at one and at twice the scale (640 by 512 pixels of the
  // window's own), each in a program of its own: the scale is set as the program starts.
  void layoutFitsTheScreen1280_data() {
    QTest::addColumn<QString>("scale");
    QTest::newRow("scale 1") << QStringLiteral("1");
    QTest::newRow("scale 2") << QStringLiteral("2");
  }

  void layoutFitsTheScreen1280() {
    QFETCH(QString, scale);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // A single 1280 by 1024 screen at 96 logical DPI for the offscreen platform; at scale 2 the
    // window sees 640 by 512.
    config.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280,)"
                 R"( "height": 1024, "logicalDpi": 96}]})");
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config.fileName());
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Passing the function name makes QtTest run only layoutFitsTheScreen in the child, under the
    // new environment.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("layoutFitsTheScreen")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    // Merged output is shown on failure, so the child's failure messages appear in this test's
    // report.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
  }

  void emptyCatalogueShowsTheZeroTotals() {
    StatisticsWindow window;
    TPhoneData data;
    data.InitFormats();
    window.Fill(data);
    QTableWidget* grid = GridOf(window);
    // With no databases the grid holds only the totals row.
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
    // My.Phn has time 0 and Pager.Phn has time 0, so both speeds are "-"; only Квартиры.Phn adds
    // time to the totals.
    data.Databases = {Entry("My.Phn", 5, "", 0, 0, 0),
                      Entry("Квартиры.Phn", 2, "(247)", 1000000, 70000, 250),
                      Entry("Pager.Phn", 4, "(247)", 4096, 12, 0)};
    window.Fill(data);
    QTableWidget* grid = GridOf(window);
    QCOMPARE(grid->rowCount(), 4);
    // Speed is size divided by time in milliseconds: 1000000 / 250 = 4000, shown as КБайт/с.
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
    // Totals add the rows: 0 + 1000000 + 4096 = 1004096 bytes and 0 + 70000 + 12 = 70012 records;
    // the speed 1004096 / 250 = 4016.384 is shown truncated as 4016.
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
    // Refilling with fewer databases shrinks the grid to one row plus totals, and the totals row
    // is rewritten whole.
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
    // Given a parent, the statistics window is still a window of its own, so disabling the owner
    // must not disable it.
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
    // Each of the five ways hides the window rather than destroying it, and emits closed exactly
    // once.
    QCOMPARE(closed.count(), 1);

    // Disabled on its own, the window stays so whatever the main window does.
    owner.setEnabled(true);
    window.setEnabled(false);
    owner.setEnabled(false);
    owner.setEnabled(true);
    // A widget disabled on its own stays disabled when its parent is enabled again, in keeping
    // with Qt's rule for explicitly disabled widgets.
    QVERIFY(!window.isEnabled());
  }
};

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
