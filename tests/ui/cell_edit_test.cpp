// Editing cells in place in the result grid, through the real widget inside a main window that
// has window-wide Return, Enter and Escape shortcuts as the program's has: which inputs start the
// editor and when, what a commit, Escape, Delete and leaving the editor do to the cell and to
// cellsChanged, and the refusal of text Windows-1251 cannot hold.

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QMainWindow>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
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

std::string W(const QString& text) {
  return abonix::Utf8ToCp1251(text.toStdString()).bytes;
}

enum class Trigger { DoubleClick, F2, TypedKey, StartEditing };

}  // namespace

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(GridOptions)

class CellEditTest : public QObject {
  Q_OBJECT

 private:
  // Records the keys that reach the window itself, as a main window's key handler would see them.
  class KeyRecordingWindow : public QMainWindow {
   public:
    QList<int> keys;

   protected:
    void keyPressEvent(QKeyEvent* event) override {
      keys << event->key();
      QMainWindow::keyPressEvent(event);
    }
  };
  // The rows outlive the window whose grid shows them.
  std::unique_ptr<abonix::test::GridOverWorkspace> rows;
  std::unique_ptr<KeyRecordingWindow> window;
  ResultGrid* grid = nullptr;
  QLineEdit* search_box = nullptr;
  int enter_fired = 0;
  int escape_fired = 0;
  std::unique_ptr<QAbstractItemModelTester> tester;
  std::unique_ptr<QSignalSpy> changed;
  bool section_open = true;

  QString Cell(int col, int row) const { return abonix::FromCp1251(grid->Model().Cell(col, row)); }
  QPoint CellPoint(int col, int row) const {
    return grid->visualRect(grid->Model().index(row - 1, col)).center();
  }
  void Click(int col, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(col, row));
  }
  QLineEdit* Editor() const {
    return grid->Editing() ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
  }
  // Keys go where the user's keys go: to the focus widget, shortcuts first.
  static void Key(Qt::Key key, const QString& text = {}) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, text, Qt::NoModifier);
  }
  // Typed text, one character (or surrogate pair) a key press, Cyrillic and beyond included.
  static void Type(const QString& text) {
    for (qsizetype k = 0; k < text.size(); ++k) {
      const qsizetype n = text.at(k).isHighSurrogate() ? 2 : 1;
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_A, text.mid(k, n),
                          Qt::NoModifier);
      k += n - 1;
    }
  }
  bool Start(Trigger how, int col, int row) {
    grid->SetSelection({col, row, col, row});
    switch (how) {
      case Trigger::DoubleClick:
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(col, row));
        break;
      case Trigger::F2:
        Key(Qt::Key_F2);
        break;
      case Trigger::TypedKey:
        Key(Qt::Key_Z, QStringLiteral("Ж"));
        break;
      case Trigger::StartEditing:
        grid->StartEditing();
        break;
    }
    return Editor() != nullptr;
  }
  void WaitClosed() {
    QTRY_VERIFY(!grid->Editing());
    QCOMPARE(grid->Options(), GridOptions::SectionLayout);
  }

 private Q_SLOTS:
  void init() {
    window = std::make_unique<KeyRecordingWindow>();
    auto* central = new QWidget(window.get());
    auto* layout = new QVBoxLayout(central);
    search_box = new QLineEdit(central);
    rows = std::make_unique<abonix::test::GridOverWorkspace>();
    grid = new ResultGrid(rows->model, central);
    layout->addWidget(search_box);
    layout->addWidget(grid);
    window->setCentralWidget(central);
    // The main window's default and cancel buttons.
    enter_fired = escape_fired = 0;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      int& fired = key == Qt::Key_Escape ? escape_fired : enter_fired;
      connect(new QShortcut(QKeySequence(key), window.get()), &QShortcut::activated,
              [&fired] { ++fired; });
    }
    section_open = true;
    grid->SetSectionOpenQuery([this] { return section_open; });
    tester = std::make_unique<QAbstractItemModelTester>(
        &grid->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    rows->SetRowCount(6);
    for (int r = 1; r < 6; ++r) {
      ResultRow row;
      row[0].Assign(std::to_string(r));
      row[1].Assign(W(QStringLiteral("Иванов %1").arg(r)));
      row[5].Assign("12-34-5" + std::to_string(r));
      rows->SetRow(r, row);
    }
    // A cell's text that changes, by an edit or Delete.
    changed = std::make_unique<QSignalSpy>(&grid->Model(), &QAbstractItemModel::dataChanged);
    grid->SetGridOptions(GridOptions::SectionLayout);
    window->resize(760, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
  }
  void cleanup() {
    changed.reset();
    tester.reset();
    window.reset();
    rows.reset();
  }

  void startsOnlyInAnOpenSectionUnderCellSelection_data() {
    QTest::addColumn<Trigger>("how");
    QTest::addColumn<bool>("open");
    QTest::addColumn<GridOptions>("layout");
    QTest::addColumn<bool>("edits");
    const std::pair<const char*, Trigger> triggers[] = {{"double click", Trigger::DoubleClick},
                                                        {"F2", Trigger::F2},
                                                        {"typed key", Trigger::TypedKey},
                                                        {"Enter", Trigger::StartEditing}};
    for (const auto& [name, how] : triggers) {
      QTest::addRow("%s, section", name) << how << true << GridOptions::SectionLayout << true;
      QTest::addRow("%s, cell block", name) << how << true << GridOptions::CellBlockLayout << true;
      QTest::addRow("%s, no section", name) << how << false << GridOptions::SectionLayout << false;
      QTest::addRow("%s, row block", name) << how << true << GridOptions::RowBlockLayout << false;
      QTest::addRow("%s, results", name) << how << false << GridOptions::ResultLayout << false;
    }
  }
  void startsOnlyInAnOpenSectionUnderCellSelection() {
    QFETCH(Trigger, how);
    QFETCH(bool, open);
    QFETCH(GridOptions, layout);
    QFETCH(bool, edits);
    section_open = open;
    grid->SetGridOptions(layout);
    QSignalSpy double_clicked(grid, &ResultGrid::cellDoubleClicked);

    QCOMPARE(Start(how, 2, 3), edits);
    QCOMPARE(grid->Options(), edits ? GridOptions::EditLayout : layout);
    if (how == Trigger::DoubleClick) QCOMPARE(double_clicked.size(), 1);
    if (!edits) {
      QCOMPARE(Cell(2, 3), QString());
      return;
    }
    QCOMPARE(grid->currentIndex(), grid->Model().index(2, 2));
    QCOMPARE(grid->EditStart.Row, 3);
    QCOMPARE(grid->EditStart.Col, 2);
    // A typed key replaces the text; the other ways show it.
    QCOMPARE(Editor()->text(), how == Trigger::TypedKey ? QStringLiteral("Ж") : QString());
  }

  void editorOpensInView_data() {
    QTest::addColumn<Trigger>("how");
    QTest::newRow("F2") << Trigger::F2;
    QTest::newRow("typed key") << Trigger::TypedKey;
    QTest::newRow("Enter") << Trigger::StartEditing;
  }
  void editorOpensInView() {
    QFETCH(Trigger, how);
    rows->SetRowCount(300);
    grid->SetSelection({4, 250, 4, 250});
    grid->SetTopRow(1);  // the user scrolled away from the current cell
    if (how == Trigger::StartEditing)
      grid->StartEditing();
    else
      Key(how == Trigger::F2 ? Qt::Key_F2 : Qt::Key_Z,
          how == Trigger::F2 ? QString() : QStringLiteral("z"));
    QVERIFY(Editor() != nullptr);
    QVERIFY(grid->viewport()->rect().contains(Editor()->geometry().center()));
  }

  void editorOpensWithTheCursorAfterTheText_data() {
    QTest::addColumn<Trigger>("how");
    QTest::newRow("F2") << Trigger::F2;
    QTest::newRow("double click") << Trigger::DoubleClick;
    QTest::newRow("Enter") << Trigger::StartEditing;
  }
  // As in a spreadsheet: typing after F2 adds to the text, nothing is selected to be replaced.
  void editorOpensWithTheCursorAfterTheText() {
    QFETCH(Trigger, how);
    QVERIFY(Start(how, 1, 3));
    QVERIFY(!Editor()->hasSelectedText());
    QCOMPARE(Editor()->cursorPosition(), int(Editor()->text().size()));
    Type(QStringLiteral("а"));
    Key(Qt::Key_Return);
    WaitClosed();
    QCOMPARE(Cell(1, 3), QStringLiteral("Иванов 3а"));
  }

  void keysThatMoveDoNotStartEditing() {
    grid->SetSelection({1, 2, 1, 2});
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Tab})
      Key(key);
    QVERIFY(!grid->Editing());
    QCOMPARE(grid->Options(), GridOptions::SectionLayout);
    QVERIFY(grid->currentIndex() != grid->Model().index(1, 1));
  }

  void returnCommitsUnderTheWindowShortcut() {
    QVERIFY(Start(Trigger::F2, 1, 2));
    Editor()->selectAll();
    Type(QStringLiteral("Петров-Водкин"));
    Key(Qt::Key_Return);
    WaitClosed();
    QCOMPARE(grid->Model().Cell(1, 2), W(QStringLiteral("Петров-Водкин")));
    QCOMPARE(grid->EditStart.Text, W(QStringLiteral("Иванов 2")));
    QCOMPARE(changed->size(), 1);
    QCOMPARE(enter_fired, 0);
    QCOMPARE(window->keys, QList<int>());
    QVERIFY(grid->hasFocus());

    // The keypad's Enter likewise.
    QVERIFY(Start(Trigger::TypedKey, 3, 4));
    Key(Qt::Key_Enter);
    WaitClosed();
    QCOMPARE(Cell(3, 4), QStringLiteral("Ж"));
    QCOMPARE(changed->size(), 2);
    QCOMPARE(enter_fired, 0);

    // Without an editor, Return is the window's again.
    Key(Qt::Key_Return);
    QCOMPARE(enter_fired, 1);
    Key(Qt::Key_F5);  // a key nobody handles does come up to the window
    QCOMPARE(window->keys, QList<int>{Qt::Key_F5});
  }

  void commitWithoutChangeIsNoChange() {
    QVERIFY(Start(Trigger::DoubleClick, 5, 3));
    QCOMPARE(Editor()->text(), QStringLiteral("12-34-53"));
    Key(Qt::Key_Return);
    WaitClosed();
    QCOMPARE(Cell(5, 3), QStringLiteral("12-34-53"));
    // Typed back to what it was: still no change.
    QVERIFY(Start(Trigger::F2, 1, 1));
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("1"));
    Key(Qt::Key_Return);
    WaitClosed();
    QCOMPARE(Cell(1, 1), QStringLiteral("Иванов 1"));
    QCOMPARE(changed->size(), 0);
  }

  void escapeRestoresTheCell() {
    QVERIFY(Start(Trigger::TypedKey, 1, 4));
    Type(QStringLiteral("уравлёв"));
    Key(Qt::Key_Escape);
    WaitClosed();
    QCOMPARE(Cell(1, 4), QStringLiteral("Иванов 4"));
    QCOMPARE(changed->size(), 0);
    QCOMPARE(escape_fired, 0);
    // Escape puts back the text the editor started from, whatever reached the cell meanwhile.
    QVERIFY(Start(Trigger::F2, 1, 4));
    grid->Model().SetCell(1, 4, "x");
    Key(Qt::Key_Escape);
    WaitClosed();
    QCOMPARE(Cell(1, 4), QStringLiteral("Иванов 4"));
    QCOMPARE(escape_fired, 0);
    Key(Qt::Key_Escape);  // without an editor, the window's
    QCOMPARE(escape_fired, 1);
  }

  void leavingTheEditorCommits() {
    QVERIFY(Start(Trigger::TypedKey, 2, 1));
    Type(QStringLiteral("ул. Ленина"));
    Click(6, 5);
    WaitClosed();
    QCOMPARE(Cell(2, 1), QStringLiteral("Жул. Ленина"));
    QCOMPARE(changed->size(), 1);
    // The click only moved the current cell; it opened no editor there.
    QCOMPARE(grid->currentIndex(), grid->Model().index(4, 6));
  }

  void commandsTakeTheEditFirst() {
    // A command the editor does not claim the shortcut of reads the cells: it ends the edit.
    QVERIFY(Start(Trigger::F2, 1, 1));
    Editor()->selectAll();
    Type(QStringLiteral("Петров"));
    grid->EndEditing();
    QVERIFY(!grid->Editing());
    QCOMPARE(grid->Options(), GridOptions::SectionLayout);
    QCOMPARE(Cell(1, 1), QStringLiteral("Петров"));
    QCOMPARE(changed->size(), 1);
    grid->EndEditing();  // nothing open: nothing happens
    QCOMPARE(changed->size(), 1);

    // Rows dropped or reordered under an open editor take its text first, never lose it.
    QVERIFY(Start(Trigger::TypedKey, 1, 3));
    Type(QStringLiteral("ук"));
    rows->ws.N31Click(2, 2);
    QVERIFY(!grid->Editing());
    QCOMPARE(Cell(1, 2), QStringLiteral("Жук"));
    QCOMPARE(changed->size(), 2);
    QVERIFY(Start(Trigger::TypedKey, 5, 4));
    rows->ws.BeginSort(5);
    QVERIFY(!grid->Editing());
    QCOMPARE(Cell(5, 1), QStringLiteral("Ж"));  // telephones sort as numbers: shortest first
    QCOMPARE(changed->size(), 3);
    QVERIFY(Start(Trigger::TypedKey, 2, 4));
    rows->SetRowCount(3);
    QVERIFY(!grid->Editing());
    QCOMPARE(grid->Options(), GridOptions::SectionLayout);
    QCOMPARE(changed->size(), 4);
  }

  void tabCommitsAndLeavesTheGrid() {
    QVERIFY(Start(Trigger::TypedKey, 3, 2));
    Key(Qt::Key_Tab);
    WaitClosed();
    QCOMPARE(Cell(3, 2), QStringLiteral("Ж"));
    QCOMPARE(changed->size(), 1);
    // As from the grid between edits: on to the next control, the current cell where it was.
    QCOMPARE(QApplication::focusWidget(), search_box);
    QCOMPARE(grid->currentIndex(), grid->Model().index(1, 3));
  }

  void deleteEmptiesTheTopLeftCell() {
    grid->SetSelection({1, 2, 5, 3});
    Key(Qt::Key_Delete);
    QCOMPARE(Cell(1, 2), QString());
    QCOMPARE(Cell(5, 2), QStringLiteral("12-34-52"));
    QCOMPARE(Cell(1, 3), QStringLiteral("Иванов 3"));
    QCOMPARE(changed->size(), 1);
    Key(Qt::Key_Delete);  // empty already: no change
    QCOMPARE(changed->size(), 1);
    QVERIFY(!grid->Editing());

    // Not in whole-row selection, not outside a section.
    grid->SetGridOptions(GridOptions::RowBlockLayout);
    grid->SetSelection({0, 4, 7, 4});
    Key(Qt::Key_Delete);
    section_open = false;
    grid->SetGridOptions(GridOptions::SectionLayout);
    grid->SetSelection({1, 4, 1, 4});
    Key(Qt::Key_Delete);
    QCOMPARE(Cell(0, 4), QStringLiteral("4"));
    QCOMPARE(Cell(1, 4), QStringLiteral("Иванов 4"));
    QCOMPARE(changed->size(), 1);
  }

  void textOutsideCp1251IsRefused() {
    QVERIFY(Start(Trigger::F2, 1, 5));
    Key(Qt::Key_End);
    Type(QStringLiteral("日"));
    Type(QString::fromUtf8("\xF0\x9F\x98\x80"));  // an emoji
    Type(QStringLiteral("€"));                    // 1251 has it
    QCOMPARE(Editor()->text(), QStringLiteral("Иванов 5€"));
    Key(Qt::Key_Return);
    WaitClosed();
    QCOMPARE(grid->Model().Cell(1, 5), W(QStringLiteral("Иванов 5€")));
    QCOMPARE(changed->size(), 1);

    // Whatever gets past an editor is refused by the grid and the model, the cell unchanged.
    QVERIFY(!grid->StringGrid1SetEditText(1, 5, QStringLiteral("Ли 日")));
    QVERIFY(!grid->Model().setData(grid->Model().index(4, 1), QStringLiteral("日")));
    QCOMPARE(grid->Model().Cell(1, 5), W(QStringLiteral("Иванов 5€")));
    QCOMPARE(changed->size(), 1);
    QVERIFY(grid->Model().flags(grid->Model().index(4, 1)) & Qt::ItemIsEditable);
  }

  void editorHoldsAtMost255Characters() {
    QVERIFY(Start(Trigger::F2, 7, 1));
    Type(QString(300, QLatin1Char('a')));
    Key(Qt::Key_Return);
    WaitClosed();
    QCOMPARE(grid->Model().Cell(7, 1), std::string(255, 'a'));

    // A longer text that came in another way is not cut by merely opening it.
    const std::string pasted(300, '\xE0');
    grid->Model().SetCell(7, 2, pasted);
    const qsizetype changes = changed->size();
    QVERIFY(Start(Trigger::DoubleClick, 7, 2));
    Key(Qt::Key_Return);
    WaitClosed();
    QCOMPARE(grid->Model().Cell(7, 2), pasted);
    QCOMPARE(changed->size(), changes);
  }
};

QTEST_MAIN(CellEditTest)
#include "cell_edit_test.moc"
