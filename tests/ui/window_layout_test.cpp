// How the windows look to the user: the main window fits the design width with every control of
// the search panel inside it, texts show whole in the controls that hold them, every dialog is a
// fixed dialog captioned with its caption alone, and the dark palette keeps the boxes readable.
// Run at one and at two device pixels per pixel. The program runs on a small sample city with the
// real message dialog.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "app/program.h"
#include "contrast.h"
#include "program_support.h"
#include "support/temp_dir.h"
#include "ui/add_record_dialog.h"
#include "ui/create_dir_dialog.h"
#include "ui/dark_palette.h"
#include "ui/dialog_commands.h"
#include "ui/goto_row_dialog.h"
#include "ui/header_editor.h"
#include "ui/main_window.h"
#include "ui/mode_box.h"
#include "ui/options_window.h"
#include "ui/result_grid.h"
#include "ui/search_panel_widget.h"
#include "ui/statistics_window.h"
#include "ui/status_bar.h"

using namespace abonix;
using abonix::test::Find;

namespace {

constexpr int kDesignWidth = 640;

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Room for text in a line box, as the box lays its text out: inside the frame and the text
// margins, two pixels either side, and one for the cursor after the last letter.
int LineBoxRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect contents = edit.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                             .marginsRemoved(edit.textMargins());
  return contents.width() - 2 * 2 - 1;
}

// Room for the text of a closed drop-down list: its edit field, less a pixel either side.
int ListBoxRoom(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  option.frame = box.hasFrame();
  option.subControls = QStyle::SC_All;
  return box.style()
             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
             .width() -
         2;
}

// What a closed list shows: a mode list may show a shorter caption of its item.
QString ShownText(const QComboBox& box) {
  if (const auto* mode = qobject_cast<const ModeBox*>(&box)) return mode->ShownText();
  return box.currentText();
}

int Advance(const QWidget& w, const QString& text) {
  return w.fontMetrics().horizontalAdvance(text);
}

void VerifyLineBoxShows(const QLineEdit& edit, const QString& text, const QString& who) {
  QVERIFY2(Advance(edit, text) <= LineBoxRoom(edit),
           qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                          .arg(who, text)
                          .arg(Advance(edit, text))
                          .arg(LineBoxRoom(edit))));
}

// Every item of a list, chosen in turn, shows whole when closed; the open list is as wide as its
// widest item.
void VerifyListShowsEveryItem(QComboBox& box, const QString& who) {
  const int chosen = box.currentIndex();
  for (int i = 0; i < box.count(); ++i) {
    box.setCurrentIndex(i);
    if (box.isEditable()) {
      VerifyLineBoxShows(*box.lineEdit(), box.currentText(), who);
      continue;
    }
    const QString shown = ShownText(box);
    QVERIFY2(!shown.isEmpty(), qPrintable(who));
    QVERIFY2(Advance(box, shown) <= ListBoxRoom(box),
             qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                            .arg(who, shown)
                            .arg(Advance(box, shown))
                            .arg(ListBoxRoom(box))));
  }
  box.setCurrentIndex(chosen);
  box.showPopup();
  QAbstractItemView* list = box.view();
  QTRY_VERIFY(list->isVisible());
  QVERIFY2(list->viewport()->width() >= list->sizeHintForColumn(0),
           qPrintable(who + QStringLiteral(": the open list cuts its items")));
  box.hidePopup();
}

// A cell of the grid shows its text whole: the item views keep a margin either side of it.
void VerifyCellShows(const ResultGrid& grid, int row, int col, const QString& who) {
  const QString text = grid.model()->index(row - 1, col).data().toString();
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  const int room = grid.columnWidth(col) - 2 * margin - 1;
  QVERIFY2(Advance(grid, text) <= room, qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                                                       .arg(who, text)
                                                       .arg(Advance(grid, text))
                                                       .arg(room)));
}

// A framed label shows its text whole (it keeps half an x before the text).
void VerifyLabelShows(const QLabel& label, const QString& text, const QString& who) {
  const int room = label.contentsRect().width() - Advance(label, QStringLiteral("x")) / 2;
  QVERIFY2(Advance(label, text) <= room, qPrintable(who));
}

// What a dialog looked like when it came up.
struct SeenDialog {
  bool seen = false;
  QString title;
  Qt::WindowFlags flags;
  bool enabled = false;
  bool fixed_size = false;
  const QWindow* transient_parent = nullptr;
};

SeenDialog Describe(QWidget& window) {
  SeenDialog d;
  d.seen = true;
  d.title = window.windowTitle();
  d.flags = window.windowFlags();
  d.enabled = window.isEnabled();
  d.fixed_size = window.minimumSize() == window.maximumSize();
  d.transient_parent = window.windowHandle() ? window.windowHandle()->transientParent() : nullptr;
  return d;
}

// Notes the next modal dialog once it is up and closes it with its cancel button.
void AnswerNextMessage(SeenDialog& seen) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    seen = Describe(*dialog);
    dialog->reject();
    poll->deleteLater();
  });
  poll->start(20);
}

void VerifyDialogFrame(const SeenDialog& d, const QString& caption, bool may_minimise) {
  QVERIFY2(d.seen, qPrintable(caption));
  QCOMPARE(d.title, caption);
  QCOMPARE(d.flags & Qt::WindowType_Mask, Qt::Dialog);
  QVERIFY2(!d.flags.testFlag(Qt::WindowMaximizeButtonHint), qPrintable(caption));
  QVERIFY2(may_minimise || !d.flags.testFlag(Qt::WindowMinimizeButtonHint), qPrintable(caption));
  QVERIFY2(d.fixed_size, qPrintable(caption));
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    test::WriteSmallCity(dir_->path());
    // The real message dialog: the tests answer it as the user would.
    program_ = std::make_unique<Program>(dir_->path());
    window_ = &program_->Form1();
    QTRY_VERIFY(window_->isEnabled());
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }
  void cleanup() {
    program_.reset();
    dir_.reset();
  }

  void panelFitsTheDesignWidth() {
    QVERIFY2(window_->minimumSizeHint().width() <= kDesignWidth,
             qPrintable(QString::number(window_->minimumSizeHint().width())));
    window_->resize(kDesignWidth, window_->height());
    QTRY_COMPARE(window_->width(), kDesignWidth);
    SearchPanelWidget* panel = window_->Panel();
    int checked = 0;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
          !w->isVisibleTo(window_))
        continue;
      const QRect in_window(w->mapTo(window_, QPoint(0, 0)), w->size());
      QVERIFY2(window_->rect().contains(in_window),
               qPrintable(w->objectName() + QStringLiteral(" lies outside the window")));
      ++checked;
    }
    // 6 text boxes, 6 mode lists, 8 type and word boxes, 2 city lists, 3 blocks that hold them.
    QVERIFY(checked >= 25);

    // The settings' "Width 500" gives the narrowest window there may be.
    program_->Work().SetWindowWidth(500);
    QTRY_VERIFY(window_->width() <= kDesignWidth);
  }

  void textsShowWhole() {
    SearchPanelWidget* panel = window_->Panel();
    window_->resize(kDesignWidth, window_->height());
    QTRY_COMPARE(window_->width(), kDesignWidth);

    // The mode lists and the city lists, every item.
    for (int n = 1; n <= 6; ++n)
      VerifyListShowsEveryItem(*panel->ModeList(n), QStringLiteral("ComboBox%1").arg(n));
    VerifyListShowsEveryItem(*Find<QComboBox>(*panel, "ComboBox8"), QStringLiteral("ComboBox8"));
    VerifyListShowsEveryItem(*Find<QComboBox>(*panel, "FBoxPhoneCode"),
                             QStringLiteral("FBoxPhoneCode"));

    // Seven letters of a key word, five of a type.
    for (int n = 1; n <= 8; ++n) {
      const char* sample = n <= 2 ? "магаз" : "стройма";
      VerifyLineBoxShows(*panel->MaskEdit(n), Text(sample), QStringLiteral("MaskEdit%1").arg(n));
    }

    // The row numbers of a long result, and what the status bar says while copying it.
    program_->Work().SetMaxOutItem(2500);
    SeenDialog capped;
    AnswerNextMessage(capped);
    Action("Button1")->trigger();
    QTRY_VERIFY(!program_->Work().SearchRunning());
    QTRY_VERIFY(capped.seen);
    ResultGrid& grid = *window_->Grid();
    QVERIFY(grid.Model().RowCount() > 2000);
    VerifyCellShows(grid, grid.Model().RowCount() - 1, 0, QStringLiteral("№"));
    VerifyLabelShows(*Find<QLabel>(*window_->Status(), "StatusPanel1"),
                     Text(" Копирование 2000000"), QStringLiteral("StatusPanel1"));
    VerifyLabelShows(*Find<QLabel>(*window_->Status(), "StatusPanel0"), Text(" Поиск завершен"),
                     QStringLiteral("StatusPanel0"));

    // Telephones of a notebook section, city code and all.
    Action("N9")->trigger();
    Q_EMIT window_->Grid()->cellDoubleClicked(0, 1);  // the first section
    QVERIFY(grid.Model().RowCount() > 10);
    int with_code = 0;
    for (int row = 1; row < grid.Model().RowCount(); ++row) {
      VerifyCellShows(grid, row, 5, QStringLiteral("Телефон"));
      with_code += grid.model()->index(row - 1, 5).data().toString().startsWith(QLatin1Char('('));
    }
    QVERIFY(with_code > 0);
    Action("N9")->trigger();

    // The header editor's lists, on a database of the sample city.
    window_->Dialogs()->OpenHeader(dir_->path() + "Flats.Phn");
    HeaderEditor& editor = program_->Form9();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* city = Find<QComboBox>(editor, "BoxCityTitle");
    QCOMPARE(city->currentText(), Text("Нижний Новгород"));
    VerifyLineBoxShows(*city->lineEdit(), city->currentText(), QStringLiteral("BoxCityTitle"));
    VerifyListShowsEveryItem(*Find<QComboBox>(editor, "BoxFormat"), QStringLiteral("BoxFormat"));
    VerifyLineBoxShows(*Find<QComboBox>(editor, "BoxPhoneCode")->lineEdit(), Text("(83159)"),
                       QStringLiteral("BoxPhoneCode"));
    editor.Button1Click();
  }

  void dialogsAreCaptionedDialogs() {
    // Qt appends a display name to every caption the window manager sees: there is none.
    NameApplication();
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(name);

    const struct {
      const char* caption;
      std::function<void()> open;
      std::function<QWidget*()> window;
      bool may_minimise;  // the options window has a minimise button of its own
    } rows[] = {
        {"Статистика", [this] { Action("N7")->trigger(); }, [this] { return &program_->Form5(); },
         false},
        {"Выбор строки", [this] { Action("N36")->trigger(); },
         [this] { return &program_->FGoToStr(); }, false},
        {" Заголовок файла - Flats.Phn",
         [this] { window_->Dialogs()->OpenHeader(dir_->path() + "Flats.Phn"); },
         [this] { return &program_->Form9(); }, false},
        {"Добавить запись", [this] { Action("N8")->trigger(); },
         [this] { return &program_->Form7(); }, false},
        {" Создание раздела", [this] { Action("N58")->trigger(); },
         [this] { return &program_->FCreateDir(); }, false},
        {"Настройки", [this] { test::Find<QAction>(*window_, "N43")->trigger(); },
         [this] { return &program_->FOptions(); }, true},
    };
    for (const auto& row : rows) {
      row.open();
      QWidget* dialog = row.window();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      VerifyDialogFrame(Describe(*dialog), Text(row.caption), row.may_minimise);
      dialog->close();
      QTRY_VERIFY(!dialog->isVisible());
      if (program_->Work().View() != GridView::kResults) Action("N9")->trigger();
      QTRY_VERIFY(window_->isEnabled());
    }

    // A message over a dialog that has disabled the main window: a dialog of the main window,
    // and it takes its answer.
    Action("N36")->trigger();
    GoToRowDialog& go_to = program_->FGoToStr();
    QVERIFY(QTest::qWaitForWindowExposed(&go_to));
    Find<QLineEdit>(go_to, "Edit1")->setText(QStringLiteral("0"));
    SeenDialog message;
    AnswerNextMessage(message);
    go_to.Button1Click();
    QTRY_VERIFY(message.seen);
    VerifyDialogFrame(message, Text("Внимание"), false);
    QVERIFY(message.enabled);
    QCOMPARE(message.transient_parent, window_->windowHandle());
    go_to.Button2Click();
  }

  // Last: the dark palette stays with the application.
  void darkBoxesKeepTheirEdgesAndText() {
    UseDarkPalette(*qApp);
    SearchPanelWidget* panel = window_->Panel();
    QTRY_VERIFY(panel->palette().color(QPalette::Window).lightness() < 128);
    const QImage shot = window_->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    for (int n = 1; n <= 8; ++n) {
      QLineEdit* box = panel->MaskEdit(n);
      const QString who = QStringLiteral("MaskEdit%1").arg(n);
      const QPalette& p = box->palette();
      QVERIFY2(test::ContrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)) >= 4.5,
               qPrintable(who));
      // The box's left edge against the ground just outside it, half way down.
      const QPoint left = box->mapTo(window_, QPoint(0, box->height() / 2));
      const QColor edge = shot.pixelColor((QPointF(left) * ratio).toPoint());
      const QColor ground = shot.pixelColor((QPointF(left - QPoint(2, 0)) * ratio).toPoint());
      QVERIFY2(ground.lightness() < 128, qPrintable(who + QStringLiteral(" on ") + ground.name()));
      QVERIFY2(test::ContrastRatio(edge, ground) >= 3.0,
               qPrintable(QStringLiteral("%1: edge %2 on %3 (%4)")
                              .arg(who, edge.name(), ground.name())
                              .arg(test::ContrastRatio(edge, ground))));
    }
  }

 private:
  // The main window's menu item or tool button called name.
  QAction* Action(const char* name) const { return test::Find<QAction>(*window_, name); }
  std::unique_ptr<test::TempDir> dir_;
  std::unique_ptr<Program> program_;
  MainWindow* window_ = nullptr;
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
