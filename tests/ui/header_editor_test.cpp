// The header editor through the main window: opening a database's header from the menu, saving
// it, saving it into another file, leaving, and what the catalogue and the next search make of it.
// Offscreen, on a small sample city; the file dialogs are answered as a user would.

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "app/program.h"
#include "catalogue/database_header.h"
#include "catalogue/phone_data.h"
#include "mkcity/city_generator.h"
#include "program_support.h"
#include "search/search_engine.h"
#include "support/database_files.h"
#include "support/file_faults.h"
#include "support/recording_messenger.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "ui/dialog_commands.h"
#include "ui/grid_model.h"
#include "ui/header_editor.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/search_panel_widget.h"
#include "ui/statistics_window.h"

using namespace abonix;

namespace {

// Turns a UTF-8 literal into the QString the widgets show, for comparisons against their texts.
QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Gives the Windows-1251 bytes that headers store, the form MakeHeaderBytes and the catalogue's
// fields are compared in.
std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8).bytes;
}

// Answers the next run of dialog as a user would: goes to the file's folder, types its name and
// presses the dialog's button; cancels when path is empty.
void AnswerNext(QFileDialog* dialog, const std::string& path) {
  // Must be called before the action that opens the dialog: the action blocks in the dialog's
  // modal loop, and this zero timer fires on that loop's first turn. With dialog as the timer's
  // context, the answer is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, dialog, [dialog, path] {
    if (path.empty()) {
      dialog->reject();
      return;
    }
    const std::filesystem::path chosen(path);
    dialog->setDirectory(QString::fromStdString(chosen.parent_path().string()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(QString::fromStdString(chosen.filename().string()));
    static_cast<QDialog*>(dialog)->accept();    // what the dialog's own button does
    // Without this reject, a refused name would leave the modal loop running and the test would
    // hang.
    if (dialog->isVisible()) dialog->reject();  // refused: the test sees nothing chosen
  });
}

// What the core finds in folder for panel, on a catalogue read afresh from the files.
std::vector<std::vector<std::string>> RowsFromTheFiles(const std::string& folder,
                                                       const SearchPanel& panel) {
  // Builds the program's data from scratch in the same steps as loading: formats, then the
  // catalogue, then the streets converted from DOS to Windows text. The search then runs straight
  // into a recording sink. A messenger of its own keeps these messages out of the test's.
  ProgramData data;
  data.ProgramFolder = folder;
  test::RecordingMessenger messenger;
  data.PhoneData.InitFormats();
  data.PhoneData.LoadCatalogue(folder, messenger);
  data.StreetTable.LoadStreetsFromFolder(folder, messenger);
  data.StreetTable.StreetsDosToWin();
  test::RecordingSink sink;
  SearchEngine engine(data.PhoneData, data.StreetTable, data.Buffer, sink, messenger);
  engine.Search(panel, folder);
  std::vector<std::vector<std::string>> rows;
  // Found rows are numbered from 1 to FoundCount; at() throws if the sink lacks any of them. Cells
  // are turned into UTF-8 so the result compares with GridRowsOf.
  for (int r = 1; r <= engine.FoundCount; ++r) {
    std::vector<std::string> row;
    for (const Text255& cell : sink.rows_by_number.at(r)) row.push_back(Cp1251ToUtf8(cell.view()));
    rows.push_back(row);
  }
  return rows;
}

// First database whose file name matches exactly (case counts), or nullptr; the tests use it to
// ask whether a file is in the catalogue.
const TDatabase* Listed(const TPhoneData& data, const std::string& name) {
  for (const TDatabase& db : data.Databases)
    if (db.FileName == name) return &db;
  return nullptr;
}

}  // namespace

// Each case gets a freshly generated city in its own temporary folder and a new Program on it; the
// window, the editor and the open dialog are looked up once in init and belong to the program.
class HeaderEditorTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    city::CityOptions options;
    options.apartments = 400;
    // Pairs the DOS apartment file with a Windows-text one, which the format test relies on.
    options.win_copy = true;  // the Windows-text directory holds the same people
    options.organizations = 30;
    options.pagers = 30;
    options.notebook_records = 10;
    options.streets = 60;
    city::WriteCity(dir_->path(), options);
    messenger_ = std::make_unique<test::RecordingMessenger>();
    program_ = std::make_unique<Program>(dir_->path(), messenger_.get());
    window_ = &program_->Form1();
    editor_ = &program_->Form9();
    open_dialog_ = window_->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"));
    QVERIFY(open_dialog_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Startup messages are cleared so each case counts only the ones its own steps produce.
    messenger_->messages.clear();
  }
  void cleanup() {
    // Reset in reverse order of making: the program holds a pointer to the messenger and works on
    // the folder's files, so either going first would leave it pointing at freed memory or missing
    // files.
    program_.reset();
    messenger_.reset();
    dir_.reset();
  }
  // A search from the window, waited for until it has shown all it found.
  bool Search() const {
    Action("Button1")->trigger();
    // Waits up to 60 seconds; a timeout returns false, so callers' QVERIFY fails instead of
    // reading a half-filled grid.
    return QTest::qWaitFor([this] { return !program_->Work().SearchRunning(); }, 60000);
  }

  void opensTheChosenFileFromTheMenuOrTheToolButton_data() {
    QTest::addColumn<bool>("menu");
    QTest::newRow("menu") << true;
    QTest::newRow("tool button") << false;  // hidden until a setting shows it
  }
  void opensTheChosenFileFromTheMenuOrTheToolButton() {
    QFETCH(bool, menu);
    // Queued before the trigger, since the trigger does not return until the dialog's modal loop
    // ends.
    AnswerNext(open_dialog_, dir_->File("Flats.Phn"));
    if (menu) {
      auto* item = window_->findChild<QAction*>(QStringLiteral("N60"));
      QVERIFY(item && item->isEnabled());
      item->trigger();
    } else {
      Action("SpeedButton13")->trigger();
    }

    // The open dialog must start in the program folder; dir_->path() ends in a slash, hence the
    // appended one.
    QCOMPARE(open_dialog_->directory().absolutePath() + QLatin1Char('/'),
             QString::fromStdString(dir_->path()));
    QVERIFY(editor_->isVisible());
    // While the editor is open the main window is disabled; the other cases check it comes back
    // enabled on every way out.
    QVERIFY(!window_->isEnabled());
    QCOMPARE(editor_->windowTitle(), Text(" Заголовок файла - Flats.Phn"));
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), Text("Квартирные телефоны Нижнего Новгорода"));
    QCOMPARE(Find<QComboBox>("BoxFormat")->currentIndex(), 2);
    QCOMPARE(Find<QComboBox>("BoxFormat")->currentText(), Text("квартиры"));
    QCOMPARE(Find<QComboBox>("BoxPhoneCode")->currentText(), QStringLiteral("(8312)"));
    QCOMPARE(Find<QComboBox>("BoxCityTitle")->currentText(), Text("Нижний Новгород"));
    // The lists are the main window's.
    QCOMPARE(Find<QComboBox>("BoxPhoneCode")->count(), 7);
    QCOMPARE(Find<QComboBox>("BoxCityTitle")->itemText(6), Text("все"));
    QVERIFY(messenger_->messages.empty());
  }

  // The editor takes the keyboard when it opens, and keeps it: where no window manager hands the
  // activation over, the closing file dialog can give it back to the main window the editor
  // disabled, where Esc and Enter would be lost.
  void theEditorHasTheKeyboardAndTheDisabledMainWindowCannotTakeIt() {
    // Opens the header directly, without the file dialog.
    window_->Dialogs()->OpenHeader(dir_->File("Flats.Phn"));
    QVERIFY(editor_->isVisible());
    QTRY_VERIFY(editor_->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("Edit1"));
    // The disabled main window is asked to activate; the editor must win the activation back and
    // keep the focus in Edit1, or the Esc below would be lost.
    window_->activateWindow();
    QTest::qWait(50);  // the activation arrives
    QTRY_VERIFY(editor_->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("Edit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!editor_->isVisible());
    QVERIFY(window_->isEnabled());
  }

  // A file outside the program folder is captioned with its full path, one in a subfolder with the
  // path relative to the program folder.
  void captionShowsTheFolderOnlyOutsideTheProgramFolder() {
    test::TempDir elsewhere;
    const std::string outside = elsewhere.Write(
        "Другой.Phn", test::MakeHeaderBytes(1, Cp("Чужая книжка"), "(495)", Cp("Москва")));
    window_->Dialogs()->OpenHeader(outside);
    QVERIFY(editor_->isVisible());
    QCOMPARE(editor_->windowTitle(), Text(" Заголовок файла - ") + QString::fromStdString(outside));
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), Text("Чужая книжка"));
    // Closes without saving before the next opening.
    editor_->Button1Click();

    std::filesystem::create_directory(dir_->File("old"));
    const std::string inside = dir_->Write("old/Old.Phn", test::MakeHeaderBytes(5, "Old"));
    window_->Dialogs()->OpenHeader(inside);
    QCOMPARE(editor_->windowTitle(), Text(" Заголовок файла - old/Old.Phn"));
  }

  void openingMessagesLeaveTheEditorClosed() {
    // A 100-byte file is shorter than the 256-byte header, so reading it fails with one error and
    // the editor never opens.
    const std::string short_file = dir_->Write("Short.Phn", std::string(100, '\1'));
    AnswerNext(open_dialog_, short_file);
    Action("SpeedButton13")->trigger();
    QCOMPARE(messenger_->messages.size(), 1u);
    QCOMPARE(messenger_->messages[0].text, std::string("Не могу прочитать заголовок."));
    QCOMPARE(messenger_->messages[0].caption, std::string("Ошибка"));

    // A missing file adds a second message; the count shows the first one was not repeated.
    window_->Dialogs()->OpenHeader(dir_->File("Gone.Phn"));
    QCOMPARE(messenger_->messages.size(), 2u);
    QCOMPARE(messenger_->messages[1].text, std::string("Файл не найден."));

    // Cancelling the choice does nothing at all.
    AnswerNext(open_dialog_, "");
    Action("SpeedButton13")->trigger();
    QCOMPARE(messenger_->messages.size(), 2u);
    QVERIFY(!editor_->isVisible());
    QVERIFY(window_->isEnabled());
  }

  void savingWritesTheHeaderAndReloadsTheCatalogue() {
    const std::string path = dir_->File("Work.Phn");
    const std::string before = test::TempDir::Read(path);
    window_->Dialogs()->OpenHeader(path);
    // 49 Cyrillic capitals Ж, each stored as the single byte 0xC6 in Windows-1251, must all
    // survive the save.
    Find<QLineEdit>("Edit1")->setText(QString(49, QChar(0x0416)));  // Ж
    // In BoxFormat, index 1 is the notebook format, as the catalogue check below confirms.
    Find<QComboBox>("BoxFormat")->setCurrentIndex(1);
    Find<QComboBox>("BoxPhoneCode")->setEditText(QStringLiteral(" (247) "));
    Find<QComboBox>("BoxCityTitle")->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);

    QVERIFY(!editor_->isVisible());
    QVERIFY(window_->isEnabled());
    QVERIFY(messenger_->messages.empty());
    const std::string now = test::TempDir::Read(path);
    // 49 characters stay whole; the blanks around the code go.
    QCOMPARE(now.substr(0, 256),
             test::MakeHeaderBytes(1, std::string(49, '\xC6'), "(247)", Cp("Арзамас")));
    // Only the first 256 bytes, the header, change; the records after it stay byte for byte.
    QCOMPARE(now.substr(256), before.substr(256));
    // The catalogue is read again after saving, so the listed entry already shows the new format,
    // title and trimmed code.
    const TDatabase* listed = Listed(program_->Data().PhoneData, "Work.Phn");
    QVERIFY(listed);
    QCOMPARE(listed->Format, kFormatNotebook);
    QCOMPARE(listed->Title.str(), std::string(49, '\xC6'));
    QCOMPARE(listed->CityCode.str(), std::string("(247)"));
  }

  void enterSavesAndTheMenuSavesToo() {
    const std::string path = dir_->File("Pagers.Phn");
    window_->Dialogs()->OpenHeader(path);
    // Return in the title saves, and the blanks around the title are trimmed, so "  Enter  " is
    // stored as "Enter".
    Find<QLineEdit>("Edit1")->setText(QStringLiteral("  Enter  "));
    QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_Return);
    QVERIFY(!editor_->isVisible());
    QCOMPARE(HeaderTitle(ReadBack(path)).str(), std::string("Enter"));

    window_->Dialogs()->OpenHeader(path);
    Find<QLineEdit>("Edit1")->setText(QStringLiteral("Menu"));
    // The menu item N2 saves the same way as the Save button and Return.
    editor_->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    QVERIFY(!editor_->isVisible());
    QCOMPARE(HeaderTitle(ReadBack(path)).str(), std::string("Menu"));
    QVERIFY(window_->isEnabled());
  }

  void formatTwoToSixIsWhatTheNextSearchFollows() {
    SearchPanelWidget& panel = *window_->Panel();
    // Searches for people with "Ив" in panel field 1 so there are rows to compare before and after
    // the format change.
    panel.Edit(1)->insert(Text("Ив"));
    QVERIFY(Search());
    const auto rows_before = test::GridRowsOf(*window_);
    QVERIFY(!rows_before.empty());

    window_->Dialogs()->OpenHeader(dir_->File("Flats.Phn"));
    // Index 6 is the Windows-text apartments format; the DOS file is now listed as if it held
    // Windows text.
    Find<QComboBox>("BoxFormat")->setCurrentIndex(6);
    editor_->N2Click();
    QCOMPARE(Listed(program_->Data().PhoneData, "Flats.Phn")->Format, kFormatApartmentsWin);

    QVERIFY(Search());
    const auto rows_after = test::GridRowsOf(*window_);
    // The grid after the change must equal a search run on a catalogue read afresh from the files,
    // so the program used the saved header and not stale data.
    QCOMPARE(rows_after, RowsFromTheFiles(dir_->path(), panel.Read()));
    // The DOS directory read as a Windows one no longer gives those people.
    QVERIFY(rows_after.size() < rows_before.size());

    // N7 opens the statistics window; two rows named "квартиры Win" show the file counts under its
    // new format there too. reject closes it for the next case.
    Action("N7")->trigger();
    auto* stats = program_->Form5().findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    const QList<QTableWidgetItem*> names = stats->findItems(Text("квартиры Win"), Qt::MatchExactly);
    QCOMPARE(names.size(), 2);  // FlatsWin.Phn, and Flats.Phn now
    program_->Form5().reject();
  }

  void saveToMakesANewHeaderOnlyFile() {
    const std::string original = dir_->File("Firms.Phn");
    const std::string before = test::TempDir::Read(original);
    auto* save_dialog = editor_->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    QVERIFY(save_dialog);

    // Cancelled: nothing written, the editor stays.
    window_->Dialogs()->OpenHeader(original);
    // A cancelled save-to leaves the editor open and the main window disabled; nothing is written.
    AnswerNext(save_dialog, "");
    editor_->findChild<QAction*>(QStringLiteral("N3"))->trigger();
    QVERIFY(editor_->isVisible());
    QVERIFY(!window_->isEnabled());

    const int listed_before = program_->Data().PhoneData.Count();
    Find<QLineEdit>("Edit1")->setText(Text("Копия"));
    AnswerNext(save_dialog, dir_->File("Копия.Phn"));
    editor_->N3Click();
    QVERIFY(!editor_->isVisible());
    QVERIFY(window_->isEnabled());
    // The save dialog must also start in the program folder.
    QCOMPARE(save_dialog->directory().absolutePath() + QLatin1Char('/'),
             QString::fromStdString(dir_->path()));
    const std::string copy = test::TempDir::Read(dir_->File("Копия.Phn"));
    // The new file is a header alone, with the original's format code and phone fields and the
    // typed title, while the original is untouched. The catalogue grows by exactly one entry.
    QCOMPARE(copy, test::MakeHeaderBytes(3, Cp("Копия"), "(8312)", Cp("Нижний Новгород")));
    QCOMPARE(test::TempDir::Read(original), before);
    QCOMPARE(program_->Data().PhoneData.Count(), listed_before + 1);
    QVERIFY(Listed(program_->Data().PhoneData, "Копия.Phn"));

    // A name without an extension gets ".phn"; one not ending in it is made but not listed.
    window_->Dialogs()->OpenHeader(original);
    AnswerNext(save_dialog, dir_->File("Bare"));
    editor_->N3Click();
    // "Bare" is saved as "Bare.phn", 256 bytes and listed; "notes.txt" is written with the same
    // size but stays out of the catalogue.
    QCOMPARE(std::filesystem::file_size(dir_->File("Bare.phn")), 256u);
    QVERIFY(Listed(program_->Data().PhoneData, "Bare.phn"));
    window_->Dialogs()->OpenHeader(original);
    AnswerNext(save_dialog, dir_->File("notes.txt"));
    editor_->N3Click();
    QCOMPARE(std::filesystem::file_size(dir_->File("notes.txt")), 256u);
    QVERIFY(!Listed(program_->Data().PhoneData, "notes.txt"));
  }

  void leavingWritesNothing_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"cancel", "esc", "close box", "menu"})
      QTest::newRow(how) << QString::fromLatin1(how);
  }
  // Cancel, Esc, the close box and the N5 menu item each close the editor after changes to the
  // title and format, and the file must stay byte for byte as it was.
  void leavingWritesNothing() {
    QFETCH(QString, how);
    const std::string path = dir_->File("My.Phn");
    const std::string before = test::TempDir::Read(path);
    window_->Dialogs()->OpenHeader(path);
    // Waits until the editor is shown so the key and close events reach a visible window.
    QVERIFY(QTest::qWaitForWindowExposed(editor_));
    Find<QLineEdit>("Edit1")->setText(QStringLiteral("Changed"));
    Find<QComboBox>("BoxFormat")->setCurrentIndex(4);
    if (how == QLatin1String("cancel"))
      QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
    else if (how == QLatin1String("esc"))
      QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_Escape);
    else if (how == QLatin1String("close box"))
      QVERIFY(editor_->close());
    else
      editor_->findChild<QAction*>(QStringLiteral("N5"))->trigger();
    QVERIFY(!editor_->isVisible());
    QVERIFY(window_->isEnabled());
    QCOMPARE(test::TempDir::Read(path), before);
  }

  void aCodeWithoutANameIsKept() {
    // Format code 9 has no entry in BoxFormat, so nothing is selected (index -1). The save must
    // still store 9, take the new title, and leave the bytes after the header ("records") as they
    // were, with the phone code and city empty.
    const std::string path = dir_->Write("Odd.Phn", test::MakeHeaderBytes(9, "Odd") + "records");
    window_->Dialogs()->OpenHeader(path);
    QCOMPARE(Find<QComboBox>("BoxFormat")->currentIndex(), -1);
    Find<QLineEdit>("Edit1")->setText(QStringLiteral("Still odd"));
    editor_->N2Click();
    const std::string now = test::TempDir::Read(path);
    QCOMPARE(now, test::MakeHeaderBytes(9, "Still odd", "", "") + "records");
  }

  void aFailedWriteKeepsTheEditorAndTheFile() {
    const std::string path = dir_->File("Pagers.Phn");
    const std::string before = test::TempDir::Read(path);
    window_->Dialogs()->OpenHeader(path);
    Find<QLineEdit>("Edit1")->setText(QStringLiteral("Never written"));
    {
      // Makes opening Pagers.Phn fail with EACCES only inside this block, so the reads after it
      // work normally.
      test::ScopedFileFault refused(FileOp::kOpen, EACCES, "Pagers.Phn");
      editor_->N2Click();
    }
    QCOMPARE(messenger_->messages.size(), 1u);
    // The message is the file's path followed by the text for the error code, captioned as an
    // error.
    QCOMPARE(messenger_->messages[0].text, path + ": Недостаточно прав доступа");
    QCOMPARE(messenger_->messages[0].caption, std::string("Ошибка"));
    // A failed save keeps the editor open with the typed text and the main window disabled, so
    // nothing entered is lost.
    QVERIFY(editor_->isVisible());
    QVERIFY(!window_->isEnabled());
    QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("Never written"));
    QCOMPARE(test::TempDir::Read(path), before);

    // A new file that cannot take its header is not left behind.
    auto* save_dialog = editor_->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    AnswerNext(save_dialog, dir_->File("New.Phn"));
    {
      // Writing New.Phn fails with ENOSPC; the half-made file must be removed, the message must
      // name it, and the editor must stay open.
      test::ScopedFileFault full(FileOp::kWrite, ENOSPC, "New.Phn");
      editor_->N3Click();
    }
    QCOMPARE(messenger_->messages.size(), 2u);
    QCOMPARE(messenger_->messages[1].text, dir_->File("New.Phn") + ": Ошибка записи в файл.");
    QVERIFY(!std::filesystem::exists(dir_->File("New.Phn")));
    QVERIFY(editor_->isVisible());

    // Cancelling at last re-enables the window and leaves the first file unchanged by either
    // failed write.
    editor_->Button1Click();
    QVERIFY(window_->isEnabled());
    QCOMPARE(test::TempDir::Read(path), before);
  }

  void fieldsRefuseWhatTheFilesCannotHold() {
    window_->Dialogs()->OpenHeader(dir_->File("Flats.Phn"));
    // The title and the editable parts of both combo boxes must each refuse a character with no
    // Windows-1251 byte: Ж is kept, and the Greek omega inserted after it is dropped.
    QLineEdit* fields[] = {Find<QLineEdit>("Edit1"), Find<QComboBox>("BoxPhoneCode")->lineEdit(),
                           Find<QComboBox>("BoxCityTitle")->lineEdit()};
    for (QLineEdit* field : fields) {
      field->clear();
      field->insert(Text("Ж"));
      field->insert(Text("Ω"));  // Greek: not in Windows-1251
      QCOMPARE(field->text(), Text("Ж"));
    }
  }

 private:
  template <typename T>
  T* Find(const char* name) {
    return test::Find<T>(*editor_, name);
  }
  // The main window's menu item or tool button called name.
  QAction* Action(const char* name) const { return test::Find<QAction>(*window_, name); }
  // The result of ReadHeader is not checked; a failed read gives an unfilled header, and the title
  // comparison fails.
  static THeader ReadBack(const std::string& path) {
    THeader header;
    ReadHeader(header, path);
    return header;
  }

  // Owned per case and reset in cleanup; window_, editor_ and open_dialog_ point into program_ and
  // are valid only while it lives.
  std::unique_ptr<test::TempDir> dir_;
  std::unique_ptr<test::RecordingMessenger> messenger_;
  std::unique_ptr<Program> program_;
  MainWindow* window_ = nullptr;
  HeaderEditor* editor_ = nullptr;
  QFileDialog* open_dialog_ = nullptr;
};

QTEST_MAIN(HeaderEditorTest)
#include "header_editor_test.moc"
