// The main window through its controls: start-up, searches from the panel, the toggles, the grid
// commands it offers and the windows it opens. Offscreen, on a small sample city.

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "app/program.h"
#include "program_fixture.h"
#include "search/search_engine.h"
#include "support/recording_messenger.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "ui/add_record_dialog.h"
#include "ui/goto_row_dialog.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/result_grid.h"
#include "ui/search_panel_widget.h"
#include "ui/splash_window.h"
#include "ui/statistics_window.h"
#include "ui/status_bar.h"

using namespace abonix;
using abonix::test::GridRowsOf;
using abonix::test::WriteSmallCity;

namespace {

// What the core finds for the same panel, without a window.
std::vector<std::vector<std::string>> CoreRows(ProgramData& data, const SearchPanel& panel,
                                               int max_rows = 1001) {
  test::RecordingSink sink;
  test::RecordingMessenger messenger;
  SearchEngine engine(data.PhoneData, data.StreetTable, data.Buffer, sink, messenger);
  engine.MaxOutItem = max_rows;
  engine.Search(panel, data.ProgramFolder);
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r <= engine.FoundCount; ++r) {
    std::vector<std::string> row;
    for (const Text255& cell : sink.rows_by_number.at(r)) row.push_back(Cp1251ToUtf8(cell.view()));
    rows.push_back(row);
  }
  return rows;
}

Text255 T(const char* utf8) {
  return Text255(Utf8ToCp1251(utf8).bytes);
}

// Types text into a box as a paste would: through its validator (QTest types Latin keys only).
void Type(QLineEdit* box, const QString& text) {
  box->insert(text);
}

// Types text key by key, as a person does (QTest's own typing knows Latin keys only).
void TypeKeys(QWidget* box, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), {});
}

}  // namespace

// A city whose whole search takes long enough to be interrupted: every record matches an empty
// panel and no cap stops it.
struct BigCity {
  BigCity() {
    WriteSmallCity(dir.path(), 400000);
    program = std::make_unique<Program>(dir.path(), &messenger);
    program->Work().SetMaxOutItem(10000000);
  }
  test::TempDir dir;
  test::RecordingMessenger messenger;
  std::unique_ptr<Program> program;
};

class MainWindowTest : public QObject, private test::ProgramFixture {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    MakeFolder();
    StartProgram();
  }
  void cleanup() { CleanUp(); }

  void startsUpOnTheFolder() {
    QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Абоникс"));
    QVERIFY(window_->isEnabled());
    const std::vector<std::string>& log = messenger_->log;
    QVERIFY(log.size() >= 6);
    QCOMPARE(log[0], "Рабочая папка - " + dir_->path());
    QCOMPARE(log[1], std::string("Подключено 6 баз данных"));
    QCOMPARE(log[2], std::string("Из файла Street загружено 300 улиц"));
    QCOMPARE(log[3], std::string("Преобразовано из DOS в Windows 300 улиц"));
    QCOMPARE(log[4], std::string("Загрузка настроек из Phone.cfg"));
    QCOMPARE(log[5], std::string("Настройки загружены"));
    // Two notebooks: two copy targets shown, the rest hidden with their numbers.
    QVERIFY(Action("NF1")->isVisible());
    QVERIFY(Action("NF2")->isVisible());
    QVERIFY(!Action("NF3")->isVisible());
    QCOMPARE(Action("NF3")->text(), QStringLiteral("3"));
    QVERIFY(Action("NF2")->text().endsWith(QStringLiteral("(Work.Phn)*")));
    QCOMPARE(Action("N5")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    QCOMPARE(Action("N7")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    QTRY_COMPARE(QApplication::focusWidget(), window_->Panel()->Edit(1));
  }

  void splashHoldsTwoSecondsThenGoes() {
    QElapsedTimer since_start;
    since_start.start();
    test::TempDir empty;
    test::RecordingMessenger messenger;
    Program program(empty.path(), &messenger);
    QVERIFY(program.Form2().isVisible());
    QVERIFY(program.Form1().isVisible());
    QVERIFY(program.Form1().isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!program.Form2().isVisible(), 5000);
    QVERIFY(since_start.elapsed() >= Program::kSplashMilliseconds);
    // An empty folder is no error about Street (the grid says it holds no database yet); loading
    // goes on.
    QCOMPARE(messenger.messages.size(), std::size_t(0));
    QCOMPARE(messenger.log[1], std::string("Подключено 0 баз данных"));
    QCOMPARE(messenger.log[2], std::string("Из файла Street загружено 0 улиц"));
  }

  // A window the user opens while the splash is still up stays open, with the keyboard, when the
  // splash goes: from the Edit menu's add command, and the options window from its menu item.
  void theSplashGoingLeavesTheWindowsTheUserOpened() {
    for (const char* command : {"N8", "N43"}) {
      test::TempDir folder;
      WriteSmallCity(folder.path());
      test::RecordingMessenger messenger;
      Program program(folder.path(), &messenger);
      QVERIFY(program.Form2().isVisible());
      test::Find<QAction>(program.Form1(), command)->trigger();
      QWidget* opened = std::string(command) == "N8" ? static_cast<QWidget*>(&program.Form7())
                                                     : &program.FOptions();
      QVERIFY2(opened->isVisible(), command);
      QTRY_VERIFY_WITH_TIMEOUT(!program.Form2().isVisible(), 5000);
      QCoreApplication::processEvents();
      QVERIFY2(opened->isVisible(), command);
      QVERIFY2(QApplication::activeWindow() == opened, command);
    }
  }

  void anUnreadableStreetFileIsReportedAndStartUpGoesOn() {
    test::TempDir folder;
    WriteSmallCity(folder.path());
    std::filesystem::remove(folder.File("Street"));
    // Not even root can read this file.
    std::filesystem::create_symlink("/proc/self/mem", folder.File("Street"));
    test::RecordingMessenger messenger;
    Program program(folder.path(), &messenger);
    QCOMPARE(messenger.messages.size(), std::size_t(1));
    QCOMPARE(messenger.messages[0].caption, std::string("Ошибка"));
    // The catalogue was loaded before the failure and stays; the later steps were skipped.
    QCOMPARE(program.Data().PhoneData.Count(), 6);
    QCOMPARE(messenger.log.size(), std::size_t(2));
    QVERIFY(program.Form1().isVisible());
    QVERIFY(program.Form1().isEnabled());
  }

  void elevenAndTwelveNotebooksGetNoMenuItem() {
    test::TempDir folder;
    for (int i = 1; i <= 12; ++i) {
      THeader header{};
      WriteHeader(header, folder.File("Book" + std::to_string(100 + i) + ".Phn"), T("Книжка"),
                  kFormatNotebook, Text255(), Text255());
    }
    folder.Write("Street", "");
    test::RecordingMessenger messenger;
    Program program(folder.path(), &messenger);
    for (int i = 1; i <= 10; ++i)
      QVERIFY(
          test::Find<QAction>(program.Form1(), ("NF" + std::to_string(i)).c_str())->isVisible());
    const QString last = test::Find<QAction>(program.Form1(), "NF10")->text();
    QVERIFY(!last.contains(QStringLiteral("Book111")) && !last.contains(QStringLiteral("Book112")));
  }

  void searchesFromThePanel_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("house");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("city");
    QTest::addColumn<int>("street_mode");
    QTest::addColumn<int>("house_mode");
    QTest::newRow("surname") << "Ив"
                             << ""
                             << ""
                             << ""
                             << "" << 6 << 0 << 0;
    QTest::newRow("street and house") << ""
                                      << "в"
                                      << "1"
                                      << ""
                                      << "" << 6 << 1 << 1;
    QTest::newRow("telephone") << ""
                               << ""
                               << ""
                               << "2-1"
                               << "" << 6 << 0 << 0;
    QTest::newRow("key word") << ""
                              << ""
                              << ""
                              << ""
                              << "ма" << 6 << 0 << 0;
    QTest::newRow("city filter") << "А"
                                 << ""
                                 << ""
                                 << ""
                                 << "" << 0 << 0 << 0;
  }
  void searchesFromThePanel() {
    QFETCH(QString, surname);
    QFETCH(QString, street);
    QFETCH(QString, house);
    QFETCH(QString, phone);
    QFETCH(QString, keyword);
    QFETCH(int, city);
    QFETCH(int, street_mode);
    QFETCH(int, house_mode);
    SearchPanelWidget& panel = *window_->Panel();
    panel.ModeList(2)->setCurrentIndex(street_mode);
    panel.ModeList(3)->setCurrentIndex(house_mode);
    Type(panel.Edit(1), surname);
    Type(panel.Edit(2), street);
    Type(panel.Edit(3), house);
    Type(panel.Edit(5), phone);
    Type(panel.MaskEdit(3), keyword);
    panel.findChild<QComboBox*>(QStringLiteral("ComboBox8"))->setCurrentIndex(city);
    panel.ComboBox8Change();
    const SearchPanel read = panel.Read();

    QTest::keyClick(panel.Edit(1), Qt::Key_Return);
    QTRY_VERIFY(!Work().SearchRunning());

    const auto expected = CoreRows(program_->Data(), read);
    QVERIFY2(!expected.empty(), "the sample city should hold matches");
    QCOMPARE(Work().Engine().FoundCount, static_cast<int>(expected.size()));
    QCOMPARE(GridRowsOf(*window_), expected);
    QCOMPARE(window_->Status()->PanelText(0), QStringLiteral(" Поиск завершен"));
    QCOMPARE(window_->Status()->PanelText(1), QStringLiteral(" Найдено %1").arg(expected.size()));
    QVERIFY(!window_->Status()->ProgressBar1()->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window_->Grid()));
  }

  // Every city of the sample city is one of the list, so that the user can pick it there.
  void theSampleCitysCodesAreInTheCityList() {
    auto* codes = window_->Panel()->findChild<QComboBox*>(QStringLiteral("FBoxPhoneCode"));
    for (const TDatabase& db : program_->Data().PhoneData.Databases) {
      const QString code = QString::fromStdString(db.CityCode.str());
      QVERIFY2(codes->findText(code) >= 0, qPrintable(code));
    }
  }

  void cityCodeBoxAndCityListKeepInStep() {
    SearchPanelWidget& panel = *window_->Panel();
    auto* codes = panel.findChild<QComboBox*>(QStringLiteral("FBoxPhoneCode"));
    auto* names = panel.findChild<QComboBox*>(QStringLiteral("ComboBox8"));
    QCOMPARE(codes->currentText(), QStringLiteral("(8312)"));
    QCOMPARE(names->currentText(), QStringLiteral("Н. Новгород"));
    names->setCurrentIndex(3);
    panel.ComboBox8Change();
    QCOMPARE(codes->currentText(), QStringLiteral("(23)"));
    codes->setEditText(QStringLiteral("(999)"));
    QCOMPARE(names->currentIndex(), -1);
    codes->setEditText(QString());
    QCOMPARE(names->currentText(), QStringLiteral("все"));
  }

  void textTheCodePageCannotHoldIsRefused() {
    QLineEdit* surname = window_->Panel()->Edit(1);
    Type(surname, QStringLiteral("Иван"));
    Type(surname, QStringLiteral("ovΩ"));  // a Greek letter has no Windows-1251 byte
    QCOMPARE(surname->text(), QStringLiteral("Иван"));
    Type(window_->Panel()->MaskEdit(3), QStringLiteral("€"));  // the euro sign has one
    QCOMPARE(window_->Panel()->MaskEdit(3)->text(), QStringLiteral("€"));
  }

  void textsSwitchTheirModes() {
    SearchPanelWidget& panel = *window_->Panel();
    Type(panel.Edit(1), QStringLiteral("ив?н"));
    Type(panel.Edit(4), QStringLiteral("10:50"));
    QVERIFY(Search());
    QCOMPARE(panel.ModeList(1)->currentIndex(), 3);
    QCOMPARE(panel.ModeList(4)->currentIndex(), 3);
    QCOMPARE(panel.ModeList(6)->currentIndex(), 1);
  }

  void capStopsTheSearch() {
    Work().SetMaxOutItem(5);
    QVERIFY(Search());  // an empty panel matches everything
    QCOMPARE(Work().Engine().FoundCount, 5);
    QCOMPARE(static_cast<int>(GridRowsOf(*window_).size()), 5);
    QCOMPARE(messenger_->messages.back().text, std::string("Поиск прерван."));
    QCOMPARE(window_->Status()->PanelText(0), QStringLiteral(" Поиск прерван"));
  }

  void notFoundKeepsTheRows() {
    Work().SetMaxOutItem(7);
    QVERIFY(Search());
    const auto before = GridRowsOf(*window_);
    Type(window_->Panel()->Edit(1), QStringLiteral("ЩЩЩЩЩЩ"));
    QVERIFY(Search());
    QCOMPARE(messenger_->messages.back().text, std::string("Абонент не найден."));
    QCOMPARE(messenger_->messages.back().caption, std::string("Внимание"));
    QCOMPARE(GridRowsOf(*window_), before);
    QCOMPARE(window_->Status()->PanelText(1), QStringLiteral(" Найдено 0"));
  }

  // A surname typed in the other layout finds nothing; after the message the status bar offers
  // what was meant, and Ctrl+Enter shows its rows, the offer's line kept and the panel as typed.
  void theStatusBarOffersWhatWasMeant() {
    SearchPanelWidget& panel = *window_->Panel();
    Type(panel.Edit(1), QStringLiteral("Bdfyjd"));
    SearchPanel meant = panel.Read();
    meant.Edit[kFieldSurname] = Utf8ToCp1251("Иванов").bytes;
    const auto expected = CoreRows(program_->Data(), meant);
    QVERIFY2(!expected.empty(), "the sample city should hold Иванов");

    QTest::keyClick(panel.Edit(1), Qt::Key_Return);
    QTRY_VERIFY(!Work().SearchRunning());
    QCOMPARE(messenger_->messages.back().text, std::string("Абонент не найден."));
    const QString offer =
        QStringLiteral("Возможно, «Иванов» (другая раскладка): %1").arg(expected.size());
    QCOMPARE(window_->Status()->PanelText(2),
             offer + QStringLiteral(" — Ctrl+Enter, чтобы показать"));

    QTest::keyClick(panel.Edit(1), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(GridRowsOf(*window_), expected);
    QTRY_VERIFY(!Work().SearchRunning());
    QCOMPARE(window_->Status()->PanelText(2), offer);
    QCOMPARE(panel.Edit(1)->text(), QStringLiteral("Bdfyjd"));
  }

  void escapeInterruptsALongSearch() {
    BigCity big;
    MainWindow& window = big.program->Form1();
    Program& program = *big.program;
    test::Find<QAction>(window, "Button1")->trigger();
    // The search runs on while the window takes keys; Esc stops it after the record in hand.
    QVERIFY(program.Work().SearchRunning());
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(!program.Work().SearchRunning());

    const int found = program.Work().Engine().FoundCount;
    QVERIFY(found > 0);
    // The whole search finds more; its first rows are the ones shown. (One row more than was
    // found is enough to tell, and far quicker than all of them.)
    const auto all = CoreRows(program.Data(), SearchPanel{}, found + 1);
    QCOMPARE(static_cast<int>(all.size()), found + 1);
    QCOMPARE(window.Status()->PanelText(0), QStringLiteral(" Поиск прерван"));
    const auto rows = GridRowsOf(window);
    QCOMPARE(static_cast<int>(rows.size()), found);
    QVERIFY(std::equal(rows.begin(), rows.end(), all.begin()));
    QVERIFY(!program.Work().SearchRunning());
  }

  // While a search runs the panel takes typing, and its Enter starts a newer search in place of
  // the running one, of which nothing more is shown.
  void enterInThePanelReplacesARunningSearch() {
    BigCity big;
    MainWindow& window = big.program->Form1();
    Workspace& work = big.program->Work();
    test::Find<QAction>(window, "Button1")->trigger();
    QVERIFY(work.SearchRunning());
    QLineEdit* surname = window.Panel()->Edit(1);
    QTest::keyClicks(surname, QStringLiteral("999"));
    QCOMPARE(surname->text(), QStringLiteral("999"));
    QTest::keyClick(surname, Qt::Key_Return);
    QTRY_VERIFY(!work.SearchRunning());
    QCOMPARE(work.Engine().FoundCount, 0);
    QCOMPARE(big.messenger.messages.size(), std::size_t{1});
    QCOMPARE(big.messenger.messages[0].text, std::string("Абонент не найден."));
    QCOMPARE(window.Status()->PanelText(0), QStringLiteral(" Поиск завершен"));
    QCOMPARE(window.Status()->PanelText(1), QStringLiteral(" Найдено 0"));
  }

  // "Поиск при вводе" is one choice, in the menu and in the options window, kept in the
  // program's own settings file and never in Phone.cfg.
  void searchAsYouTypeIsOneChoiceInTheMenuAndTheOptions() {
    QAction* item = Action("SearchAsYouTypeItem");
    auto* box = Option<QCheckBox>("SearchAsYouType");
    QVERIFY(!item->isChecked());
    QVERIFY(!box->isChecked());
    item->trigger();
    QVERIFY(Work().GetPreferences().SearchAsYouType);
    QVERIFY(box->isChecked());
    box->click();
    QVERIFY(!Work().GetPreferences().SearchAsYouType);
    QVERIFY(!item->isChecked());
    box->click();
    QVERIFY(window_->close());  // writes Phone.cfg
    RestartProgram();
    QVERIFY(Work().GetPreferences().SearchAsYouType);
    QVERIFY(Action("SearchAsYouTypeItem")->isChecked());
    QVERIFY(Option<QCheckBox>("SearchAsYouType")->isChecked());
    const std::string cfg = test::TempDir::Read(dir_->File("Phone.cfg"));
    QVERIFY(!cfg.empty());
    QVERIFY(cfg.find("SearchAsYouType") == std::string::npos);
  }

  // With "Поиск при вводе" a pause in typing searches; what it cannot show goes to the status
  // bar, and the keys stay in the box. Without it, typing never searches.
  void typingSearchesWhenTheBoxesRest() {
    QLineEdit* surname = window_->Panel()->Edit(1);
    surname->setFocus();
    TypeKeys(surname, QStringLiteral("В"));
    QTest::qWait(400);
    QVERIFY(!Work().SearchRunning());
    QCOMPARE(Work().Rows().RowCount(), kClearedGridRows);

    Preferences on = Work().GetPreferences();
    on.SearchAsYouType = true;
    Work().SetPreferences(on);
    TypeKeys(surname, QStringLiteral("о"));
    QTRY_COMPARE(window_->Status()->PanelText(0), QStringLiteral(" Поиск завершен"));
    QVERIFY(!Work().SearchRunning());
    QCOMPARE(GridRowsOf(*window_), CoreRows(program_->Data(), window_->Panel()->Read()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surname));

    const auto before = GridRowsOf(*window_);
    TypeKeys(surname, QStringLiteral("ЩЩ"));
    QTRY_COMPARE(window_->Status()->PanelText(0), QStringLiteral(" Абонент не найден."));
    QVERIFY(messenger_->messages.empty());
    QCOMPARE(GridRowsOf(*window_), before);

    Work().SetMaxOutItem(2);
    surname->clear();
    TypeKeys(surname, QStringLiteral("В"));
    QTRY_COMPARE(window_->Status()->PanelText(0), QStringLiteral(" Поиск прерван."));
    QVERIFY(messenger_->messages.empty());
    QCOMPARE(static_cast<int>(GridRowsOf(*window_).size()), 2);

    // Enter does not wait for the pause.
    TypeKeys(surname, QStringLiteral("о"));
    QTest::keyClick(surname, Qt::Key_Return);
    QVERIFY(Work().SearchRunning());
    QTRY_VERIFY(!Work().SearchRunning());
    QCOMPARE(messenger_->messages.size(), std::size_t{1});
    QCOMPARE(messenger_->messages[0].text, std::string("Поиск прерван."));
    QTest::qWait(300);
    QCOMPARE(messenger_->messages.size(), std::size_t{1});  // and no typed search after it
  }

  void ioErrorEndsTheSearchCleanly() {
    // The notebooks come first in the catalogue and give rows; then the apartments are gone.
    std::filesystem::remove(dir_->File("Flats.Phn"));
    QVERIFY(Search());
    QCOMPARE(messenger_->messages.back().caption, std::string("Ошибка"));
    QVERIFY(messenger_->messages.back().kind == MessageKind::kError);
    QVERIFY(!window_->Status()->ProgressBar1()->isVisible());
    QCOMPARE(window_->Status()->PanelText(0), QStringLiteral(" Поиск прерван"));
    QVERIFY(Work().Engine().FoundCount > 0);
    QCOMPARE(Work().Rows().RowCount(), Work().Engine().FoundCount + 1);
  }

  void togglesFlipTheirFormats() {
    QAction* button = Action("SpeedButton1");
    QAction* item = Action("N17");
    const QImage picture = button->icon().pixmap(32).toImage();
    TPhoneData& data = program_->Data().PhoneData;

    QTest::keyClick(window_, Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(data.FormatEnabled[kFormatNotebook], 0);
    QCOMPARE(data.FormatEnabled[kFormatNotebookPacked], 0);
    QVERIFY(!item->isChecked());
    QCOMPARE(button->toolTip(), QStringLiteral("Подключить записную книжку"));
    QVERIFY(button->icon().pixmap(32).toImage() != picture);

    QTest::keyClick(window_, Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(data.FormatEnabled[kFormatNotebook], 1);
    QCOMPARE(data.FormatEnabled[kFormatNotebookPacked], 1);
    QVERIFY(item->isChecked());
    QCOMPARE(button->toolTip(), QStringLiteral("Отключить записную книжку"));
    QCOMPARE(button->icon().pixmap(32).toImage(), picture);

    // The other three are independent of it and of each other.
    for (const char* toggle : {"SpeedButton3", "SpeedButton2", "SpeedButton4"})
      Action(toggle)->trigger();
    QCOMPARE(data.FormatEnabled[kFormatApartments], 0);
    QCOMPARE(data.FormatEnabled[kFormatApartmentsWin], 0);
    QCOMPARE(data.FormatEnabled[kFormatPagers], 0);
    QCOMPARE(data.FormatEnabled[kFormatOrganizations], 0);
    QCOMPARE(data.FormatEnabled[kFormatNotebook], 1);
    QCOMPARE(Action("SpeedButton4")->toolTip(), QStringLiteral("Подключить организации"));
  }

  void gridCommandsFromTheMenus() {
    Work().SetMaxOutItem(20);
    QVERIFY(Search());
    Action("N21")->trigger();  // sort by surname
    const auto rows = GridRowsOf(*window_);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      QCOMPARE(rows[i][0], std::to_string(i + 1));  // numbers stay in place
      QVERIFY(Utf8ToCp1251(rows[i - 1][1]).bytes <= Utf8ToCp1251(rows[i][1]).bytes);
    }
    Action("N13")->trigger();  // select all, then copy
    Action("N10")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.count(QStringLiteral("\r\n")), 20);
    QVERIFY(copied.startsWith(QString::fromStdString(rows[0][1]) + QLatin1Char('\t')));

    Action("N12")->trigger();  // vertical block: both check marks follow
    QVERIFY(Action("N12")->isChecked());
    QVERIFY(Action("N53")->isChecked());
    Action("N12")->trigger();
    QVERIFY(!Action("N12")->isChecked());
    QVERIFY(!Action("N53")->isChecked());

    Action("N29")->trigger();  // clear the grid: 29 empty rows
    QCOMPARE(Work().Rows().RowCount(), 30);
    QVERIFY(Work().Rows().Cell(1, 1).empty());
  }

  void goToRowKeepsTheMainWindowDisabledWhileOpen() {
    Work().SetMaxOutItem(200);
    QVERIFY(Search());
    Action("N36")->trigger();
    GoToRowDialog& dialog = program_->FGoToStr();
    QVERIFY(dialog.isVisible());
    QVERIFY(!window_->isEnabled());
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit->setText(QStringLiteral("201"));
    dialog.Button1Click();
    QCOMPARE(messenger_->messages.back().text, std::string("Введите число от 1 до 200"));
    QVERIFY(dialog.isVisible());
    edit->setText(QStringLiteral("150"));
    dialog.Button1Click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(window_->isEnabled());
    QCOMPARE(window_->Grid()->rowAt(0) + 1, 150);
  }

  void statisticsShowTheLastSearch() {
    QVERIFY(Search());
    Action("N7")->trigger();
    StatisticsWindow& stats = program_->Form5();
    QVERIFY(stats.isVisible());
    QVERIFY(!window_->isEnabled());
    auto* grid = stats.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    const TPhoneData& data = program_->Data().PhoneData;
    // The titles are the table's header: one row per database, then the totals.
    QCOMPARE(grid->rowCount(), data.Count() + 1);
    for (int k = 0; k < data.Count(); ++k) {
      QCOMPARE(grid->item(k, 0)->text().toStdString(), data.Databases[k].FileName);
      QCOMPARE(grid->item(k, 4)->text(), QString::number(data.Databases[k].RecordCount));
    }
    QTest::keyClick(&stats, Qt::Key_Escape);
    QVERIFY(!stats.isVisible());
    QVERIFY(window_->isEnabled());
  }

  void closingDuringASearchStopsIt() {
    BigCity big;
    MainWindow& window = big.program->Form1();
    test::Find<QAction>(window, "Button1")->trigger();
    QVERIFY(big.program->Work().SearchRunning());
    window.close();
    QVERIFY(big.program->Work().Engine().StopSearch);
    QVERIFY(!window.isVisible());
    QVERIFY(!big.program->Work().SearchRunning());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
