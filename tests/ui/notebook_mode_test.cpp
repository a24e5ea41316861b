// Notebook mode through the main window: the switch and its controls, the section list, opening,
// editing, saving and creating sections, the unsaved-changes prompt, and what lands on disk.
// Offscreen, on a small sample city whose My.Phn (fixed) and Work.Phn (packed) hold 40 records.

#include <QAbstractFileIconProvider>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <set>

#include "app/program.h"
#include "catalogue/database_header.h"
#include "notebook/note_writer.h"
#include "program_fixture.h"
#include "support/file_faults.h"
#include "support/recording_messenger.h"
#include "support/temp_dir.h"
#include "text/cp1251.h"
#include "text/file_io.h"
#include "ui/add_record_dialog.h"
#include "ui/create_dir_dialog.h"
#include "ui/dialog_commands.h"
#include "ui/grid_model.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/result_grid.h"
#include "ui/search_panel_widget.h"
#include "ui/status_bar.h"

using namespace abonix;
using abonix::test::GridRowsOf;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// This is the window title expected whenever the section list is shown.
const QString kListCaption = QStringLiteral("Разделы записной книжки");
// The unsaved-changes prompt of a section.
std::string Prompt(const std::string& section) {
  // Recorded messages are compared with this byte for byte, so its spaces and paired carriage
  // returns must match exactly.
  return "   Записная книжка была изменена.     \r\r   Сохранить изменения в разделе «" + section +
         "»?";
}

// A notebook file read byte by byte, without the program's readers: the header and the seven
// texts of every record, in UTF-8.
struct NoteFile {
  // The header is the first 256 bytes, or the whole file when the file is shorter.
  std::string header;
  std::vector<std::array<std::string, 7>> records;
};

// Records start at byte 256, and each holds seven texts. Each text is one length byte followed by
// that many CP1251 bytes. A header byte 10 of 1 marks the fixed layout. Packed records sit back to
// back, so a record of seven empty texts takes 7 bytes; this is where 256 + 29 * 7 comes from
// later.
NoteFile ReadNoteFile(const std::string& path) {
  const std::string bytes = test::TempDir::Read(path);
  NoteFile file;
  file.header = bytes.substr(0, std::min<std::size_t>(bytes.size(), 256));
  // A header-only file, such as a freshly created section, gives no records.
  if (bytes.size() <= 256) return file;
  const bool fixed = bytes[10] == 1;
  std::size_t pos = 256;
  while (pos < bytes.size()) {
    std::array<std::string, 7> record;
    std::size_t at = pos;
    for (std::string& text : record) {
      // at() throws on a truncated file, so a short record fails the test instead of reading past
      // the end. substr() clamps n to the bytes that are left.
      const std::size_t n = static_cast<std::uint8_t>(bytes.at(at));
      text = Cp1251ToUtf8(bytes.substr(at + 1, n));
      at += 1 + n;
    }
    file.records.push_back(record);
    // In the fixed layout every record starts 128 bytes after the previous one, whatever its texts
    // use. In the packed layout the next record starts right after the seventh text.
    pos = fixed ? pos + 128 : at;
  }
  return file;
}

std::string WithoutDashes(std::string s) {
  std::erase(s, '-');
  return s;
}

// What a grid row stores: columns 1, 5 without dashes, 2, 3, 4, 6, 7.
std::array<std::string, 7> RecordOfRow(const std::vector<std::string>& row) {
  return {row[1], WithoutDashes(row[5]), row[2], row[3], row[4], row[6], row[7]};
}

std::vector<std::array<std::string, 7>> RecordsOf(const Rows& rows) {
  std::vector<std::array<std::string, 7>> records;
  for (const auto& row : rows) records.push_back(RecordOfRow(row));
  return records;
}

std::int64_t SizeOf(const std::string& path) {
  // file_size throws when the file is missing, which ends the test with an error rather than a
  // size.
  return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

// Comparing the folder's entries before and after an action proves it left no extra files, such as
// half-written copies.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

// This lets Rows be a QTest column in pasteAddsRowsBelowTheLast_data.
Q_DECLARE_METATYPE(std::vector<std::vector<std::string>>)

class NotebookModeTest : public QObject, private test::ProgramFixture {
  Q_OBJECT

 private Q_SLOTS:
  // Every slot gets a fresh folder and a freshly started program from the fixture.
  void init() {
    MakeFolder(300);
    Start();
  }
  void cleanup() {
    // The injector is reset before CleanUp, so no injected fault reaches the fixture's own file
    // work or the next slot.
    SetFileFaultInjector({});
    CleanUp();
  }

  void switchingShowsTheNotebookControls_data() {
    QTest::addColumn<bool>("hide_panel");
    QTest::newRow("panel stays") << false;
    QTest::newRow("panel hidden") << true;
  }
  void switchingShowsTheNotebookControls() {
    QFETCH(bool, hide_panel);
    // The option decides whether the search panel is hidden in notebook mode. Both values run
    // through the same checks.
    Option<QCheckBox>("CheckBox16")->setChecked(hide_panel);
    MainWindow& w = *window_;
    QWidget* panel = w.Panel();
    const QString caption = w.windowTitle();
    const int grid_height = w.Grid()->height();

    Action("N9")->trigger();
    QCOMPARE(View(), GridView::kSections);
    QCOMPARE(w.windowTitle(), kListCaption);
    QVERIFY(!Action("Button1")->isVisible());
    QVERIFY(!Action("Button3")->isVisible());
    QVERIFY(Action("SpeedButton5")->isVisible());
    QVERIFY(Action("SpeedButton14")->isVisible());
    // Save and back are shown but stay disabled until a section is open.
    QVERIFY(!Action("SpeedButton5")->isEnabled());
    QVERIFY(!Action("SpeedButton14")->isEnabled());
    QVERIFY(!Action("N6")->isEnabled());
    QVERIFY(!Action("N33")->isEnabled());
    QVERIFY(!Action("N57")->isEnabled());
    QCOMPARE(Action("N9")->text(), QStringLiteral("Т&елефонный справочник"));
    QCOMPARE(Action("SpeedButton12")->toolTip(), QStringLiteral("Телефонный справочник"));
    QVERIFY(!panel->isEnabled());
    QCOMPARE(panel->isVisible(), !hide_panel);
    // Without the panel the grid reaches down to the status bar (give or take its pixel).
    auto grid_bottom = [&w] { return w.Grid()->mapTo(&w, QPoint(0, w.Grid()->height())).y(); };
    if (hide_panel)
      QTRY_VERIFY(std::abs(grid_bottom() - (w.Status()->y() - 1)) <= 1);
    else
      QCOMPARE(w.Grid()->height(), grid_height);
    QCOMPARE(Title(1), std::string("Название раздела"));
    QCOMPARE(Title(2), std::string("Имя файла"));
    // The arrows and Enter choose a section at once.
    QCOMPARE(w.focusWidget(), w.Grid());

    OpenSection("My.Phn");
    QCOMPARE(w.windowTitle(), QStringLiteral("Блокнот - Моя записная книжка"));
    QVERIFY(Action("SpeedButton5")->isEnabled());
    QVERIFY(Action("SpeedButton14")->isEnabled());
    QVERIFY(Action("N33")->isEnabled());
    QVERIFY(Action("N57")->isEnabled());
    QVERIFY(!Action("N6")->isEnabled());
    QCOMPARE(Title(1), std::string("Абонент"));
    // Cells are chosen one by one in a section: the vertical block is on.
    QVERIFY(Action("N12")->isChecked());
    QVERIFY(!w.Grid()->RowSelect());

    Action("SpeedButton14")->trigger();
    QCOMPARE(View(), GridView::kSections);
    QCOMPARE(w.windowTitle(), kListCaption);
    QVERIFY(!Action("SpeedButton14")->isEnabled());
    QVERIFY(!Action("N33")->isEnabled());
    QVERIFY(!Action("N12")->isChecked());
    QVERIFY(w.Grid()->RowSelect());

    // Straight from an open section back to the directory.
    OpenSection("Work.Phn");
    // SpeedButton12 leaves notebook mode straight from an open section, without passing through
    // the list.
    Action("SpeedButton12")->trigger();
    QCOMPARE(View(), GridView::kResults);
    QCOMPARE(w.windowTitle(), caption);
    QVERIFY(Action("Button1")->isVisible());
    QVERIFY(Action("Button3")->isVisible());
    QVERIFY(!Action("SpeedButton5")->isVisible());
    QVERIFY(!Action("SpeedButton14")->isVisible());
    for (const char* item : {"N6", "N33", "N57"}) QVERIFY2(Action(item)->isEnabled(), item);
    QCOMPARE(Action("N9")->text(), QStringLiteral("&Записная книжка"));
    QCOMPARE(Action("SpeedButton12")->toolTip(), QStringLiteral("Записная книжка"));
    QCOMPARE(w.focusWidget(), w.Panel()->Edit(1));
    // Whole rows again, and the vertical block's check mark agrees.
    QVERIFY(w.Grid()->RowSelect());
    QVERIFY(!Action("N12")->isChecked());
    QVERIFY(panel->isEnabled());
    QVERIFY(panel->isVisible());
    // The panel comes back first and the grid regains its height only after layout, hence QTRY.
    QTRY_COMPARE(w.Grid()->height(), grid_height);
    QCOMPARE(Title(1), std::string("Абонент"));
    // The directory view comes back as 29 empty rows of eight cells, the same blank table that N29
    // leaves in a section.
    QCOMPARE(GridRowsOf(w), Rows(29, std::vector<std::string>(8)));
    QVERIFY(!NoteModified());
  }

  void missingMyPhnIsCreatedEmptyAndOpensAsOneEmptyRow() {
    std::filesystem::remove(dir_->File("My.Phn"));
    Restart();
    Action("N9")->trigger();
    // Entering notebook mode creates the missing file at zero bytes, but the list shown was built
    // before it existed.
    QCOMPARE(SizeOf(dir_->File("My.Phn")), 0);
    // The catalogue was read before the file was there.
    QCOMPARE(ListedFiles(), (std::vector<std::string>{"Work.Phn"}));

    // The first trigger of N9 leaves notebook mode, so the restart that follows reads a catalogue
    // where My.Phn exists.
    Action("N9")->trigger();
    Restart();
    Action("N9")->trigger();
    QCOMPARE(ListedFiles(), (std::vector<std::string>{"My.Phn", "Work.Phn"}));
    OpenSection("My.Phn");
    QCOMPARE(GridRowsOf(*window_), Rows(1, std::vector<std::string>(8)));
    // Saved, it is a fixed notebook of one empty record.
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    const NoteFile file = ReadNoteFile(dir_->File("My.Phn"));
    QCOMPARE(SizeOf(dir_->File("My.Phn")), 256 + 128);
    QCOMPARE(int(file.header[10]), 1);
    QCOMPARE(file.records, (std::vector<std::array<std::string, 7>>(1)));
  }

  void myPhnThatCannotBeCreatedStillLeavesTheListShown() {
    std::filesystem::remove(dir_->File("My.Phn"));
    Restart();
    {
      // The fault lives only for this scope, so it covers the single trigger that tries to create
      // My.Phn.
      test::ScopedFileFault denied(FileOp::kOpen, EACCES, "My.Phn");
      Action("N9")->trigger();
    }
    // Exactly one error is expected. Mode still switches and the list shows the remaining section.
    QCOMPARE(messenger_->messages.size(), std::size_t(1));
    QCOMPARE(messenger_->messages[0].caption, std::string("Ошибка"));
    QVERIFY(!std::filesystem::exists(dir_->File("My.Phn")));
    QCOMPARE(View(), GridView::kSections);
    QCOMPARE(ListedFiles(), (std::vector<std::string>{"Work.Phn"}));
  }

  void aSectionFileGoneSinceTheListWasBuiltIsReported() {
    Action("N9")->trigger();
    std::filesystem::remove(dir_->File("Work.Phn"));
    // The list is not rebuilt on failure, so it still names Work.Phn after the file is gone.
    ChooseSection(ListRowOf("Work.Phn"));
    QCOMPARE(messenger_->messages.size(), std::size_t(1));
    QCOMPARE(messenger_->messages[0].caption, std::string("Ошибка"));
    QCOMPARE(View(), GridView::kSections);
    QCOMPARE(window_->windowTitle(), kListCaption);
    QVERIFY(!Action("N33")->isEnabled());
    QVERIFY(!Action("SpeedButton5")->isEnabled());
    QCOMPARE(ListedFiles(), (std::vector<std::string>{"My.Phn", "Work.Phn"}));
    // The others still open.
    OpenSection("My.Phn");
    QCOMPARE(GridRowsOf(*window_).size(), std::size_t(40));
  }

  void sectionListIsSortedByTitleWithNumbersInPlace() {
    THeader header{};
    // A header-only file with a title that sorts first is written directly, to check that rows are
    // numbered after sorting.
    WriteHeader(header, dir_->File("Zz.Phn"), Text255(Utf8ToCp1251("Адреса").bytes),
                kFormatNotebook, Text255(), Text255());
    Restart();
    Action("N9")->trigger();
    const Rows expected = {{"1", "Адреса", "Zz.Phn", "", "", "", "", ""},
                           {"2", "Моя записная книжка", "My.Phn", "", "", "", "", ""},
                           {"3", "Работа", "Work.Phn", "", "", "", "", ""}};
    QCOMPARE(GridRowsOf(*window_), expected);
    // The titles' row opens nothing and leaves the list as it was.
    Q_EMIT window_->Grid()->cellDoubleClicked(0, 0);
    QCOMPARE(View(), GridView::kSections);
    QVERIFY(window_->Grid()->RowSelect());
    QVERIFY(!Action("N12")->isChecked());
    // A section of a header only opens as one empty row.
    OpenSection("Zz.Phn");
    QCOMPARE(GridRowsOf(*window_), Rows(1, std::vector<std::string>(8)));
  }

  void opensSectionsShowingExactlyTheirRecords_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");
    // This builds all four combinations of file and way of choosing.
    for (const char* file : {"My.Phn", "Work.Phn"})
      for (const char* how : {"enter", "double click"})
        QTest::addRow("%s by %s", file, how) << QString::fromLatin1(file) << how;
  }
  void opensSectionsShowingExactlyTheirRecords() {
    QFETCH(QString, file);
    QFETCH(QString, how);
    Action("N9")->trigger();
    const int row = ListRowOf(file.toStdString());
    ResultGrid& grid = *window_->Grid();
    if (how == QLatin1String("enter")) {
      // A GridRect is {left column, top row, right column, bottom row} in grid coordinates, where
      // row 0 is the titles. This selects the whole row.
      grid.SetSelection({0, row, kGridColumns - 1, row});
      grid.setFocus();
      QTest::keyClick(&grid, Qt::Key_Return);
    } else {
      // The item model's rows start one below the grid's, so grid row r is model row r - 1.
      const QRect cell = grid.visualRect(grid.Model().index(row - 1, 1));
      QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    QCOMPARE(View(), GridView::kSection);
    const NoteFile notes = ReadNoteFile(dir_->File(file.toStdString()));
    const Rows rows = GridRowsOf(*window_);
    QCOMPARE(rows.size(), std::size_t(40));
    // The telephone is shown as "(8312) 74-64-32" for a stored "(8312)746432".
    auto shown = [](std::vector<std::array<std::string, 7>> records) {
      for (auto& record : records) std::erase(record[kNotePhone], ' ');
      return records;
    };
    QCOMPARE(shown(RecordsOf(rows)), shown(notes.records));
    // Rows are numbered 1 to 40 in file order.
    for (std::size_t r = 0; r < rows.size(); ++r) QCOMPARE(rows[r][0], std::to_string(r + 1));
    // Telephones shown with dashes, as the search shows them.
    QVERIFY(rows[0][5].find('-') != std::string::npos);
    QVERIFY(!NoteModified());
  }

  void addsRecordsInASection() {
    OpenNotebook("My.Phn");
    AddRecordDialog& form7 = program_->Form7();
    // In a section, N8 opens the add form modally: the main window is disabled until Button2
    // closes it.
    Action("N8")->trigger();
    QVERIFY(form7.isVisible());
    QVERIFY(!window_->isEnabled());
    FillForm7({"Петров Пётр", "2345678", "Садовая", "12", "5", "01.02.1970", "сосед"});
    form7.Button1->click();
    const Rows rows = GridRowsOf(*window_);
    QCOMPARE(rows.size(), std::size_t(41));
    QCOMPARE(rows.back(), (std::vector<std::string>{"41", "Петров Пётр", "Садовая", "12", "5",
                                                    "2-34-56-78", "01.02.1970", "сосед"}));
    QVERIFY(NoteModified());
    ResultGrid& grid = *window_->Grid();
    // The view scrolls so the added row is the last one visible.
    QCOMPARE(grid.TopRow() + grid.VisibleRowCount() - 1, 41);
    // The form's fields clear after each add and the form stays open, ready for another record.
    for (QLineEdit* edit : form7.Edits) QVERIFY(edit->text().isEmpty());
    QVERIFY(form7.isVisible());
    form7.Button2->click();
    QVERIFY(window_->isEnabled());
  }

  void addsRecordsToMyPhnFromTheDirectoryView_data() {
    QTest::addColumn<bool>("missing");
    QTest::newRow("to the notebook") << false;
    QTest::newRow("to a new notebook") << true;
  }
  void addsRecordsToMyPhnFromTheDirectoryView() {
    QFETCH(bool, missing);
    const std::string path = dir_->File("My.Phn");
    if (missing) std::filesystem::remove(path);
    // A missing notebook is created with its 256-byte header. Either way, one fixed record adds
    // exactly 128 bytes.
    const std::int64_t before = missing ? 256 : SizeOf(path);
    const Rows grid = GridRowsOf(*window_);
    Action("N8")->trigger();
    const std::array<std::string, 7> typed{"Сидоров", "2345678", "Лесная", "3б", "", "", "работа"};
    FillForm7(typed);
    program_->Form7().Button1->click();
    QCOMPARE(SizeOf(path), before + 128);
    const NoteFile file = ReadNoteFile(path);
    QCOMPARE(int(file.header[10]), 1);
    QCOMPARE(file.records.back(), typed);
    // From the directory view, the record goes straight to disk. The grid is unchanged and no
    // section is marked modified.
    QCOMPARE(GridRowsOf(*window_), grid);
    for (QLineEdit* edit : program_->Form7().Edits) QVERIFY(edit->text().isEmpty());
    QVERIFY(!NoteModified());
  }

  void failedWritesOfRecordsLeaveTheNotebooksWhole() {
    // Adding from the directory view: the record stays in the dialog for another try.
    const std::string my = test::TempDir::Read(dir_->File("My.Phn"));
    Action("N8")->trigger();
    FillForm7({"Сидоров", "2345678", "", "", "", "", ""});
    {
      // ENOSPC on a write to My.Phn must leave its bytes identical and keep the typed text in the
      // form for another try.
      test::ScopedFileFault full(FileOp::kWrite, ENOSPC, "My.Phn");
      program_->Form7().Button1->click();
    }
    QCOMPARE(messenger_->messages.back().caption, std::string("Ошибка"));
    QCOMPARE(test::TempDir::Read(dir_->File("My.Phn")), my);
    QCOMPARE(program_->Form7().Edits[0]->text(), QStringLiteral("Сидоров"));
    program_->Form7().Button2->click();

    // Copying rows into a notebook.
    const std::string work = test::TempDir::Read(dir_->File("Work.Phn"));
    OpenNotebook("My.Phn");
    // Columns 1 to 1 of rows 1 to 5. Copying into a notebook takes whole records of the selected
    // rows.
    window_->Grid()->SetSelection({1, 1, 1, 5});
    {
      test::ScopedFileFault full(FileOp::kWrite, ENOSPC, "Work.Phn");
      Action("NF2")->trigger();
    }
    QCOMPARE(messenger_->messages.back().caption, std::string("Ошибка"));
    QCOMPARE(test::TempDir::Read(dir_->File("Work.Phn")), work);
  }

  void sortingASectionMarksItModified() {
    Action("N9")->trigger();
    // N22 sorts the section list, which is not a section's content, so nothing becomes modified.
    // N21 in an open section does.
    Action("N22")->trigger();  // sorting the list changes no section
    QVERIFY(!NoteModified());
    OpenSection("Work.Phn");
    Action("N21")->trigger();
    QVERIFY(NoteModified());
  }

  void pasteAddsRowsBelowTheLast_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<Rows>("pasted");
    // Each expected pasted row is padded to the seven stored fields. Row numbers are checked
    // separately.
    auto row = [](std::vector<std::string> cells) {
      cells.resize(7);
      return cells;
    };
    // The line and field rules are the workspace's; here the clipboard's text reaches them.
    QTest::newRow("two rows") << "a\tb\r\nc" << false << Rows{row({"a", "b"}), row({"c"})};
    // Both characters have CP1251 bytes, so the paste is accepted. After N29 the table holds 29
    // empty rows.
    QTest::newRow("after clearing") << "Ёж\t€" << true << Rows{row({"Ёж", "€"})};
    // More rows than the grid shows: the view ends on the last pasted row, not the first.
    QString many;
    Rows many_rows;
    for (int k = 1; k <= 2000; ++k) {
      many += QStringLiteral("Строка %1\t%2\r\n").arg(k).arg(k * 7);
      many_rows.push_back(row({"Строка " + std::to_string(k), std::to_string(k * 7)}));
    }
    QTest::newRow("2000 rows") << many << false << many_rows;
  }
  void pasteAddsRowsBelowTheLast() {
    QFETCH(QString, text);
    QFETCH(bool, cleared);
    QFETCH(Rows, pasted);
    OpenNotebook("My.Phn");
    if (cleared) Action("N29")->trigger();
    const Rows before = GridRowsOf(*window_);
    // Pasting goes below every row, empty ones included: it starts at 41 after 40 records, or at
    // 30 after N29 leaves 29 empty rows.
    const int first = static_cast<int>(before.size()) + 1;
    QCOMPARE(first, cleared ? 30 : 41);

    QGuiApplication::clipboard()->setText(text);
    Action("N64")->trigger();

    const Rows after = GridRowsOf(*window_);
    QCOMPARE(after.size(), before.size() + pasted.size());
    // The rows that were there are left untouched.
    QVERIFY(std::equal(before.begin(), before.end(), after.begin()));
    for (std::size_t k = 0; k < pasted.size(); ++k) {
      const std::vector<std::string>& row = after[before.size() + k];
      QCOMPARE(row[0], std::to_string(first + static_cast<int>(k)));
      QCOMPARE(std::vector<std::string>(row.begin() + 1, row.end()), pasted[k]);
    }
    // The selection covers every column of the pasted rows. For example, two rows pasted under 40
    // give {0, 41, kGridColumns - 1, 42}.
    const GridRect all{0, first, kGridColumns - 1, first + static_cast<int>(pasted.size()) - 1};
    QCOMPARE(window_->Grid()->Selection(), all);
    QVERIFY(NoteModified());
    // Scrolled so that the last row is the last one shown.
    ResultGrid& grid = *window_->Grid();
    QVERIFY(grid.TopRow() > 1);
    // RowCount() includes the titles row, so RowCount() - 1 is the last row's grid number.
    QCOMPARE(grid.TopRow() + grid.VisibleRowCount() - 1, grid.Model().RowCount() - 1);
  }

  void pasteRefusesWhatTheCodePageCannotHold() {
    OpenNotebook("My.Phn");
    const Rows before = GridRowsOf(*window_);
    // Ω has no byte in code page 1251, so the whole paste is refused, and the Cyrillic field on
    // the same line is refused with it.
    QGuiApplication::clipboard()->setText(QStringLiteral("Иван\tΩmega\r\n"));
    Action("SpeedButton17")->trigger();
    QCOMPARE(messenger_->messages.size(), std::size_t(1));
    QCOMPARE(messenger_->messages[0].caption, std::string("Внимание"));
    QVERIFY(messenger_->messages[0].text.find("Текст не вставлен.") != std::string::npos);
    QCOMPARE(GridRowsOf(*window_), before);
    QVERIFY(!NoteModified());
    // An empty clipboard adds nothing and changes nothing.
    QGuiApplication::clipboard()->clear();
    Action("SpeedButton17")->trigger();
    QCOMPARE(GridRowsOf(*window_), before);
    QVERIFY(!NoteModified());
  }

  void deletedRowsLeaveGapsInTheNumbers() {
    OpenNotebook("My.Phn");
    const Rows before = GridRowsOf(*window_);
    // Deleting rows 3 and 4 leaves the numbers as they were, so the third row shown is numbered 5.
    window_->Grid()->SetSelection({1, 3, 1, 4});
    Action("N32")->trigger();
    Rows expected = before;
    expected.erase(expected.begin() + 2, expected.begin() + 4);
    QCOMPARE(GridRowsOf(*window_), expected);
    QCOMPARE(GridRowsOf(*window_)[2][0], std::string("5"));
    QVERIFY(NoteModified());

    window_->Grid()->N13Click();
    Action("N31")->trigger();
    // After N13Click and N31, the section is left as a single empty row.
    QCOMPARE(GridRowsOf(*window_), Rows(1, std::vector<std::string>(8)));
  }

  void deletesSectionsOnlyWhenTheAnswerIsYes() {
    Action("N9")->trigger();
    const int row = ListRowOf("Work.Phn");
    window_->Grid()->SetSelection({0, row, kGridColumns - 1, row});
    // The recording messenger returns these answers in turn instead of showing a dialog.
    messenger_->answers = {kResultNo};
    Action("N31")->trigger();
    QCOMPARE(messenger_->messages.back().text,
             std::string("Вы действительно хотите удалить раздел 'Работа'?"));
    // kDefaultNo makes No the default for this destructive question.
    QCOMPARE(messenger_->messages.back().buttons, unsigned(kButtonYes | kButtonNo | kDefaultNo));
    QVERIFY(std::filesystem::exists(dir_->File("Work.Phn")));
    QCOMPARE(ListedFiles(), (std::vector<std::string>{"My.Phn", "Work.Phn"}));

    // Two selected rows change the question to a count. Yes deletes both files, leaving only the
    // titles row.
    window_->Grid()->SetSelection({0, 1, kGridColumns - 1, 2});
    messenger_->answers = {kResultYes};
    Action("N31")->trigger();
    QCOMPARE(messenger_->messages.back().text,
             std::string("Вы действительно хотите удалить разделы (2)?"));
    QVERIFY(!std::filesystem::exists(dir_->File("Work.Phn")));
    QVERIFY(!std::filesystem::exists(dir_->File("My.Phn")));
    QCOMPARE(window_->Grid()->Model().RowCount(), 1);
    QCOMPARE(View(), GridView::kSections);
  }

  void copiesSelectedRowsIntoANotebook() {
    // From an open section into the packed notebook (NF2).
    OpenNotebook("My.Phn");
    const Rows section = GridRowsOf(*window_);
    const NoteFile my_file = ReadNoteFile(dir_->File("My.Phn"));
    const std::size_t work_records = ReadNoteFile(dir_->File("Work.Phn")).records.size();
    // Only the rows of the selection matter: columns 2 to 4 of rows 3 to 5 copy three whole
    // records.
    window_->Grid()->SetSelection({2, 3, 4, 5});
    Action("NF2")->trigger();
    NoteFile work = ReadNoteFile(dir_->File("Work.Phn"));
    QCOMPARE(work.records.size(), work_records + 3);
    // The records as they are stored, not as the grid shows them.
    QCOMPARE(std::vector(work.records.end() - 3, work.records.end()),
             std::vector(my_file.records.begin() + 2, my_file.records.begin() + 5));
    QCOMPARE(GridRowsOf(*window_), section);
    QVERIFY(!NoteModified());

    // From the directory view into My.Phn (NF1), fixed: 128 bytes a record.
    Action("N9")->trigger();
    // The paste lands in the directory view's grid. The fifth field is the telephone column.
    QGuiApplication::clipboard()->setText(QStringLiteral("Первый\t\t\t\t2345678\r\nВторой\r\n"));
    Action("SpeedButton17")->trigger();
    const Rows shown = GridRowsOf(*window_);
    const std::int64_t size = SizeOf(dir_->File("My.Phn"));
    // NF1 appends the last two rows to My.Phn at 128 bytes each.
    Action("NF1")->trigger();
    QCOMPARE(SizeOf(dir_->File("My.Phn")), size + 2 * 128);
    const NoteFile my = ReadNoteFile(dir_->File("My.Phn"));
    QCOMPARE(std::vector(my.records.end() - 2, my.records.end()),
             RecordsOf(Rows(shown.end() - 2, shown.end())));
  }

  void clearsCellsAndTheTable() {
    OpenNotebook("Work.Phn");
    Rows expected = GridRowsOf(*window_);
    window_->Grid()->SetSelection({2, 3, 3, 4});
    Action("N35")->trigger();
    // The rectangle covers columns 2 and 3 of rows 3 and 4, which are indices 2 and 3 in the rows
    // read back, since the titles row is not included.
    for (int r = 2; r <= 3; ++r)
      for (int c = 2; c <= 3; ++c) expected[r][c].clear();
    QCOMPARE(GridRowsOf(*window_), expected);
    QVERIFY(NoteModified());

    // Cleared and saved: 29 empty records.
    Action("SpeedButton5")->trigger();
    QVERIFY(!NoteModified());
    Action("N29")->trigger();
    QVERIFY(NoteModified());
    QCOMPARE(GridRowsOf(*window_), Rows(29, std::vector<std::string>(8)));
    Action("SpeedButton5")->trigger();
    const NoteFile file = ReadNoteFile(dir_->File("Work.Phn"));
    QCOMPARE(int(file.header[10]), 5);
    // Packed, each empty record is seven zero length bytes: 256 + 29 * 7 = 459 bytes.
    QCOMPARE(SizeOf(dir_->File("Work.Phn")), 256 + 29 * 7);
    QCOMPARE(file.records, (std::vector<std::array<std::string, 7>>(29)));
  }

  void savesTheOpenSectionInItsLayout_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("by_key");
    QTest::newRow("fixed, tool button") << "My.Phn" << false;
    QTest::newRow("fixed, Ctrl+S") << "My.Phn" << true;
    QTest::newRow("packed, tool button") << "Work.Phn" << false;
    QTest::newRow("packed, Ctrl+S") << "Work.Phn" << true;
  }
  void savesTheOpenSectionInItsLayout() {
    QFETCH(QString, file);
    QFETCH(bool, by_key);
    const std::string path = dir_->File(file.toStdString());
    const NoteFile before = ReadNoteFile(path);
    const std::string& header = before.header;
    OpenNotebook(file.toStdString());
    // Changes of every kind: a pasted row, a deleted one, a cleared cell.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Новый\tУлица\t1\t2\t33-44-55\t\tзаметка"));
    Action("SpeedButton17")->trigger();
    window_->Grid()->SetSelection({0, 2, kGridColumns - 1, 2});
    Action("N31")->trigger();
    window_->Grid()->SetSelection({7, 1, 7, 1});
    Action("N35")->trigger();
    const Rows saved = GridRowsOf(*window_);
    if (by_key)
      QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    else
      Action("SpeedButton5")->trigger();
    QVERIFY(!NoteModified());

    const NoteFile notes = ReadNoteFile(path);
    // The header is written back unchanged.
    QCOMPARE(notes.header, header);
    // The rows not touched go back as they were stored; the changed ones as the grid holds them.
    auto expected = before.records;
    // The deleted grid row 2 is record index 1. Grid column 7 is field 6 of record 0.
    expected.erase(expected.begin() + 1);
    expected[0][6].clear();
    expected.push_back(RecordOfRow(saved.back()));
    QCOMPARE(notes.records, expected);
    // 40 records remain, since one was pasted and one deleted, so the fixed file is 256 + 128 * 40
    // bytes.
    if (file == QLatin1String("My.Phn")) QCOMPARE(SizeOf(path), 256 + 128 * 40);
    // The telephone is stored without its dashes.
    QCOMPARE(notes.records[39][1], std::string("334455"));

    Action("SpeedButton14")->trigger();
    ChooseSection(ListRowOf(file.toStdString()));
    QCOMPARE(RecordsOf(GridRowsOf(*window_)), RecordsOf(saved));
  }

  void editsCellsInPlaceAndSavesWhatWasTyped() {
    const std::string path = dir_->File("Work.Phn");
    OpenNotebook("Work.Phn");
    ResultGrid* grid = window_->Grid();
    grid->SetSelection({1, 3, 1, 3});
    grid->setFocus();
    // Enter edits the current cell; Escape puts its text back.
    const std::string name = Cp1251ToUtf8(grid->Model().Cell(1, 3));
    QVERIFY(!name.empty());
    QTest::keyClick(window_, Qt::Key_Return);
    QTRY_VERIFY(grid->Editing());
    // The editor open on the current cell (a closed one lingers until deleted).
    auto editor = [grid] {
      return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    };
    QVERIFY(editor());
    editor()->setText(QStringLiteral("Другая"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    QTRY_VERIFY(!grid->Editing());
    QCOMPARE(Cp1251ToUtf8(grid->Model().Cell(1, 3)), name);
    QVERIFY(!NoteModified());
    // The same text committed is no change.
    QVERIFY(grid->StartEditing());
    QTest::keyClick(editor(), Qt::Key_Return);
    QTRY_VERIFY(!grid->Editing());
    QVERIFY(!NoteModified());
    // Delete empties the cell, a change.
    QTest::keyClick(grid, Qt::Key_Delete);
    // Delete works on the selected cell without opening an editor.
    QCOMPARE(grid->Model().Cell(1, 3), std::string_view());
    QVERIFY(NoteModified());
    // A save given while the editor is open saves what was typed.
    QVERIFY(grid->StartEditing());
    editor()->setText(QStringLiteral("Садовая Анна"));
    // Ctrl+S with the editor open must commit its text before writing, and must close the editor.
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!grid->Editing());
    QVERIFY(!NoteModified());
    QCOMPARE(ReadNoteFile(path).records.at(2)[0], std::string("Садовая Анна"));
  }

  // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y take the paste back and do it again; the menu names it; an
  // open cell editor keeps Ctrl+Z for its own text.
  void undoAndRedoFromTheKeysAndTheMenu() {
    OpenNotebook("Work.Phn");
    const Rows before = GridRowsOf(*window_);
    QAction* undo = Action("UndoItem");
    QAction* redo = Action("RedoItem");
    QCOMPARE(undo->text(), QStringLiteral("О&тменить"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QString text;
    // Two hundred lines make the undo caption name a count.
    for (int k = 0; k < 200; ++k) text += QStringLiteral("Строка %1\r\n").arg(k);
    QGuiApplication::clipboard()->setText(text);
    Action("N64")->trigger();
    const Rows pasted = GridRowsOf(*window_);
    QCOMPARE(pasted.size(), before.size() + 200);
    QCOMPARE(undo->text(), QStringLiteral("О&тменить вставку 200 строк"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    ResultGrid* grid = window_->Grid();
    // The focus is on the grid rather than an editor, so Ctrl+Z reaches the window's undo.
    grid->setFocus();
    QTest::keyClick(window_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(GridRowsOf(*window_), before);
    // Undoing back to the state at opening clears the modified mark. Redoing sets it again.
    QVERIFY(!NoteModified());
    QCOMPARE(redo->text(), QStringLiteral("Ве&рнуть вставку 200 строк"));
    QVERIFY(redo->isEnabled());
    QVERIFY(!undo->isEnabled());
    QTest::keyClick(window_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(GridRowsOf(*window_), pasted);
    QVERIFY(NoteModified());
    undo->trigger();
    QCOMPARE(GridRowsOf(*window_), before);
    QTest::keyClick(window_, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(GridRowsOf(*window_), pasted);

    // In the cell editor, Ctrl+Z takes back what was typed there, not the paste.
    grid->SetSelection({1, 2, 1, 2});
    QVERIFY(grid->StartEditing());
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    const QString old = editor->text();
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    QVERIFY(editor->text() != old);
    // The line edit's own undo handles this key. The grid stays in edit mode and the row count
    // does not change.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(grid->Editing());
    QVERIFY(editor->text() != QStringLiteral("xyz"));
    QCOMPARE(GridRowsOf(*window_).size(), pasted.size());
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!grid->Editing());
    QCOMPARE(GridRowsOf(*window_), pasted);
    // The cancelled edit must leave no undo step of its own: the menu still names the paste.
    QCOMPARE(undo->text(), QStringLiteral("О&тменить вставку 200 строк"));
  }

  void savesAsInEitherLayout_data() {
    QTest::addColumn<bool>("from_section");
    QTest::addColumn<int>("type");
    // Type 1 is the fixed layout, stored as header byte 1. Type 2 is the packed layout, stored as
    // 5.
    QTest::newRow("section as fixed") << true << 1;
    QTest::newRow("section as packed") << true << 2;
    QTest::newRow("results as fixed") << false << 1;
    QTest::newRow("results as packed") << false << 2;
  }
  void savesAsInEitherLayout() {
    QFETCH(bool, from_section);
    QFETCH(int, type);
    const std::string my_before = test::TempDir::Read(dir_->File("My.Phn"));
    const NoteFile my_records = ReadNoteFile(dir_->File("My.Phn"));
    if (from_section) {
      OpenNotebook("My.Phn");
      window_->Grid()->SetSelection({1, 1, 1, 1});
      Action("N35")->trigger();
    } else {
      // The first seven subscribers of the directories.
      Action("SpeedButton1")->trigger();
      // This caps the search at seven results.
      Work().SetMaxOutItem(7);
      QVERIFY(Search());
      QCOMPARE(Work().Engine().FoundCount, 7);
      // Earlier messages are dropped, so the check below counts only what SaveGridAs reports.
      messenger_->messages.clear();
    }
    const Rows saved = GridRowsOf(*window_);
    // The name is given without an extension, and the file lands as Copy.Phn.
    window_->Dialogs()->SaveGridAs("Copy", static_cast<SaveType>(type));
    QCOMPARE(messenger_->messages.size(), std::size_t(0));
    const std::string path = dir_->File("Copy.Phn");
    const NoteFile notes = ReadNoteFile(path);
    QCOMPARE(int(notes.header[10]), type == 1 ? 1 : 5);
    if (from_section) {
      // A section's rows go out as they were stored, but for the cell that was cleared.
      auto expected = my_records.records;
      // The cell cleared above, column 1 of row 1, is field 0 of record 0.
      expected[0][0].clear();
      QCOMPARE(notes.records, expected);
    } else {
      QCOMPARE(notes.records, RecordsOf(saved));
    }
    if (type == 1) QCOMPARE(SizeOf(path), std::int64_t(256 + 128 * saved.size()));
    QVERIFY(!NoteModified());
    if (from_section) {
      // The header keeps its title and city; the old file is untouched.
      const std::string old_header = ReadNoteFile(dir_->File("My.Phn")).header;
      // Only byte 10, the layout marker, may differ from the source header.
      QCOMPARE(notes.header.substr(0, 10), old_header.substr(0, 10));
      QCOMPARE(notes.header.substr(11), old_header.substr(11));
      QCOMPARE(test::TempDir::Read(dir_->File("My.Phn")), my_before);
      // The open section is now the new file.
      window_->Grid()->SetSelection({2, 1, 2, 1});
      Action("N35")->trigger();
      Action("SpeedButton5")->trigger();
      QVERIFY(ReadNoteFile(path).records[0][2].empty());
      QCOMPARE(test::TempDir::Read(dir_->File("My.Phn")), my_before);
      Action("SpeedButton14")->trigger();
    } else {
      Action("N9")->trigger();
    }
    // The catalogue was loaded again: the new file is a section of the list.
    const int row = ListRowOf("Copy.Phn");
    // ListRowOf returns -1 for a file that is not listed.
    QVERIFY(row > 0);
    ChooseSection(row);
    // Its records, shown as the grid shows any (a telephone with its dashes).
    const auto shown = RecordsOf(GridRowsOf(*window_));
    const auto stored = ReadNoteFile(path).records;
    QCOMPARE(shown.size(), stored.size());
    // Only the first field of each record is compared.
    for (std::size_t k = 0; k < stored.size(); ++k) QCOMPARE(shown[k][0], stored[k][0]);
  }

  void saveAsAsksBeforeReplacingAFile() {
    OpenNotebook("My.Phn");
    const std::string work = test::TempDir::Read(dir_->File("Work.Phn"));
    messenger_->answers = {kResultCancel};
    window_->Dialogs()->SaveGridAs("Work", kSavePacked);
    QCOMPARE(messenger_->messages.back().text,
             std::string("Такой файл уже существует.\rПереписать?"));
    QCOMPARE(messenger_->messages.back().buttons, unsigned(kButtonOk | kButtonCancel | kDefaultNo));
    QCOMPARE(test::TempDir::Read(dir_->File("Work.Phn")), work);
    messenger_->answers = {kResultOk};
    // "work.phn" is expected to replace Work.Phn rather than add a lowercase file beside it. The
    // replaced file holds My.Phn's 40 records.
    window_->Dialogs()->SaveGridAs("work.phn", kSavePacked);
    QCOMPARE(ReadNoteFile(dir_->File("Work.Phn")).records.size(), std::size_t(40));
    QVERIFY(test::TempDir::Read(dir_->File("Work.Phn")) != work);
    QVERIFY(!std::filesystem::exists(dir_->File("work.phn")));
  }

  void saveAsOntoAnEmptyFileAsksNothing() {
    OpenNotebook("Work.Phn");
    // An empty file holds nothing to lose.
    dir_->Write("Empty.Phn", "");
    window_->Dialogs()->SaveGridAs("Empty", kSavePacked);
    QCOMPARE(messenger_->messages.size(), std::size_t(0));
    QCOMPARE(ReadNoteFile(dir_->File("Empty.Phn")).records.size(), std::size_t(40));
  }

  void ctrlSInTheDirectoryViewAsksForAName() {
    Work().SetMaxOutItem(3);
    QVERIFY(Search());
    auto* dialog = window_->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    bool asked = false;
    // With the dialog as context, the timer runs inside the dialog's own event loop once it is
    // shown.
    QTimer::singleShot(0, dialog, [&] {
      asked = dialog->isVisible();
      dialog->reject();
    });
    const std::set<std::string> names = NamesIn(dir_->path());
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(asked);
    // Rejecting the dialog must leave the folder's entries exactly as they were.
    QCOMPARE(NamesIn(dir_->path()), names);
  }

  void saveAsThroughTheSaveDialog() {
    OpenNotebook("My.Phn");
    const Rows saved = GridRowsOf(*window_);
    auto* dialog = window_->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    QVERIFY(dialog);
    bool answered = false;
    QTimer::singleShot(0, dialog, [&] {
      QVERIFY(dialog->isVisible());
      // The packed layout is preselected; the fixed one is chosen.
      dialog->selectNameFilter(dialog->nameFilters().at(0));
      dialog->selectFile(QString::fromStdString(dir_->File("Fixed")));
      answered = true;
      static_cast<QDialog*>(dialog)->accept();  // as its Save button does
    });
    Action("N57")->trigger();
    QVERIFY(answered);
    const std::string path = dir_->File("Fixed.Phn");
    // Fixed layout: 256 + 128 bytes for each row of the section.
    QCOMPARE(SizeOf(path), std::int64_t(256 + 128 * saved.size()));
    QCOMPARE(int(ReadNoteFile(path).header[10]), 1);
    Action("SpeedButton14")->trigger();
    ChooseSection(ListRowOf("Fixed.Phn"));
    QCOMPARE(GridRowsOf(*window_).size(), saved.size());
  }

  // Onto a file that exists, through the real dialog: the program asks once, in its own words;
  // the dialog asks nothing first. Enter on that question keeps the file (checked by the message
  // dialog's own tests); here "Отмена" does.
  void saveAsOntoAFileThatExistsAsksOnce() {
    OpenNotebook("My.Phn");
    const std::string work = test::TempDir::Read(dir_->File("Work.Phn"));
    auto* dialog = window_->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    QVERIFY(dialog);
    QStringList dialog_questions;
    QTimer::singleShot(0, dialog, [&] {
      dialog->selectFile(QString::fromStdString(dir_->File("Work.Phn")));
      // A question of the dialog's own runs inside accept(): note it and answer yes.
      QTimer::singleShot(0, dialog, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* box = qobject_cast<QMessageBox*>(w);
          if (box == nullptr || !box->isVisible()) continue;
          dialog_questions << box->text();
          box->button(QMessageBox::Yes)->click();
        }
      });
      static_cast<QDialog*>(dialog)->accept();
    });
    messenger_->answers = {kResultCancel};
    Action("N57")->trigger();
    // This runs the inner timer if it is still pending, so its scan happens before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(dialog_questions, QStringList());
    QCOMPARE(messenger_->messages.size(), std::size_t(1));
    // The program's own question is asked exactly once, and Cancel keeps Work.Phn's bytes.
    QCOMPARE(messenger_->messages[0].text, std::string("Такой файл уже существует.\rПереписать?"));
    QCOMPARE(test::TempDir::Read(dir_->File("Work.Phn")), work);
  }

  // The type column names databases in the program's words, not the MIME database's "unknown".
  void fileDialogsNameTheTypesOfTheFiles() {
    dir_->Write("notes.txt", "x");
    std::filesystem::create_directory(dir_->File("Архив"));
    auto* dialog = window_->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    QVERIFY(dialog);
    QVERIFY(dialog->iconProvider());
    // type() is queried directly for a database, a file named Street, an ordinary file and a
    // folder.
    const QAbstractFileIconProvider& types = *dialog->iconProvider();
    auto type_of = [&](const std::string& name) {
      return types.type(QFileInfo(QString::fromStdString(dir_->File(name))));
    };
    QCOMPARE(type_of("Work.Phn"), QStringLiteral("База данных"));
    QCOMPARE(type_of("My.Phn"), QStringLiteral("База данных"));
    QCOMPARE(type_of("Street"), QStringLiteral("Улицы"));
    QCOMPARE(type_of("notes.txt"), QStringLiteral("Файл"));
    QCOMPARE(type_of("Архив"), QStringLiteral("Папка"));
    // The column the user sees, as the dialog's own model fills it.
    dialog->setDirectory(QString::fromStdString(dir_->path()));
    auto* files = dialog->findChild<QFileSystemModel*>();
    QVERIFY(files);
    const QModelIndex work = files->index(QString::fromStdString(dir_->File("Work.Phn")));
    // QFileSystemModel fills its rows in the background, so the type column is polled with QTRY.
    QTRY_COMPARE(files->data(work.siblingAtColumn(2)).toString(), QStringLiteral("База данных"));
  }

  void createsSectionsThroughTheDialog() {
    CreateDirDialog& dialog = program_->FCreateDir();
    // From the directory view the window goes into the section list first.
    Action("N58")->trigger();
    QVERIFY(dialog.isVisible());
    QVERIFY(!window_->isEnabled());
    QCOMPARE(View(), GridView::kSections);
    QCOMPARE(window_->windowTitle(), kListCaption);
    QVERIFY(!Action("Button1")->isVisible());
    QVERIFY(!window_->Panel()->isEnabled());
    // The create button stays disabled on the empty form.
    QVERIFY(!dialog.Button1->isEnabled());

    dialog.Edit1->setText(QStringLiteral("New"));
    dialog.Edit2->setText(QStringLiteral("Новый раздел"));
    // Combo index 0 gives the fixed layout (header byte 1). Index 1 gives the packed layout (5).
    dialog.ComboBox1->setCurrentIndex(0);
    QVERIFY(dialog.Button1->isEnabled());
    dialog.Button1->click();
    const std::string path = dir_->File("New.Phn");
    // A new section is its 256-byte header alone.
    QCOMPARE(SizeOf(path), 256);
    QCOMPARE(int(ReadNoteFile(path).header[10]), 1);
    QVERIFY(!dialog.isVisible());
    QVERIFY(window_->isEnabled());
    QCOMPARE(View(), GridView::kSections);
    const int row = ListRowOf("New.Phn");
    QCOMPARE(Cp1251ToUtf8(window_->Grid()->Model().Cell(1, row)), std::string("Новый раздел"));
    // Four rows: the titles row and three sections.
    QCOMPARE(window_->Grid()->Model().RowCount(), 4);

    // An existing name is replaced only when the user says so.
    const std::string work = test::TempDir::Read(dir_->File("Work.Phn"));
    Action("N8")->trigger();  // in the section list: the create dialog
    QVERIFY(dialog.isVisible());
    // A name that already carries .Phn is not given a second extension.
    dialog.Edit1->setText(QStringLiteral("Work.Phn"));
    dialog.ComboBox1->setCurrentIndex(1);
    messenger_->answers = {kResultCancel};
    dialog.Button1->click();
    QCOMPARE(messenger_->messages.back().text,
             std::string("Такой файл уже существует.\rПереписать?"));
    QCOMPARE(test::TempDir::Read(dir_->File("Work.Phn")), work);
    QVERIFY(dialog.isVisible());
    messenger_->answers = {kResultOk};
    dialog.Button1->click();
    QCOMPARE(SizeOf(dir_->File("Work.Phn")), 256);
    QCOMPARE(int(ReadNoteFile(dir_->File("Work.Phn")).header[10]), 5);
    QVERIFY(!dialog.isVisible());
  }

  void creatingFromAChangedSectionAsksFirst() {
    OpenNotebook("My.Phn");
    window_->Grid()->SetSelection({1, 1, 1, 1});
    Action("N35")->trigger();
    // Cancel on the unsaved-changes prompt stops the create command: no dialog opens and the
    // section stays modified.
    messenger_->answers = {kResultCancel};
    Action("N58")->trigger();
    QCOMPARE(messenger_->messages.back().text, Prompt("Моя записная книжка"));
    QVERIFY(!program_->FCreateDir().isVisible());
    QCOMPARE(View(), GridView::kSection);
    QVERIFY(NoteModified());
    QVERIFY(window_->isEnabled());

    messenger_->answers = {kResultYes};
    Action("N58")->trigger();
    // Yes saves first, so the cleared cell is on disk before the list and the dialog appear.
    QVERIFY(ReadNoteFile(dir_->File("My.Phn")).records[0][0].empty());
    QCOMPARE(View(), GridView::kSections);
    QVERIFY(program_->FCreateDir().isVisible());
    program_->FCreateDir().Button2->click();
    QVERIFY(window_->isEnabled());
    QCOMPARE(View(), GridView::kSections);
  }

  void promptOnLeavingAnOpenSection_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("switching");
    // Each answer for each way out is the workspace's to test; here the window asks and follows.
    QTest::newRow("back, cancel") << int(kResultCancel) << false;
    QTest::newRow("switch, yes") << int(kResultYes) << true;
  }
  void promptOnLeavingAnOpenSection() {
    QFETCH(int, answer);
    QFETCH(bool, switching);
    const std::string path = dir_->File("My.Phn");
    const std::string before = test::TempDir::Read(path);
    OpenNotebook("My.Phn");
    QGuiApplication::clipboard()->setText(QStringLiteral("Новый"));
    // The pasted line adds row 41 and marks My.Phn modified.
    Action("SpeedButton17")->trigger();
    messenger_->answers = {static_cast<MessageResult>(answer)};
    Action(switching ? "N9" : "SpeedButton14")->trigger();
    QCOMPARE(messenger_->messages.size(), std::size_t(1));
    QCOMPARE(messenger_->messages[0].text, Prompt("Моя записная книжка"));
    QCOMPARE(messenger_->messages[0].caption, std::string("Внимание"));
    QCOMPARE(messenger_->messages[0].buttons, unsigned(kButtonYes | kButtonNo | kButtonCancel));
    if (answer == kResultCancel) {
      QCOMPARE(View(), GridView::kSection);
      QVERIFY(NoteModified());
      QCOMPARE(GridRowsOf(*window_).size(), std::size_t(41));
      QCOMPARE(test::TempDir::Read(path), before);
      return;
    }
    QVERIFY(!NoteModified());
    // After Yes, N9 leaves notebook mode and SpeedButton14 returns to the list.
    QCOMPARE(View(), switching ? GridView::kResults : GridView::kSections);
    // Saving with Yes adds one fixed record of 128 bytes.
    QCOMPARE(SizeOf(path), std::int64_t(before.size()) + (answer == kResultYes ? 128 : 0));
    if (answer == kResultYes) QCOMPARE(ReadNoteFile(path).records.back()[0], std::string("Новый"));
  }

  void promptOnClosing_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(kResultYes);
    QTest::newRow("no") << int(kResultNo);
    QTest::newRow("cancel") << int(kResultCancel);
  }
  void promptOnClosing() {
    QFETCH(int, answer);
    const std::string path = dir_->File("Work.Phn");
    // Phone.cfg is removed, so its existence afterwards proves the settings were written on this
    // close.
    std::filesystem::remove(dir_->File("Phone.cfg"));
    OpenNotebook("Work.Phn");
    window_->Grid()->SetSelection({1, 1, 1, 1});
    Action("N35")->trigger();
    messenger_->answers = {static_cast<MessageResult>(answer)};
    QVERIFY(!window_->close());  // refused while asking
    QCOMPARE(messenger_->messages.back().text, Prompt("Работа"));
    // close() returned before the answer took effect, so events are processed twice before
    // checking.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(window_->isVisible(), answer == kResultCancel);
    QCOMPARE(NoteModified(), answer == kResultCancel);
    // The settings are written whatever the answer.
    QVERIFY(std::filesystem::exists(dir_->File("Phone.cfg")));
    // Only Yes writes the cleared cell to disk.
    QCOMPARE(ReadNoteFile(path).records[0][0].empty(), answer == kResultYes);
  }

  void phoneCfgStartsInNotebookMode() {
    // A settings line "NoteBook 1" makes the program start in the section list.
    dir_->Write("Phone.cfg", "NoteBook 1\r\n");
    Restart();
    QCOMPARE(View(), GridView::kSections);
    QCOMPARE(window_->windowTitle(), kListCaption);
    QCOMPARE(ListedFiles(), (std::vector<std::string>{"My.Phn", "Work.Phn"}));
    QVERIFY(!Action("Button1")->isVisible());
  }

  void failedSaveKeepsTheOldFileAndTheChanges_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("save") << "save";
    QTest::newRow("yes on closing") << "close";
  }
  void failedSaveKeepsTheOldFileAndTheChanges() {
    QFETCH(QString, how);
    const std::string path = dir_->File("Work.Phn");
    const std::string before = test::TempDir::Read(path);
    const std::set<std::string> names = NamesIn(dir_->path());
    OpenNotebook("Work.Phn");
    QGuiApplication::clipboard()->setText(QStringLiteral("Новый\r\n"));
    Action("SpeedButton17")->trigger();
    {
      // The fault is keyed on the folder's path rather than one file's name.
      test::ScopedFileFault full(FileOp::kWrite, ENOSPC, dir_->path());
      messenger_->answers = {kResultYes};
      if (how == QLatin1String("save")) {
        Action("SpeedButton5")->trigger();
      } else {
        QVERIFY(!window_->close());
        QCoreApplication::processEvents();
        QVERIFY(window_->isVisible());
      }
    }
    QCOMPARE(messenger_->messages.back().caption, std::string("Ошибка"));
    QVERIFY(messenger_->messages.back().kind == MessageKind::kError);
    QCOMPARE(test::TempDir::Read(path), before);
    // A failed save must leave no new entry in the folder, and the old file byte for byte.
    QCOMPARE(NamesIn(dir_->path()), names);
    QVERIFY(NoteModified());
    QCOMPARE(View(), GridView::kSection);
    QCOMPARE(GridRowsOf(*window_).size(), std::size_t(41));
    // Once the disk has room again the same save goes through.
    Action("SpeedButton5")->trigger();
    QCOMPARE(ReadNoteFile(path).records.size(), std::size_t(41));
    QVERIFY(!NoteModified());
  }

 private:
  void Start() {
    StartProgram();
    // Messages from startup are dropped, so each slot counts only its own.
    messenger_->messages.clear();
  }
  void Restart() {
    StopProgram();
    Start();
  }

  std::string Title(int column) const {
    // Row 0 of the grid model holds the column titles, in CP1251.
    return Cp1251ToUtf8(window_->Grid()->Model().Cell(column, 0));
  }
  // The file names the section list shows, top to bottom.
  std::vector<std::string> ListedFiles() const {
    std::vector<std::string> files;
    for (const auto& row : GridRowsOf(*window_)) files.push_back(row[2]);
    return files;
  }
  int ListRowOf(const std::string& file) const {
    const std::vector<std::string> files = ListedFiles();
    const auto at = std::find(files.begin(), files.end(), file);
    // Returns the grid row, where the first listed file is row 1 because row 0 is the titles, or
    // -1 when the file is not listed.
    return at == files.end() ? -1 : static_cast<int>(at - files.begin()) + 1;
  }
  // Opens the section of file from the section list, whatever the window shows.
  void OpenSection(const std::string& file) {
    // A failed check here returns only from this helper. The calling slot goes on, but it is
    // already marked failed.
    QCOMPARE(View(), GridView::kSections);
    const int row = ListRowOf(file);
    QVERIFY(row > 0);
    ChooseSection(row);
    QCOMPARE(View(), GridView::kSection);
  }
  void OpenNotebook(const std::string& file) {
    Action("N9")->trigger();
    OpenSection(file);
  }
  void FillForm7(const std::array<std::string, 7>& fields) {
    // The seven edits follow the stored field order, which is why a typed array can be compared
    // directly with a record read from disk.
    for (std::size_t f = 0; f < fields.size(); ++f)
      program_->Form7().Edits[f]->setText(QString::fromStdString(fields[f]));
  }
};

QTEST_MAIN(NotebookModeTest)
#include "notebook_mode_test.moc"
