// The splash window, the options window and the frames of the add-record, header editor and
// new-section dialogs: names, captions, initial states, and how they are shown and left.
// With ABONIX_WINDOW_SHOTS set to a folder, a picture of every window is saved there.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <string>

#include "catalogue/phone_data.h"
#include "find_control.h"
#include "text/cp1251.h"
#include "ui/add_record_dialog.h"
#include "ui/create_dir_dialog.h"
#include "ui/header_editor.h"
#include "ui/options_window.h"
#include "ui/splash_window.h"

using namespace abonix;
using abonix::test::Find;

namespace {

// The captions in this file are written as UTF-8 literals; this turns them into Qt text to compare
// with the widgets.
QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// No visible control of ours pokes out of its parent or is squeezed below the size its text needs.
// (Unnamed widgets are the inner parts of Qt's own controls.)
void VerifyNothingClipped(QWidget& window) {
  // Unnamed and "qt_" widgets, hidden ones and separate windows are skipped; a window's geometry
  // is in screen coordinates, so its parent's rect says nothing about it.
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const QString who = w->objectName();
    if (who.isEmpty() || who.startsWith(QLatin1String("qt_")) || !w->isVisible() || w->isWindow())
      continue;
    // Geometry is in the parent's coordinates, so a child that fits lies inside the parent's rect.
    QVERIFY2(w->parentWidget()->rect().contains(w->geometry()),
             qPrintable(who + QStringLiteral(" sticks out")));
    const QSize need = w->minimumSizeHint();
    // Widgets that give no minimum size hint return an invalid size and are not checked for
    // squeezing.
    if (need.isValid())
      QVERIFY2(w->width() >= need.width() && w->height() >= need.height(),
               qPrintable(who + QStringLiteral(" is squeezed")));
    // Labels are held to their full size hint, which is stricter than the minimum, so no caption
    // loses its end.
    if (auto* label = qobject_cast<QLabel*>(w))
      QVERIFY2(label->width() >= label->sizeHint().width(),
               qPrintable(who + QStringLiteral(" is cut")));
  }
}

// Within one pixel of the primary screen's centre, allowing for the halving of odd sizes.
void VerifyCentred(QWidget& window) {
  const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
  QVERIFY(qAbs(window.geometry().center().x() - centre.x()) <= 1);
  QVERIFY(qAbs(window.geometry().center().y() - centre.y()) <= 1);
}

void SaveShot(QWidget& window, const QString& part) {
  const QByteArray folder = qgetenv("ABONIX_WINDOW_SHOTS");
  if (folder.isEmpty()) return;
  // For example "FOptions2-x1.png" for the options window's third page at ratio 1, or "-x1.5" on a
  // scaled screen.
  const QString name =
      window.objectName() + part + QStringLiteral("-x%1.png").arg(window.devicePixelRatioF());
  // The folder name is read in the local 8-bit encoding; the picture must save, or the test fails.
  QVERIFY(window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name)));
}

// Shows a window, checks its layout and leaves its picture when asked to.
void Look(QWidget& window, const QString& part = QString()) {
  // Layouts are applied on showing, so geometry is only checked once the window is exposed.
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  VerifyNothingClipped(window);
  SaveShot(window, part);
}

// Names every format code from 0 to MaxFormat as the prefix plus the code, in Windows-1251, so a
// test can tell which codes a list took: "формат 1" is code 1.
TPhoneData PhoneDataNamed(const char* prefix) {
  TPhoneData data;
  for (int code = 0; code <= data.MaxFormat; ++code)
    data.FormatNames[code].Assign(Utf8ToCp1251(prefix + std::to_string(code)).bytes);
  return data;
}

}  // namespace

class SecondaryWindowsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void splashIsABorderlessSilverPictureOnTop() {
    SplashWindow splash;
    QCOMPARE(splash.objectName(), QStringLiteral("Form2"));
    QVERIFY(!splash.isVisible());
    QVERIFY(splash.isWindow());
    const Qt::WindowFlags flags = splash.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // 340 by 200 logical pixels, and not yet shown at first.
    QCOMPARE(splash.size(), QSize(340, 200));
    VerifyCentred(splash);
    Look(splash);
    // Silver ground at the edges; the picture and the name in colour inside.
    const QImage picture = splash.grab().toImage().scaled(340, 200);
    for (QPoint at : {QPoint(6, 6), QPoint(330, 190), QPoint(330, 10)}) {
      const QColor c = picture.pixelColor(at);
      // Silver means grey with a red level from 161 to 239 and a saturation below 20.
      QVERIFY(c.red() > 160 && c.red() < 240 && c.hsvSaturation() < 20);
    }
    int coloured = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 340; ++x) coloured += picture.pixelColor(x, y).hsvSaturation() > 100;
    // More than 1500 strongly saturated pixels show that the coloured picture and name are drawn.
    QVERIFY(coloured > 1500);
  }

  void optionsWindowHasItsPagesInOrder() {
    OptionsWindow options;
    QCOMPARE(options.objectName(), QStringLiteral("FOptions"));
    QVERIFY(options.isWindow());
    QVERIFY(!options.isVisible());
    QCOMPARE(options.size(), QSize(583, 345));
    VerifyCentred(options);
    auto* pages = Find<QTabWidget>(options, "PageControl1");
    QVERIFY(pages);
    // The pages are named out of step with their order: TabSheet4 comes first.
    const char* names[] = {"TabSheet4", "TabSheet1", "TabSheet2", "TabSheet3"};
    const char* captions[] = {"&О программе", "&Команды", "&Настройки", "&Справка"};
    QCOMPARE(pages->count(), 4);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(pages->widget(i)->objectName(), QString::fromLatin1(names[i]));
      QCOMPARE(pages->tabText(i), Text(captions[i]));
    }
    // A new options window opens on the help page.
    QCOMPARE(pages->currentIndex(), int(OptionsWindow::kHelpPage));
    for (int i = 0; i < 4; ++i) {
      pages->setCurrentIndex(i);
      // Each page is looked at and pictured in turn, with its index in the file name.
      Look(options, QString::number(i));
    }
  }

  void settingsPageStartsAsDesigned() {
    OptionsWindow options;
    const struct {
      const char* name;
      const char* caption;
      bool ticked;
      const char* group;
    } boxes[] = {
        {"Mask63", "&Маска '?' - автопереключение", true, "&Поиск"},
        {"Mask58", "Маска ':' - автопереключение", true, "&Поиск"},
        {"CheckBox3", "&Расширенный поиск", true, "&Поиск"},
        {"CheckBox5", "Выводить по центру при запуске", true, "&Вид"},
        {"CheckBox6", "Показывать разделительные линии", true, "&Вид"},
        {"CheckBox16", "Прятать панель поиска в записной книжке", false, "&Вид"},
        {"CheckBox2", "Ф.И.О.", false, "&Сортировать как числа:"},
        {"CheckBox10", "Улица", false, "&Сортировать как числа:"},
        {"CheckBox11", "Дом", false, "&Сортировать как числа:"},
        {"CheckBox12", "Квартира", true, "&Сортировать как числа:"},
        {"CheckBox13", "Телефон", true, "&Сортировать как числа:"},
        {"CheckBox14", "День Рождения", false, "&Сортировать как числа:"},
        {"CheckBox15", "Примечание", false, "&Сортировать как числа:"},
    };
    // Each box sits directly in the group box whose title is listed with it.
    for (const auto& b : boxes) {
      auto* box = Find<QCheckBox>(options, b.name);
      QVERIFY(box);
      QCOMPARE(box->text(), Text(b.caption));
      QCOMPARE(box->isChecked(), b.ticked);
      auto* group = qobject_cast<QGroupBox*>(box->parentWidget());
      QVERIFY(group);
      QCOMPARE(group->title(), Text(b.group));
    }
    QCOMPARE(Find<QCheckBox>(options, "CheckBox16")->toolTip(),
             Text("Прятать панель поиска в режиме записной книжки"));

    auto* max_out = Find<QLineEdit>(options, "MaskEdit1");
    QVERIFY(max_out);
    // The maximum number of items shown starts at 1001 and takes at most 7 characters.
    QCOMPARE(max_out->text(), QStringLiteral("1001"));
    QCOMPARE(max_out->maxLength(), 7);
    QCOMPARE(Find<QLabel>(options, "Label1")->text(), Text("Макс. число выводимых элементов"));
    // One two-line hint shared by the field and its label.
    const QString hint = Text(
        "Не рекомендуется устанавливать больше 10000. Это может\nпривести к неустойчивой "
        "работе Windows и потере данных.");
    QCOMPARE(max_out->toolTip(), hint);
    QCOMPARE(Find<QLabel>(options, "Label1")->toolTip(), hint);
    QCOMPARE(Find<QLineEdit>(options, "MaskEdit3")->text(), QStringLiteral("16"));
    QCOMPARE(Find<QLabel>(options, "Label11")->text(), Text("Высота ячейки таблицы"));
    QCOMPARE(Find<QPushButton>(options, "Button1")->text(), Text("&Закрыть"));
  }

  void showOptionsPageSelectsThenShowsOrBringsForward() {
    OptionsWindow options;
    auto* pages = Find<QTabWidget>(options, "PageControl1");
    // ShowOptionsPage chooses the page and shows the window; called on the visible window, it only
    // changes the page.
    options.ShowOptionsPage(OptionsWindow::kAboutPage);
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    QCOMPARE(pages->currentIndex(), 0);
    options.ShowOptionsPage(OptionsWindow::kSettingsPage);
    QVERIFY(options.isVisible());
    QCOMPARE(pages->currentIndex(), 2);
    options.ShowOptionsPage(OptionsWindow::kSettingsPage);
    QCOMPARE(pages->currentIndex(), 2);

    // "&Закрыть" hides the window; the next ShowOptionsPage shows it again on the page asked for.
    QTest::mouseClick(Find<QPushButton>(options, "Button1"), Qt::LeftButton);
    QVERIFY(!options.isVisible());
    options.ShowOptionsPage(OptionsWindow::kHelpPage);
    QVERIFY(options.isVisible());
    QCOMPARE(pages->currentIndex(), 3);
  }

  void consoleLogGrowsByOneLinePerCall() {
    OptionsWindow options;
    auto* log = Find<QPlainTextEdit>(options, "Memo1");
    QVERIFY(log);
    QVERIFY(log->isReadOnly());
    // The log is read-only and not reached by Tab.
    QVERIFY(!(log->focusPolicy() & Qt::TabFocus));
    QVERIFY(Find<QLineEdit>(options, "MaskEdit2"));
    options.AppendLog(Text("Рабочая папка - /home/user/abonix/"));
    // An empty call still adds its own line: three calls give three blocks and a blank middle
    // line.
    options.AppendLog(QString());
    options.AppendLog(Text("Подключено 3 баз данных"));
    QCOMPARE(log->toPlainText(),
             Text("Рабочая папка - /home/user/abonix/\n\nПодключено 3 баз данных"));
    QCOMPARE(log->blockCount(), 3);
  }

  void addRecordDialogFrame() {
    AddRecordDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("Form7"));
    QCOMPARE(dialog.windowTitle(), Text("Добавить запись"));
    QVERIFY(!dialog.isVisible());
    const char* captions[] = {"Фамилия",  "Телефон",       "Улица",     "Дом",
                              "Квартира", "День рождения", "Примечание"};
    Look(dialog);
    QLineEdit* edits[7];
    for (int i = 0; i < 7; ++i) {
      // Edit1 to Edit7 pair with Label1 to Label7 by number; each label is its edit's buddy, and
      // the fields go down the dialog in order.
      edits[i] = Find<QLineEdit>(dialog, qPrintable(QStringLiteral("Edit%1").arg(i + 1)));
      auto* label = Find<QLabel>(dialog, qPrintable(QStringLiteral("Label%1").arg(i + 1)));
      QVERIFY(edits[i] && label);
      QCOMPARE(label->text(), Text(captions[i]));
      QCOMPARE(label->buddy(), edits[i]);
      if (i > 0) QVERIFY(edits[i]->y() > edits[i - 1]->y());
    }
    auto* add = Find<QPushButton>(dialog, "Button1");
    QCOMPARE(add->text(), Text("&Добавить"));
    QCOMPARE(add->toolTip(), Text("Добавить новую запись"));
    QVERIFY(add->isDefault());
    QCOMPARE(Find<QPushButton>(dialog, "Button2")->text(), Text("&Отмена"));

    // Up and Down walk the fields and wrap round.
    dialog.activateWindow();
    edits[0]->setFocus();
    // Up from the first field wraps to the seventh, and Down from the seventh back to the first.
    QTest::keyClick(edits[0], Qt::Key_Up);
    QVERIFY(edits[6]->hasFocus());
    QTest::keyClick(edits[6], Qt::Key_Down);
    QVERIFY(edits[0]->hasFocus());
    QTest::keyClick(edits[0], Qt::Key_Down);
    QVERIFY(edits[1]->hasFocus());
  }

  void dialogsLeftByCancelEscOrCloseAreHiddenAndSaySo_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    // Three dialogs, each left in three ways: nine rows, plus the menu way that only the header
    // editor has.
    for (const char* dialog : {"Form7", "Form9", "FCreateDir"})
      for (const char* how : {"cancel", "esc", "close"})
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(dialog), QLatin1String(how))))
            << QString::fromLatin1(dialog) << QString::fromLatin1(how);
    QTest::newRow("Form9 menu") << QStringLiteral("Form9") << QStringLiteral("menu");
  }
  void dialogsLeftByCancelEscOrCloseAreHiddenAndSaySo() {
    QFETCH(QString, dialog);
    QFETCH(QString, how);
    std::unique_ptr<SecondaryDialog> window;
    // Cancel is Button2 except in the header editor, where Button2 is "&Сохранить" and Button1
    // cancels.
    const char* cancel = "Button2";
    if (dialog == QStringLiteral("Form7")) window = std::make_unique<AddRecordDialog>();
    if (dialog == QStringLiteral("Form9")) {
      window = std::make_unique<HeaderEditor>();
      cancel = "Button1";
    }
    if (dialog == QStringLiteral("FCreateDir")) window = std::make_unique<CreateDirDialog>();
    // The spy is made before showing so that the single closed signal is caught.
    QSignalSpy closed(window.get(), &SecondaryDialog::closed);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* first = Find<QLineEdit>(*window, "Edit1");
    // Text is typed first, so an empty field afterwards shows that leaving cleared it.
    QTest::keyClicks(first, QStringLiteral("Ivanov"));

    if (how == QStringLiteral("cancel"))
      QTest::mouseClick(Find<QPushButton>(*window, cancel), Qt::LeftButton);
    else if (how == QStringLiteral("esc"))
      QTest::keyClick(first, Qt::Key_Escape);
    else if (how == QStringLiteral("close"))
      QVERIFY(window->close());
    else
      window->findChild<QAction*>(QStringLiteral("N5"))->trigger();

    QVERIFY(!window->isVisible());
    // Each way of leaving hides the dialog and emits closed exactly once.
    QCOMPARE(closed.count(), 1);
    // The next opening starts with empty texts; the header editor is filled anew on opening.
    if (dialog != QStringLiteral("Form9")) QVERIFY(first->text().isEmpty());
  }

  void headerEditorFrame() {
    HeaderEditor editor;
    QCOMPARE(editor.objectName(), QStringLiteral("Form9"));
    QVERIFY(!editor.isVisible());
    const Qt::WindowFlags flags = editor.windowFlags();
    // A system menu with no minimise or maximise button.
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(editor.font().pixelSize(), 14);
    auto* menu = Find<QMenuBar>(editor, "MainMenu1");
    QVERIFY(menu);
    VerifyCentred(editor);

    const struct {
      const char* label;
      const char* caption;
      const char* control;
    } fields[] = {{"Label1", "Наименование", "Edit1"},
                  {"Label2", "Формат", "BoxFormat"},
                  {"Label3", "Тип", "BoxType"},
                  {"Label4", "Код города", "BoxPhoneCode"},
                  {"Label5", "Город", "BoxCityTitle"}};
    for (const auto& f : fields) {
      auto* label = Find<QLabel>(editor, f.label);
      QVERIFY(label);
      QCOMPARE(label->text(), Text(f.caption));
      // Each caption is the buddy label of its field, so its text stands for that control.
      QCOMPARE(label->buddy(), Find<QWidget>(editor, f.control));
    }
    // The name takes 49 characters, the city code 11 and the city 25.
    QCOMPARE(Find<QLineEdit>(editor, "Edit1")->maxLength(), 49);
    auto* format = Find<QComboBox>(editor, "BoxFormat");
    QVERIFY(!format->isEditable());
    auto* type = Find<QComboBox>(editor, "BoxType");
    // The type list starts empty and disabled.
    QVERIFY(!type->isEnabled());
    QCOMPARE(type->count(), 0);
    auto* code = Find<QComboBox>(editor, "BoxPhoneCode");
    auto* city = Find<QComboBox>(editor, "BoxCityTitle");
    QVERIFY(code->isEditable() && city->isEditable());
    QCOMPARE(code->lineEdit()->maxLength(), 11);
    QCOMPARE(city->lineEdit()->maxLength(), 25);
    auto* save = Find<QPushButton>(editor, "Button2");
    QCOMPARE(save->text(), Text("&Сохранить"));
    QVERIFY(save->isDefault());
    QCOMPARE(Find<QPushButton>(editor, "Button1")->text(), Text("&Отмена"));

    auto* file = Find<QMenu>(editor, "N1");
    QVERIFY(file);
    QCOMPARE(file->title(), Text("&Файл"));
    const QList<QAction*> items = file->actions();
    // Four entries: the two saves, a separator at index 2, then close.
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[0]->text(), Text("&Сохранить"));
    QCOMPARE(items[1]->text(), Text("Сохранить &в..."));
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3]->text(), Text("&Закрыть"));
    QCOMPARE(items[0]->objectName(), QStringLiteral("N2"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("N3"));

    // The save dialog is a named child of the editor that saves with the "phn" suffix and offers
    // only notebooks.
    auto* dialog = editor.findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("phn"));
    QCOMPARE(dialog->nameFilters(), QStringList{Text("Записная книжка (*.phn)")});

    // The lists as start-up fills them, with the format names of the catalogue.
    TPhoneData data;
    data.InitFormats();
    const QStringList codes = {QStringLiteral("(8312)"), QStringLiteral("(247)"), QString()};
    const QStringList cities = {Text("Н. Новгород"), Text("Арзамас"), Text("все")};
    // FillLists takes the formats from the catalogue and the codes and cities as given, empty code
    // included: 7, 3 and 3 entries.
    editor.FillLists(data, codes, cities);
    QCOMPARE(format->count(), 7);
    QCOMPARE(format->itemText(0), Text("неопределен"));
    QCOMPARE(format->itemText(5), Text("записная книжка(упакованный формат)"));
    QCOMPARE(format->itemText(6), Text("квартиры Win"));
    QCOMPARE(code->count(), 3);
    QCOMPARE(code->itemText(1), QStringLiteral("(247)"));
    QCOMPARE(city->count(), 3);
    QCOMPARE(city->itemText(2), Text("все"));
    editor.setWindowTitle(Text(" Заголовок файла - Organizations.Phn"));
    Look(editor);
    // The client area below the menu.
    QCOMPARE(editor.size(), QSize(475, 200 + menu->height()));
  }

  void createDirDialogFrame() {
    CreateDirDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("FCreateDir"));
    QCOMPARE(dialog.windowTitle(), Text(" Создание раздела"));
    QVERIFY(!dialog.isVisible());
    const struct {
      const char* label;
      const char* caption;
      const char* control;
    } fields[] = {{"Label1", "Имя файла", "Edit1"},
                  {"Label2", "Название раздела", "Edit2"},
                  {"Label3", "Формат", "ComboBox1"}};
    for (const auto& f : fields) {
      QCOMPARE(Find<QLabel>(dialog, f.label)->text(), Text(f.caption));
      QCOMPARE(Find<QLabel>(dialog, f.label)->buddy(), Find<QWidget>(dialog, f.control));
    }
    auto* formats = Find<QComboBox>(dialog, "ComboBox1");
    QVERIFY(!formats->isEditable());
    auto* add = Find<QPushButton>(dialog, "Button1");
    QCOMPARE(add->text(), Text("&Добавить"));
    QVERIFY(add->isDefault());
    // "&Добавить" is the default button but starts disabled.
    QVERIFY(!add->isEnabled());
    QCOMPARE(Find<QPushButton>(dialog, "Button2")->text(), Text("&Отмена"));

    // The two notebook layouts, read from the catalogue's Windows-1251 names.
    TPhoneData data = PhoneDataNamed("формат ");
    // Only codes 1 and 5 are offered, and the second one is chosen.
    dialog.FillFormats(data);
    QCOMPARE(formats->count(), 2);
    QCOMPARE(formats->itemText(0), Text("формат 1"));
    QCOMPARE(formats->itemText(1), Text("формат 5"));
    QCOMPARE(formats->currentIndex(), 1);
    data.InitFormats();
    // A second fill puts the catalogue's names in those places, with the second one still chosen.
    dialog.FillFormats(data);
    QCOMPARE(formats->itemText(0), Text("записная книжка"));
    QCOMPARE(formats->itemText(1), Text("записная книжка(упакованный формат)"));
    QCOMPARE(formats->currentIndex(), 1);
    Look(dialog);

    // "&Добавить" only with a file name.
    auto* name = Find<QLineEdit>(dialog, "Edit1");
    // Typing a name enables "&Добавить", and clearing it disables it again.
    QTest::keyClicks(name, QStringLiteral("Friends"));
    QVERIFY(add->isEnabled());
    name->clear();
    QVERIFY(!add->isEnabled());

    // Hiding in any way empties both texts and keeps the layout chosen.
    QTest::keyClicks(name, QStringLiteral("Work"));
    Find<QLineEdit>(dialog, "Edit2")->setText(Text("Работа"));
    formats->setCurrentIndex(0);
    // Hiding clears both texts and disables "&Добавить", while the layout chosen at index 0 stays.
    dialog.hide();
    QVERIFY(name->text().isEmpty());
    QVERIFY(Find<QLineEdit>(dialog, "Edit2")->text().isEmpty());
    QVERIFY(!add->isEnabled());
    QCOMPARE(formats->currentIndex(), 0);
  }
};

// Builds the application the windows need and runs each private slot as a test, once for each data
// row where a _data slot exists.
QTEST_MAIN(SecondaryWindowsTest)
#include "secondary_windows_test.moc"
