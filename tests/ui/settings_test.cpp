// The settings through the windows: Phone.cfg read at start-up and written at closing, the
// options window's settings page acting on the main window, and the console.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "program_fixture.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/file_io.h"
#include "text/io_error.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/result_grid.h"
#include "ui/search_panel_widget.h"
#include "workspace/settings_file.h"

using namespace abonix;

namespace {

// Reads in binary mode so the "\r\n" line ends of Phone.cfg are compared byte for byte with the
// expected text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gathers the sort-as-number flag of every grid column, column 0 first, so one comparison checks
// all columns at once.
std::vector<std::uint8_t> SortFlags(const Workspace& ws) {
  std::vector<std::uint8_t> flags;
  for (int c = 0; c < kGridColumns; ++c) flags.push_back(ws.SortAsNumber(c));
  return flags;
}

// Types into the console's line and presses key there.
void Console(OptionsWindow& options, const QString& text, Qt::Key key = Qt::Key_Return) {
  // insert() adds at the cursor rather than replacing, so text already in the line stays and the
  // key then acts on the whole line.
  auto* line = test::Find<QLineEdit>(options, "MaskEdit2");
  line->insert(text);
  QTest::keyClick(line, key);
}

}  // namespace

class SettingsTest : public QObject, private test::ProgramFixture {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    // Each test starts a program on a freshly made folder, so settings written by one test never
    // reach the next.
    MakeFolder(300);
    StartProgram();
  }
  void cleanup() {
    // Clears the fault injector before tearing down, so a failing rename set by one test cannot
    // affect the cleanup or later tests.
    SetFileFaultInjector({});
    CleanUp();
  }

  void designedSettingsAreWrittenAtClosing() {
    MainWindow& main = program_->Form1();
    // Read before closing because closing writes the window's bounds; the designed snapshot takes
    // this geometry as both the current and the normal bounds.
    const WindowBounds at_start = Work().WindowGeometry();
    QVERIFY(main.close());
    SettingsSnapshot designed;
    designed.Window.Geometry = designed.Window.NormalBounds = at_start;
    designed.DataBase = {true, true, true, true};
    // The designed widths, where the screen's font leaves room for the titles; wider where not.
    for (int c = 0; c < kGridColumns; ++c) {
      // A column may only grow past its designed width, so the expected text takes the actual
      // width once that lower bound holds.
      QVERIFY(Work().GridColWidth(c) >= designed.Window.GridColWidths[c]);
      designed.Window.GridColWidths[c] = Work().GridColWidth(c);
    }
    QCOMPARE(ReadFile(dir_->File("Phone.cfg")), SettingsText(designed));
    // A clean close at the designed settings must raise no message box.
    QVERIFY(messenger_->messages.empty());
  }

  void phoneCfgIsRunAtStartUp() {
    // The upper-case name is still loaded, so the test expects the file to be found without regard
    // to case; leading spaces and tabs are skipped, and nothing after the \x1a byte is run, which
    // is why Width stays 750 rather than 900.
    dir_->Write("PHONE.CFG",
                "  Width 750\r\n\tGridRowHeight 20\r\nmaxoutitem 77\r\nDataBase 1 0 1 1\r\n"
                "top 5\r\nextsearch 0\r\nstringsort 0 1\r\n\x1aWidth 900\r\n");
    RestartProgram();
    MainWindow& main = program_->Form1();
    QCOMPARE(main.width(), 750);
    QCOMPARE(Work().GridRowHeight(), 20);
    // A command from the file also updates the options window's box, not only the workspace.
    QCOMPARE(Option<QLineEdit>("MaskEdit3")->text(), QStringLiteral("20"));
    QCOMPARE(Work().GetSettings().MaxOutItem, 77);
    QCOMPARE(Option<QLineEdit>("MaskEdit1")->text(), QStringLiteral("77"));
    QVERIFY(Work().DatabaseEnabled(DatabaseKind::kNotebooks));
    QVERIFY(!Work().DatabaseEnabled(DatabaseKind::kHomePhones));
    // The second DataBase flag is 0, and with it both home phones and this format are off, while
    // the other three flags leave their kinds on.
    QCOMPARE(program_->Data().PhoneData.FormatEnabled[kFormatApartmentsWin], std::uint8_t(0));
    QVERIFY(Work().DatabaseEnabled(DatabaseKind::kPagers));
    QVERIFY(!Action("N18")->isChecked());
    QVERIFY(!Option<QCheckBox>("CheckBox3")->isChecked());
    QVERIFY(!main.Panel()->Edit(6)->isVisibleTo(main.Panel()));
    // With defaults of {0,0,0,0,1,1,0,0}, as roundTrip's result shows, "stringsort 0 1" sets
    // column 0 to 0 and column 1 to 1 and leaves the rest as they were.
    QCOMPARE(SortFlags(Work()), (std::vector<std::uint8_t>{0, 1, 0, 0, 1, 1, 0, 0}));
    QVERIFY(Option<QCheckBox>("CheckBox2")->isChecked());
    // Still centred: the designed CheckBox5 stays ticked.
    const QRect screen = main.screen()->geometry();
    // Centring uses integer division of the spare width, matching the code's own rounding.
    QCOMPARE(main.x(), screen.x() + (screen.width() - main.width()) / 2);
    const std::vector<std::string>& log = messenger_->log;
    const auto loading = std::find(log.begin(), log.end(), "Загрузка настроек из Phone.cfg");
    QVERIFY(loading != log.end());
    // The three log lines must follow one another: the unknown "top" is reported between the start
    // and end of loading, and loading carries on past it.
    QCOMPARE(*(loading + 1), std::string("Неизвестная команда: top"));
    QCOMPARE(*(loading + 2), std::string("Настройки загружены"));
  }

  // Settings changed in the window and the console come back at the next start on the folder,
  // a maximised window with the geometry it had before.
  void roundTrip() {
    MainWindow& main = program_->Form1();
    OptionsWindow& options = program_->FOptions();
    options.ShowOptionsPage(OptionsWindow::kSettingsPage);
    // Unticking screen centre makes the next start use the stored Top and Left instead of
    // centring.
    Option<QCheckBox>("CheckBox5")->click();  // the stored position, not the screen's centre
    Option<QCheckBox>("CheckBox3")->click();
    Option<QCheckBox>("CheckBox6")->click();
    Option<QCheckBox>("CheckBox10")->click();
    Option<QCheckBox>("CheckBox13")->click();
    Option<QLineEdit>("MaskEdit1")->setText(QStringLiteral("250"));
    Option<QLineEdit>("MaskEdit3")->setText(QStringLiteral("19"));
    Option<QCheckBox>("CheckBox16")->click();
    // Triggered here so that its effect is saved at closing and checked after the restart through
    // the database kinds.
    Action("SpeedButton4")->trigger();
    Option<QTabWidget>("PageControl1")->setCurrentIndex(OptionsWindow::kConsolePage);
    // Sets only the first three columns' widths: 40, 100 and 120 for columns 0 to 2.
    Console(options, QStringLiteral("GridColWidths 40 100 120"));
    Console(options, QStringLiteral("Top 30"));
    Console(options, QStringLiteral("Left 40"));
    Console(options, QStringLiteral("Width 870"));
    Console(options, QStringLiteral("Height 480"));
    Console(options, QStringLiteral("maximized 1"));
    // QTRY_ waits because the window manager applies the maximised state asynchronously.
    QTRY_VERIFY(main.isMaximized());
    QVERIFY(main.close());
    const std::string written = ReadFile(dir_->File("Phone.cfg"));
    // The normal bounds set before maximising are written, in the order Top, Left, Height, Width,
    // even though the window closes maximised.
    QVERIFY2(written.find("Top 30\r\nLeft 40\r\nHeight 480\r\nWidth 870\r\n") != std::string::npos,
             written.c_str());

    RestartProgram();
    MainWindow& again = program_->Form1();
    QTRY_VERIFY(again.isMaximized());
    QVERIFY(!Option<QCheckBox>("CheckBox5")->isChecked());
    QVERIFY(!Option<QCheckBox>("CheckBox3")->isChecked());
    QVERIFY(!again.Panel()->Edit(6)->isVisibleTo(again.Panel()));
    QVERIFY(!Option<QCheckBox>("CheckBox6")->isChecked());
    QVERIFY(!again.Grid()->showGrid());
    QVERIFY(Option<QCheckBox>("CheckBox16")->isChecked());
    // Against the defaults {0,0,0,0,1,1,0,0}, the CheckBox10 click sets column 2 and the
    // CheckBox13 click clears column 5.
    QCOMPARE(SortFlags(Work()), (std::vector<std::uint8_t>{0, 0, 1, 0, 1, 0, 0, 0}));
    QVERIFY(Option<QCheckBox>("CheckBox10")->isChecked() &&
            !Option<QCheckBox>("CheckBox13")->isChecked());
    QCOMPARE(Work().GetSettings().MaxOutItem, 250);
    QCOMPARE(Option<QLineEdit>("MaskEdit1")->text(), QStringLiteral("250"));
    QCOMPARE(Work().GridRowHeight(), 19);
    QCOMPARE(Option<QLineEdit>("MaskEdit3")->text(), QStringLiteral("19"));
    QCOMPARE(Work().GridColWidth(0), 40);
    QCOMPARE(Work().GridColWidth(2), 120);
    // Column 3 was not named by the console command, so it keeps a width the command did not set.
    QCOMPARE(Work().GridColWidth(3), 55);
    QVERIFY(!Work().DatabaseEnabled(DatabaseKind::kOrganizations));
    QVERIFY(Work().DatabaseEnabled(DatabaseKind::kPagers));

    again.showNormal();
    // Restoring brings back the bounds stored before maximising; WindowBounds lists them in the
    // written order: top 30, left 40, height 480, width 870.
    QTRY_COMPARE(Work().WindowGeometry(), (WindowBounds{30, 40, 480, 870}));
    // Closed again unchanged, it writes what it read.
    again.setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(again.isMaximized());
    QVERIFY(again.close());
    // Byte-identical output shows that reading and writing round-trip with no drift in any value.
    QCOMPARE(ReadFile(dir_->File("Phone.cfg")), written);
  }

  void consoleRunsALineOnEnterAndCompletesOnF1() {
    MainWindow& main = program_->Form1();
    OptionsWindow& options = program_->FOptions();
    options.ShowOptionsPage(OptionsWindow::kConsolePage);
    QLineEdit* line = Option<QLineEdit>("MaskEdit2");

    Console(options, QStringLiteral("Gr"), Qt::Key_F1);
    // F1 completes the typed prefix to a command name and adds a space ready for the argument.
    QCOMPARE(line->text(), QStringLiteral("GridColWidths "));
    line->clear();
    Console(options, QStringLiteral("string"), Qt::Key_F1);
    QCOMPARE(line->text(), QStringLiteral("string "));
    line->clear();
    QTest::keyClick(line, Qt::Key_F1);
    // With nothing typed, F1 leaves the line empty.
    QCOMPARE(line->text(), QString());

    const std::size_t log_lines = messenger_->log.size();
    // Surrounding and repeated spaces are tolerated; a command that succeeds clears the line and
    // adds nothing to the log.
    Console(options, QStringLiteral("  Top   100  "));
    QCOMPARE(main.y(), 100);
    QCOMPARE(line->text(), QString());
    QCOMPARE(messenger_->log.size(), log_lines);
    Console(options, QStringLiteral("Wi"), Qt::Key_F1);
    QTest::keyClicks(line, QStringLiteral("955"));
    // The keypad Enter runs the line just as Return does.
    QTest::keyClick(line, Qt::Key_Enter);
    QCOMPARE(main.width(), 955);

    Console(options, QStringLiteral("top 100"));
    // Commands are matched by their exact spelling: "Top" moves the window while "top" is logged
    // as unknown, and even a failed command clears the line.
    QCOMPARE(messenger_->log.back(), std::string("Неизвестная команда: top"));
    QCOMPARE(line->text(), QString());

    // Text Windows-1251 cannot hold is not run; the line stays for the user to mend.
    Console(options, QStringLiteral("Width 3☃"));
    QCOMPARE(main.width(), 955);
    QCOMPARE(line->text(), QStringLiteral("Width 3☃"));
    // The log names the character that could not be encoded, set in «» quotes.
    QVERIFY(messenger_->log.back().find("«☃»") != std::string::npos);

    // An empty line is not run.
    line->clear();
    const std::size_t before_empty = messenger_->log.size();
    QTest::keyClick(line, Qt::Key_Return);
    // Pressing Return on an empty line adds no log entry.
    QCOMPARE(messenger_->log.size(), before_empty);
  }

  void theLogShowsStartUpAndUnknownCommands() {
    // Without a scripted messenger the program's own one writes the log into Memo1.
    StopProgram();
    dir_->Write("Phone.cfg", "Bogus 1\r\n");
    // A Program built directly uses its own messenger in place of the fixture's recording one.
    Program program(dir_->path());
    const QString log = test::Find<QPlainTextEdit>(program.FOptions(), "Memo1")->toPlainText();
    QVERIFY(
        log.contains(QStringLiteral("Загрузка настроек из Phone.cfg\nНеизвестная команда: "
                                    "Bogus\nНастройки загружены")));
    QVERIFY(test::Find<QPlainTextEdit>(program.FOptions(), "Memo1")->isReadOnly());
    program.FOptions().ShowOptionsPage(OptionsWindow::kConsolePage);
    Console(program.FOptions(), QStringLiteral("GridRowHeight 18"));
    // A successful console command leaves Memo1 unchanged, while its effect still reaches the
    // settings box.
    QCOMPARE(test::Find<QPlainTextEdit>(program.FOptions(), "Memo1")->toPlainText(), log);
    QCOMPARE(test::Find<QLineEdit>(program.FOptions(), "MaskEdit3")->text(), QStringLiteral("18"));
    // The window is hidden before the program is destroyed at the end of this scope.
    program.Form1().hide();
  }

  void extendedSearchReLaysThePanel() {
    SearchPanelWidget& panel = *program_->Form1().Panel();
    QCheckBox* box = Option<QCheckBox>("CheckBox3");
    const int narrow = panel.Edit(1)->width();
    QVERIFY(panel.Edit(6)->isVisibleTo(&panel));
    box->click();
    QVERIFY(!panel.Edit(6)->isVisibleTo(&panel));
    QVERIFY(!panel.ModeList(6)->isVisibleTo(&panel));
    // QTRY_ waits because the panel is re-laid after the change; with column 6 hidden, the
    // remaining edits grow.
    QTRY_VERIFY(panel.Edit(1)->width() > narrow);
    box->click();
    QVERIFY(panel.Edit(6)->isVisibleTo(&panel));
    // Ticking the box again restores the exact earlier width, so the lay-out depends only on the
    // box's state.
    QTRY_COMPARE(panel.Edit(1)->width(), narrow);
  }

  void maxOutItemTakesANumberAndKeepsItOtherwise() {
    QLineEdit* box = Option<QLineEdit>("MaskEdit1");
    const Settings& settings = Work().GetSettings();
    box->clear();
    // Clearing the box is not a number, so the value in force (1001 here) stays.
    QCOMPARE(settings.MaxOutItem, 1001);
    QTest::keyClicks(box, QStringLiteral("50"));
    QCOMPARE(settings.MaxOutItem, 50);
    QTest::keyClicks(box, QStringLiteral("x"));
    // "50x" is not a number, so 50 stays.
    QCOMPARE(settings.MaxOutItem, 50);
    box->setText(QStringLiteral("$10"));
    // A leading "$" reads the digits as hexadecimal: "$10" is 16.
    QCOMPARE(settings.MaxOutItem, 16);
    QCOMPARE(box->maxLength(), 7);
  }

  void rowHeightGoesThroughTheInterpreter() {
    MainWindow& main = program_->Form1();
    QLineEdit* box = Option<QLineEdit>("MaskEdit3");
    box->setText(QStringLiteral("24"));
    QCOMPARE(Work().GridRowHeight(), 24);
    // The new height reaches the grid's rows as well as the workspace.
    QCOMPARE(main.Grid()->rowHeight(1), 24);
    // Not a number, or nothing: the height in force comes back into the box.
    box->setText(QStringLiteral("2x"));
    QCOMPARE(Work().GridRowHeight(), 24);
    QCOMPARE(box->text(), QStringLiteral("24"));
    box->clear();
    QCOMPARE(box->text(), QStringLiteral("24"));
    box->setText(QStringLiteral("Ж"));
    // "2x", an empty box and a non-digit are all rejected, and the box is rewritten with the
    // height still in force, 24.
    QCOMPARE(box->text(), QStringLiteral("24"));
  }

  void gridLinesAndScreenCentre() {
    MainWindow& main = program_->Form1();
    Option<QCheckBox>("CheckBox6")->click();
    QVERIFY(!main.Grid()->showGrid());
    Option<QCheckBox>("CheckBox6")->click();
    QVERIFY(main.Grid()->showGrid());
    // On a window already on screen the centring waits for the next start.
    const QPoint at = main.pos();
    Option<QCheckBox>("CheckBox5")->click();
    QVERIFY(!Work().GetSettings().ScreenCenter);
    Option<QCheckBox>("CheckBox5")->click();
    QVERIFY(Work().GetSettings().ScreenCenter);
    // Unticking and reticking screen centre changes only the setting; the window that is already
    // shown keeps its position.
    QCOMPARE(main.pos(), at);
  }

  void sortBoxesSetTheirColumn_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("column");
    // Column 0 has no box of its own; each row maps a box to the grid column whose sort flag it
    // controls.
    QTest::newRow("Ф.И.О.") << "CheckBox2" << 1;
    QTest::newRow("Улица") << "CheckBox10" << 2;
    QTest::newRow("Дом") << "CheckBox11" << 3;
    QTest::newRow("Квартира") << "CheckBox12" << 4;
    QTest::newRow("Телефон") << "CheckBox13" << 5;
    QTest::newRow("День Рождения") << "CheckBox14" << 6;
    QTest::newRow("Примечание") << "CheckBox15" << 7;
  }
  void sortBoxesSetTheirColumn() {
    QFETCH(QString, box);
    QFETCH(int, column);
    auto* check = Option<QCheckBox>(box.toLatin1().constData());
    std::vector<std::uint8_t> flags = SortFlags(Work());
    // The box starts in step with its column's flag.
    QCOMPARE(flags[column], std::uint8_t(check->isChecked()));
    check->click();
    flags[column] ^= 1;
    // Only the clicked column's flag flips; comparing the whole vector shows that no other column
    // changes.
    QCOMPARE(SortFlags(Work()), flags);
  }

  void menuItemsShowTheirPage_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("page");
    QTest::newRow("Настройки") << "N43" << QKeySequence(Qt::CTRL | Qt::Key_O)
                               << int(OptionsWindow::kSettingsPage);
    QTest::newRow("Справка") << "N44" << QKeySequence(Qt::CTRL | Qt::Key_H)
                             << int(OptionsWindow::kHelpPage);
    QTest::newRow("О программе") << "N45" << QKeySequence() << int(OptionsWindow::kAboutPage);
  }
  void menuItemsShowTheirPage() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, page);
    OptionsWindow& options = program_->FOptions();
    // The console page is made current first, so that showing the item's page is a visible change.
    Option<QTabWidget>("PageControl1")->setCurrentIndex(OptionsWindow::kConsolePage);
    QVERIFY(!options.isVisible());
    QAction* action = Action(item.toLatin1().constData());
    QCOMPARE(action->shortcut(), shortcut);
    action->trigger();
    QVERIFY(options.isVisible());
    QCOMPARE(Option<QTabWidget>("PageControl1")->currentIndex(), page);
    // Shown again while open: the page changes, the window stays.
    Option<QTabWidget>("PageControl1")->setCurrentIndex(OptionsWindow::kConsolePage);
    action->trigger();
    // Triggering again while the window is open switches the page back from the console, with no
    // second window.
    QCOMPARE(Option<QTabWidget>("PageControl1")->currentIndex(), page);
    // Button1 hides the options window.
    Option<QPushButton>("Button1")->click();
    QVERIFY(!options.isVisible());
  }

  // The user is never kept in a program whose settings cannot be written.
  void closingWhenPhoneCfgCannotBeWritten() {
    const std::string old = "maxoutitem 5\r\n";
    dir_->Write("Phone.cfg", old);
    RestartProgram();
    MainWindow& main = program_->Form1();
    Work().SetMaxOutItem(9);
    SetFileFaultInjector(
        [](FileOp op, const std::string&) { return op == FileOp::kRename ? EROFS : 0; });
    // Closing still succeeds even though the settings were not saved.
    QVERIFY(main.close());
    QVERIFY(!main.isVisible());
    QCOMPARE(messenger_->messages.size(), std::size_t(1));
    QCOMPARE(messenger_->messages[0].caption, std::string("Ошибка"));
    QVERIFY(messenger_->messages[0].text.starts_with("Настройки не сохранены"));
    // The message carries the system's text for the error that stopped the rename.
    QVERIFY(messenger_->messages[0].text.find(SystemErrorText(EROFS)) != std::string::npos);
    QCOMPARE(ReadFile(dir_->File("Phone.cfg")), old);
    // The entry count pins the folder's contents, so a file left behind by the failed write would
    // show up here.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir_->path()),
                           std::filesystem::directory_iterator()),
             std::ptrdiff_t(7 + 1));
  }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
