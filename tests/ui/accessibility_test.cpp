// What a screen reader learns of the windows, read through Qt's accessibility interfaces as the
// platform's bridge reads them: every control's name, the grid's cells with their columns, the
// mode lists' hints, and the status changes it is told of.

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "find_control.h"
#include "program_fixture.h"
#include "ui/accessibility.h"
#include "ui/add_record_dialog.h"
#include "ui/export_dialog.h"
#include "ui/goto_row_dialog.h"
#include "ui/header_editor.h"
#include "ui/import_preview_dialog.h"
#include "ui/mode_box.h"
#include "ui/options_window.h"
#include "ui/search_panel_widget.h"
#include "ui/statistics_window.h"
#include "ui/status_bar.h"

namespace abonix::test {

namespace {

// The name a reader speaks for a control. A plain drop-down list names itself by its chosen
// item on this platform and is known by the label the bridge reports beside it.
QString SpokenName(QWidget& control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&control);
  // A control with no accessible interface gets a placeholder name. The comparison then fails
  // showing that value instead of dereferencing null.
  if (iface == nullptr) return QStringLiteral("<no interface>");
  // Combo boxes other than NamedComboBox are named by the first control in their Label relation.
  // Every other control, NamedComboBox included, reports its own Name text.
  if (iface->role() == QAccessible::ComboBox && qobject_cast<NamedComboBox*>(&control) == nullptr) {
    const auto labels = iface->relations(QAccessible::Label);
    // With no Label relation the name is empty, and everyTabStopHasAName then reports that control
    // as unnamed.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
  }
  return iface->text(QAccessible::Name);
}

// The controls of window that take the keyboard, as Tab reaches them (file dialogs, which Qt
// names itself, left out; an editable list's own text box is the list's part).
std::vector<QWidget*> TabStops(QWidget& window) {
  std::vector<QWidget*> stops;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // A control is left out if its focus policy lacks the Tab bit (NoFocus, ClickFocus) or if it
    // would stay hidden while window is shown. Visibility is judged relative to window, so the
    // window need not be on screen.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&window)) continue;
    bool inner = false;
    // The walk stops at window, so only ancestors below it count. Any QFileDialog or QComboBox
    // among them marks the control as part of that widget.
    for (QWidget* up = w->parentWidget(); up != nullptr && up != &window; up = up->parentWidget())
      if (qobject_cast<QFileDialog*>(up) || qobject_cast<QComboBox*>(up)) inner = true;
    if (!inner) stops.push_back(w);
  }
  return stops;
}

// What the update handler was told: which control, what change, and the control's name then.
struct Heard {
  QString control;
  QAccessible::Event type;
  QString name;
};
// The update handler is a plain function with no context, so the collecting vector is reached
// through this pointer. While it is null, Listen records nothing.
std::vector<Heard>* g_heard = nullptr;
void Listen(QAccessibleEvent* event) {
  if (g_heard == nullptr || event->object() == nullptr) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  // The name is read when the event arrives, so later renames do not alter what was recorded.
  g_heard->push_back({event->object()->objectName(), event->type(),
                      iface != nullptr ? iface->text(QAccessible::Name) : QString()});
}

}  // namespace

class AccessibilityTest : public QObject, private ProgramFixture {
  Q_OBJECT

  QWidget& Window(const QByteArray& name) {
    // Any name not matched here falls through to FGoToStr.
    if (name == "Form1") return *window_;
    if (name == "FOptions") return program_->FOptions();
    if (name == "Form5") return program_->Form5();
    if (name == "Form7") return program_->Form7();
    if (name == "Form9") return program_->Form9();
    return program_->FGoToStr();
  }

 private Q_SLOTS:
  // The program is started once for all test functions. State that one test changes, such as the
  // max output count or preferences, carries into the next.
  void initTestCase() {
    MakeFolder();
    StartProgram();
  }
  void cleanupTestCase() { CleanUp(); }

  void controlsGiveTheirNames_data() {
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("name");
    const struct {
      const char* window;
      const char* control;
      const char* name;
    } rows[] = {
        {"Form1", "Edit1", "Фамилия"},
        {"Form1", "Edit6", "Вторая фамилия"},
        {"Form1", "Edit2", "Улица"},
        {"Form1", "Edit3", "Дом"},
        {"Form1", "Edit4", "Квартира"},
        {"Form1", "Edit5", "Телефон"},
        {"Form1", "ComboBox1", "Режим поиска фамилии"},
        {"Form1", "ComboBox6", "Режим поиска второй фамилии"},
        {"Form1", "ComboBox2", "Режим поиска улицы"},
        {"Form1", "ComboBox3", "Режим поиска дома"},
        {"Form1", "ComboBox4", "Режим поиска квартиры"},
        {"Form1", "ComboBox5", "Режим поиска телефона"},
        {"Form1", "MaskEdit1", "Тип организации 1"},
        {"Form1", "MaskEdit2", "Тип организации 2"},
        {"Form1", "MaskEdit3", "Ключевое слово 1"},
        {"Form1", "MaskEdit8", "Ключевое слово 6"},
        {"Form1", "FBoxPhoneCode", "Код города"},
        {"Form1", "ComboBox8", "Город"},
        {"Form1", "StringGrid1", "Записи"},
        {"Form1", "ProgressBar1", "Ход поиска"},
        {"FOptions", "Memo1", "Журнал команд"},
        {"FOptions", "MaskEdit2", "Команда"},
        {"FOptions", "MaskEdit1", "Макс. число выводимых элементов"},
        {"FOptions", "MaskEdit3", "Высота ячейки таблицы"},
        {"FOptions", "Mask63", "Маска '?' - автопереключение"},
        {"FOptions", "Button1", "Закрыть"},
        {"Form5", "StringGrid1", "Статистика"},
        {"Form5", "Button1", "Закрыть"},
        {"Form7", "Edit1", "Фамилия"},
        {"Form7", "Edit6", "День рождения"},
        {"Form7", "Button1", "Добавить"},
        {"Form9", "Edit1", "Наименование"},
        {"Form9", "BoxFormat", "Формат"},
        {"Form9", "BoxPhoneCode", "Код города"},
        {"FGoToStr", "Edit1", "Номер строки"},
    };
    // Each row is tagged "window.control", for example "Form1.Edit1", so a failure names the exact
    // control.
    for (const auto& r : rows)
      QTest::addRow("%s.%s", r.window, r.control)
          << QByteArray(r.window) << QByteArray(r.control) << QString::fromUtf8(r.name);
  }
  void controlsGiveTheirNames() {
    QFETCH(QByteArray, window);
    QFETCH(QByteArray, control);
    QFETCH(QString, name);
    QCOMPARE(SpokenName(*Find<QWidget>(Window(window), control.constData())), name);
  }

  // A control added without a label or a name is caught here, whatever its window.
  void everyTabStopHasAName_data() {
    QTest::addColumn<QByteArray>("window");
    // One row per window. Every window named in Window() is covered.
    for (const char* w : {"Form1", "FOptions", "Form5", "Form7", "Form9", "FGoToStr"})
      QTest::newRow(w) << QByteArray(w);
  }
  void everyTabStopHasAName() {
    QFETCH(QByteArray, window);
    const std::vector<QWidget*> stops = TabStops(Window(window));
    // An empty list would let the loop below pass without checking anything, so at least one tab
    // stop is required.
    QVERIFY(!stops.empty());
    for (QWidget* stop : stops)
      QVERIFY2(!SpokenName(*stop).trimmed().isEmpty(), qPrintable(stop->objectName()));
  }

  void dialogsMadeOnDemandNameTheirBoxes() {
    ExportDialog exporting;
    // The dialogs are built here on the stack, not through the program. Their box names keep the
    // trailing colon of the label beside them.
    QCOMPARE(SpokenName(*Find<QComboBox>(exporting, "ComboBoxFormat")), QStringLiteral("Формат:"));
    QCOMPARE(SpokenName(*Find<QComboBox>(exporting, "ComboBoxSeparator")),
             QStringLiteral("Разделитель:"));
    for (QWidget* stop : TabStops(exporting))
      QVERIFY2(!SpokenName(*stop).trimmed().isEmpty(), qPrintable(stop->objectName()));

    CsvTable table;
    // The header flag makes the first line the column titles. field_of_column maps column 0 to
    // field 0 and column 1 to field 1, so ComboBoxField2 (the second column) is named after its
    // title, "Телефон".
    table.lines = {{"Фамилия", "Телефон"}, {"Иванов", "625892"}};
    table.line_numbers = {1, 2};
    CsvMapping mapping;
    mapping.header = true;
    mapping.field_of_column = {0, 1};
    ImportPreviewDialog preview(table, mapping, QStringLiteral("a.csv"), QStringLiteral("раздел"));
    QCOMPARE(SpokenName(*Find<QComboBox>(preview, "ComboBoxField2")),
             QStringLiteral("Поле столбца Телефон"));
    for (QWidget* stop : TabStops(preview))
      QVERIFY2(!SpokenName(*stop).trimmed().isEmpty(), qPrintable(stop->objectName()));
  }

  // Picture-only buttons speak their hint, which follows the program's state.
  void toolButtonsSpeakTheirHints() {
    auto* bar = Find<QToolBar>(*window_, "CoolBar1");
    int named = 0;
    for (QAction* action : bar->actions()) {
      QWidget* button = bar->widgetForAction(action);
      // Actions with no widget, hidden actions and separators are skipped, so only buttons a user
      // can reach are checked.
      if (button == nullptr || !action->isVisible() || action->isSeparator()) continue;
      // The expected name is the action's text, or its tooltip when the text is empty.
      QCOMPARE(SpokenName(*button), action->text().isEmpty() ? action->toolTip() : action->text());
      QVERIFY2(!SpokenName(*button).isEmpty(), qPrintable(button->objectName()));
      ++named;
    }
    // At least ten buttons must have been checked, so a toolbar that came up empty cannot pass.
    QVERIFY(named >= 10);
    // Notebook mode changes the notebook button's hint; its name follows.
    QAction* notebook = Action("SpeedButton1");
    const QString before = notebook->toolTip();
    // Triggering toggles notebook mode, and the hint may change only through the event loop, hence
    // QTRY. The second trigger puts the mode and hint back for later tests.
    notebook->trigger();
    QTRY_VERIFY(notebook->toolTip() != before);
    QCOMPARE(SpokenName(*bar->widgetForAction(notebook)), notebook->toolTip());
    notebook->trigger();
    QTRY_COMPARE(notebook->toolTip(), before);
  }

  // Each mode says what it finds, with an example; a reader gets the chosen one's as the list's
  // description and its value is the chosen mode.
  void modeListsExplainEveryMode() {
    SearchPanelWidget& panel = *window_->Panel();
    // The mode lists are numbered 1 to 6 in ModeList.
    for (int n = 1; n <= 6; ++n) {
      ModeBox& box = *panel.ModeList(n);
      for (int i = 0; i < box.count(); ++i) {
        const QString hint = box.itemData(i, Qt::ToolTipRole).toString();
        // Each hint opens with its item's own text and " — ". The literal compared at the end of
        // this test shows the pattern: "вхождение — …".
        QVERIFY2(hint.startsWith(box.itemText(i) + QStringLiteral(" — ")),
                 qPrintable(box.objectName() + QLatin1Char(' ') + hint));
        QVERIFY2(hint.contains(QStringLiteral("найдёт")), qPrintable(hint));
      }
      // Selecting the last item checks that Value, Description and the box's tooltip all follow
      // the chosen item rather than the first.
      box.setCurrentIndex(box.count() - 1);
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
      QCOMPARE(iface->text(QAccessible::Value), box.itemText(box.count() - 1));
      QCOMPARE(iface->text(QAccessible::Description),
               box.itemData(box.count() - 1, Qt::ToolTipRole).toString());
      QCOMPARE(box.toolTip(), iface->text(QAccessible::Description));
      // The list exposes exactly one accessible child, its popup view.
      QCOMPARE(iface->childCount(), 1);
      QCOMPARE(iface->child(0)->object(), box.view());
    }
    panel.ResetModes();
    // After ResetModes, list 2's tooltip is the hint of item 0. List 6's tooltip is checked
    // against a literal text.
    QCOMPARE(panel.ModeList(2)->toolTip(),
             panel.ModeList(2)->itemData(0, Qt::ToolTipRole).toString());
    QCOMPARE(panel.ModeList(6)->toolTip(),
             QStringLiteral("вхождение — текст в любом месте: «ван» найдёт «Иванов»"));
  }

  // A cell reads with its column's title; its row reads whole as its description.
  void gridCellsReadWithTheirColumns() {
    // The search below must leave at least one row, since row 0 is read column by column.
    Work().SetMaxOutItem(3);
    QVERIFY(Search());
    ResultGrid& grid = *window_->Grid();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    QVERIFY(iface->tableInterface() != nullptr);
    const GridModel& model = grid.Model();
    QVERIFY(model.rowCount() > 0);
    bool phone_seen = false;
    for (int col = 0; col < model.columnCount(); ++col) {
      // The header title is trimmed, so padding in the header is not expected in the spoken name.
      const QString title = model.headerData(col, Qt::Horizontal).toString().trimmed();
      const QString text = model.index(0, col).data().toString();
      QAccessibleInterface* cell = iface->tableInterface()->cellAt(0, col);
      QVERIFY(cell != nullptr);
      // A cell's name is "title: text". For a column titled Телефон holding 625892, that gives
      // "Телефон: 625892".
      QCOMPARE(cell->text(QAccessible::Name), title + QStringLiteral(": ") + text);
      // The row description is checked only for non-empty cells. An empty cell's pair is not
      // required to appear in it.
      if (!text.isEmpty())
        QVERIFY2(cell->text(QAccessible::Description).contains(title + QStringLiteral(": ") + text),
                 qPrintable(cell->text(QAccessible::Description)));
      if (title == QStringLiteral("Телефон") && !text.isEmpty()) phone_seen = true;
    }
    // Row 0 must have a non-empty Телефон column, or the check above never covered a phone cell.
    QVERIFY(phone_seen);
  }

  // A new status text reaches assistive technology as a change of the panel's name.
  void statusChangesAreAnnounced() {
    // The offscreen platform has no live accessibility bridge, so this test is skipped there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      QSKIP("no live accessibility offscreen: on_accessibility_bus.sh runs this on X");
    // The bridge goes live once it has reached the accessibility bus.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    std::vector<Heard> heard;
    g_heard = &heard;
    // installUpdateHandler returns the handler it replaces, which is put back further down.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Listen);
    // This counts the NameChanged events for the object named panel whose name at that time
    // equalled text.
    auto count_changes = [&](const char* panel, const QString& text) {
      int n = 0;
      for (const Heard& h : heard)
        if (h.type == QAccessible::NameChanged && h.control == QLatin1String(panel) &&
            h.name == text)
          ++n;
      return n;
    };

    Work().SetMaxOutItem(1000);
    Preferences on = Work().GetPreferences();
    // Search-as-you-type lets the typed letters start a search with no explicit command.
    on.SearchAsYouType = true;
    Work().SetPreferences(on);
    QLineEdit* surname = window_->Panel()->Edit(1);
    surname->clear();
    surname->setFocus();
    // Key_unknown carries only the text, so the edit inserts the Cyrillic letter itself. The
    // expected result of "ЩЩ" is " Абонент не найден.".
    QTest::sendKeyEvent(QTest::Click, surname, Qt::Key_unknown, QStringLiteral("Щ"), {});
    QTest::sendKeyEvent(QTest::Click, surname, Qt::Key_unknown, QStringLiteral("Щ"), {});
    QTRY_COMPARE(window_->Status()->PanelText(0), QStringLiteral(" Абонент не найден."));
    // This is counted once the status shows the text. It must be exactly one announcement.
    const int not_found = count_changes("StatusPanel0", QStringLiteral(" Абонент не найден."));
    // The same text again is no news.
    window_->Status()->SetPanelText(0, QStringLiteral(" Абонент не найден."));
    const int repeated = count_changes("StatusPanel0", QStringLiteral(" Абонент не найден."));
    surname->clear();
    QVERIFY(Search());
    const QString found = window_->Status()->PanelText(1);
    const int counted = count_changes("StatusPanel1", found);

    // The handler is restored and g_heard cleared before any QCOMPARE. A failing comparison
    // returns early and would otherwise leave Listen pointing at the destroyed local vector.
    QAccessible::installUpdateHandler(previous);
    g_heard = nullptr;
    // The preferences are put back because the program is shared with the other tests.
    on.SearchAsYouType = false;
    Work().SetPreferences(on);
    QCOMPARE(not_found, 1);
    QCOMPARE(repeated, 1);
    QVERIFY(found.startsWith(QStringLiteral(" Найдено ")));
    QCOMPARE(counted, 1);
  }
};

}  // namespace abonix::test

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(abonix::test::AccessibilityTest)
#include "accessibility_test.moc"
