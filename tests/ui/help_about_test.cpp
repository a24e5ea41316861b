// The options window's help page (its text, its sections and the jumps to them) and its about
// page (texts, placement, the link and its pressed look). The address the link hands to the
// desktop is caught by a URL handler, never opened.

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <set>

#include "find_control.h"
#include "support/recording_messenger.h"
#include "ui/about_page.h"
#include "ui/help_page.h"
#include "ui/link_label.h"
#include "ui/main_window.h"
#include "ui/options_window.h"
#include "ui/search_panel_widget.h"
#include "workspace/program_data.h"

using namespace abonix;

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The texts of the blocks from position `from` up to position `to` (to < 0: the end), trimmed;
// a table gives one block per cell.
QStringList BlocksBetween(const QTextDocument& doc, int from, int to) {
  QStringList texts;
  for (QTextBlock b = doc.findBlock(from); b.isValid() && (to < 0 || b.position() < to);
       b = b.next())
    texts << b.text().trimmed();
  return texts;
}

}  // namespace

class HelpAboutTest : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  // Where QDesktopServices hands web addresses while a test runs.
  void openUrl(const QUrl& url) { opened_ << url; }

 private Q_SLOTS:
  void init() {
    opened_.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    options_ = std::make_unique<OptionsWindow>();
    help_ = test::Find<HelpPage>(*options_, "HelpPage");
    about_ = test::Find<AboutPage>(*options_, "AboutPage");
  }
  void cleanup() {
    options_.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  }

  void helpTextHasItsTitleAndThreeSections() {
    QTextEdit* text = help_->RichEdit2;
    QCOMPARE(text->objectName(), QStringLiteral("RichEdit2"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->parentWidget()->parentWidget(), test::Find<QWidget>(*options_, "TabSheet3"));
    QCOMPARE(text->document()->firstBlock().text(), Text("        Краткая справка по Abonix."));

    const char* captions[] = {"1. Поиск", "2. Формат баз данных", "3. Горячие клавиши"};
    LinkLabel* labels[] = {help_->Label12, help_->Label13, help_->Label15};
    const char* names[] = {"Label12", "Label13", "Label15"};
    QCOMPARE(help_->SectionCount(), 3);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(labels[i]->objectName(), QString::fromLatin1(names[i]));
      QCOMPARE(labels[i]->text(), Text(captions[i]));
      QVERIFY(labels[i]->font().underline());
      QCOMPARE(labels[i]->cursor().shape(), Qt::PointingHandCursor);
      const QTextBlock heading = text->document()->findBlock(help_->HeadingPosition(i));
      QCOMPARE(heading.position(), help_->HeadingPosition(i));
      QCOMPARE(heading.text(), QStringLiteral("        ") + Text(captions[i]));
      if (i > 0) QVERIFY(help_->HeadingPosition(i) > help_->HeadingPosition(i - 1));
    }
    QVERIFY(help_->Label14->isHidden());
    QCOMPARE(help_->Label14->text(), QStringLiteral("SelStart"));
  }

  void jumpsBringTheirHeadingToTheTop() {
    options_->ShowOptionsPage(OptionsWindow::kHelpPage);
    QVERIFY(QTest::qWaitForWindowExposed(options_.get()));
    QTextEdit* text = help_->RichEdit2;
    // The text is longer than the view: a jump has somewhere to go.
    QVERIFY(text->verticalScrollBar()->maximum() > text->viewport()->height());
    const struct {
      LinkLabel* label;
      int section;
    } jumps[] = {{help_->Label15, 2}, {help_->Label12, 0}, {help_->Label13, 1},
                 {help_->Label15, 2}, {help_->Label13, 1}, {help_->Label12, 0}};
    for (const auto& jump : jumps) {
      QTest::mouseClick(jump.label, Qt::LeftButton);
      const int heading = help_->HeadingPosition(jump.section);
      QCOMPARE(text->textCursor().position(), heading);
      // The heading's line is the first one of the view.
      QCOMPARE(text->cursorRect().top(), 0);
      const QRectF block = text->document()->documentLayout()->blockBoundingRect(
          text->document()->findBlock(heading));
      QCOMPARE(text->verticalScrollBar()->value(), qRound(block.top()));
      // The hidden aid tells where the caret is.
      help_->Label14Click();
      QCOMPARE(help_->Label14->text(), QString::number(heading));
    }
    // Scrolled away, and back by the same label.
    text->verticalScrollBar()->setValue(0);
    QTest::mouseClick(help_->Label13, Qt::LeftButton);
    QCOMPARE(text->cursorRect().top(), 0);
    // A label's press moved away from it does not jump.
    text->verticalScrollBar()->setValue(0);
    QTest::mousePress(help_->Label15, Qt::LeftButton);
    QTest::mouseRelease(help_->Label15, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(text->verticalScrollBar()->value(), 0);
  }

  void searchSectionNamesEveryMode() {
    test::RecordingMessenger messenger;
    Workspace ws("./", messenger);
    MainWindow window(ws, messenger);
    const QTextDocument& doc = *help_->RichEdit2->document();
    const QStringList section =
        BlocksBetween(doc, help_->HeadingPosition(0), help_->HeadingPosition(1));
    for (int list = 1; list <= 6; ++list) {
      const QComboBox* modes = window.Panel()->ModeList(list);
      for (int i = 0; i < modes->count(); ++i)
        QVERIFY2(section.contains(modes->itemText(i)), qPrintable(modes->itemText(i)));
    }
    for (const char* example : {"10:50", "МАГАЗИН СТРОЙМА МАТЕРИА СТРОЙДЕ ДЕТАЛЬ", "5а/1", "5А1",
                                "5/1а", "5а 1", "5 1а", "строка*", "*строка*", "стр?ка*"}) {
      QVERIFY2(section.join(QLatin1Char('\n')).contains(Text(example)), example);
    }
  }

  void hotKeysAreTheKeysInEffect() {
    test::RecordingMessenger messenger;
    Workspace ws("./", messenger);
    MainWindow window(ws, messenger);
    std::set<QString> in_effect;
    // The window's own commands (the file dialogs it holds have keys of their own).
    // Enter is both keys that carry the name; "Return" is the main keyboard's.
    auto add = [&in_effect](const QKeySequence& key) {
      in_effect.insert(key.toString(QKeySequence::PortableText)
                           .replace(QStringLiteral("Return"), QStringLiteral("Enter")));
    };
    for (const QAction* action : window.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
      for (const QKeySequence& key : action->shortcuts()) add(key);
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
      add(shortcut->key());

    const QTextDocument& doc = *help_->RichEdit2->document();
    std::set<QString> in_help;
    const QRegularExpression key(QStringLiteral("^(Enter|Esc|((Ctrl|Alt|Shift)\\+)+\\w+)$"));
    for (const QString& block : BlocksBetween(doc, help_->HeadingPosition(2), -1))
      if (key.match(block).hasMatch()) in_help.insert(block);
    auto joined = [](const std::set<QString>& keys) {
      return QStringList(keys.begin(), keys.end()).join(QLatin1Char(' '));
    };
    QCOMPARE(joined(in_help), joined(in_effect));
  }

  void aboutPageShowsTheProductCentredRightOfThePicture() {
    options_->ShowOptionsPage(OptionsWindow::kAboutPage);
    QVERIFY(QTest::qWaitForWindowExposed(options_.get()));
    QCOMPARE(about_->parentWidget(), test::Find<QWidget>(*options_, "TabSheet4"));
    QCOMPARE(about_->Label2->text(), Text("Телефонный справочник"));
    QCOMPARE(about_->Label3->text(), Text("Абоникс, версия ") + QStringLiteral(ABONIX_VERSION));
    QCOMPARE(about_->Label6->text(), AboutPage::WebAddress().toString());
    QVERIFY(!about_->Image1->pixmap().isNull());

    const QWidget* picture = about_->Image1;
    const int middle = (about_->width() + picture->x() + picture->width()) / 2 - 10;
    const QLabel* centred[] = {about_->Label2, about_->Label3, about_->Label6};
    for (const QLabel* label : centred) {
      QCOMPARE(label->x(), middle - label->width() / 2);
      QVERIFY2(label->x() > picture->x() + picture->width(), qPrintable(label->text()));
      QVERIFY2(about_->rect().contains(label->geometry()), qPrintable(label->text()));
      QVERIFY(label->width() >= label->sizeHint().width());
    }
    QVERIFY(about_->Label2->y() < about_->Label3->y());
    QVERIFY(about_->Label3->y() < about_->Label6->y());

    // The pressed twin: one pixel right and down, the same text, grey, hidden.
    QCOMPARE(about_->Label7->pos(), about_->Label6->pos() + QPoint(1, 1));
    QCOMPARE(about_->Label7->text(), about_->Label6->text());
    QCOMPARE(about_->Label7->palette().color(QPalette::WindowText), QColor(Qt::gray));
    QCOMPARE(about_->Label6->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(about_->Label6->font().bold() && about_->Label6->font().underline());
    QCOMPARE(about_->Label6->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(about_->Label7->isHidden());

    // A wider page moves them with it.
    const int before = about_->Label2->x();
    about_->resize(about_->width() + 100, about_->height());
    QCOMPARE(about_->Label2->x(), before + 50);
  }

  void linkLooksPressedThenOpensThePage() {
    options_->ShowOptionsPage(OptionsWindow::kAboutPage);
    QVERIFY(QTest::qWaitForWindowExposed(options_.get()));
    QTest::mousePress(about_->Label6, Qt::LeftButton);
    QVERIFY(about_->Label6->isHidden());
    QVERIFY(about_->Label7->isVisible());
    QVERIFY(opened_.isEmpty());
    // The button goes up over the twin, which now lies under the pointer.
    QTest::mouseRelease(about_->Label7, Qt::LeftButton);
    QVERIFY(about_->Label6->isVisible());
    QVERIFY(about_->Label7->isHidden());
    QCOMPARE(opened_, QList<QUrl>{AboutPage::WebAddress()});

    // Released away from the link, the page opens all the same.
    QTest::mousePress(about_->Label6, Qt::LeftButton);
    QTest::mouseRelease(about_->Label7, Qt::LeftButton, {}, QPoint(-40, 80));
    QVERIFY(about_->Label6->isVisible());
    QCOMPARE(opened_.size(), 2);

    QTest::mouseClick(about_->Image1, Qt::LeftButton);
    QCOMPARE(opened_.size(), 3);
    QCOMPARE(opened_.last(), AboutPage::WebAddress());
    QCOMPARE(AboutPage::WebAddress().scheme(), QStringLiteral("https"));
  }

 private:
  std::unique_ptr<OptionsWindow> options_;
  HelpPage* help_ = nullptr;
  AboutPage* about_ = nullptr;
  QList<QUrl> opened_;
};

QTEST_MAIN(HelpAboutTest)
#include "help_about_test.moc"
