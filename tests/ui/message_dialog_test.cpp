/*
 * Drives MessageDialog through QtTest in real windows. Data-driven slots pair each button mask
 * with the expected object names, captions and results, then click a button, press Enter or
 * Escape, or close the window, and compare Result(). Layout tests find the "Message" and "Image"
 * labels by object name and check their geometry against font metrics and the primary screen. The
 * last slot calls DialogMessenger::ShowMessage, which blocks in a modal loop, so a zero-delay
 * QTimer answers the dialog from inside that loop.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/dialog_messenger.h"
#include "ui/message_dialog.h"

using abonix::MessageDialog;
using abonix::MessageKind;

namespace {

// The dialog's buttons from left to right.
std::vector<QPushButton*> ButtonsLeftToRight(const QDialog& dialog) {
  std::vector<QPushButton*> buttons;
  // findChildren gives no visual order, so sorting by x makes index k the k-th button the user
  // sees. Buttons sharing an x have no defined order, because std::sort is not stable.
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) buttons.push_back(b);
  std::sort(buttons.begin(), buttons.end(),
            [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
  return buttons;
}

}  // namespace

class MessageDialogTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row holds the OR-ed flags and, for each shown button from left to right, its object name,
  // its caption and the result a click on it must give. The "OK Cancel" row ORs Cancel first yet
  // expects OK on the left, so the order of the bits does not decide the layout.
  void showsTheChosenButtonsInOrder_data() {
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("results");
    QTest::newRow("OK") << unsigned{abonix::kButtonOk} << QStringList{QStringLiteral("ButtonOk")}
                        << QStringList{QStringLiteral("OK")} << QList<int>{1};
    QTest::newRow("Yes No") << unsigned{abonix::kButtonYes | abonix::kButtonNo}
                            << QStringList{QStringLiteral("ButtonYes"), QStringLiteral("ButtonNo")}
                            << QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}
                            << QList<int>{6, 7};
    QTest::newRow("OK Cancel") << unsigned{abonix::kButtonCancel | abonix::kButtonOk}
                               << QStringList{QStringLiteral("ButtonOk"),
                                              QStringLiteral("ButtonCancel")}
                               << QStringList{QStringLiteral("OK"), QStringLiteral("Отмена")}
                               << QList<int>{1, 2};
    QTest::newRow("Yes No Cancel")
        << unsigned{abonix::kButtonYes | abonix::kButtonNo | abonix::kButtonCancel}
        << QStringList{QStringLiteral("ButtonYes"), QStringLiteral("ButtonNo"),
                       QStringLiteral("ButtonCancel")}
        << QStringList{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}
        << QList<int>{6, 7, 2};
  }

  // A click hides the dialog, so a fresh one is built for each button index i. For "Yes No
  // Cancel", i runs 0 to 2 and clicking shown[2] must give 2.
  void showsTheChosenButtonsInOrder() {
    QFETCH(unsigned, buttons);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, results);
    for (int i = 0; i < names.size(); ++i) {
      MessageDialog dialog(QStringLiteral("Сохранить изменения?"), QStringLiteral("Внимание"),
                           MessageKind::kWarning, buttons);
      // Showing the dialog lays it out, so the x() values that ButtonsLeftToRight sorts on are the
      // final positions.
      dialog.show();
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Внимание"));
      const std::vector<QPushButton*> shown = ButtonsLeftToRight(dialog);
      // The cast is needed because std::vector::size() is unsigned while QStringList::size() is
      // signed.
      QCOMPARE(static_cast<int>(shown.size()), names.size());
      for (int k = 0; k < names.size(); ++k) {
        QCOMPARE(shown[k]->objectName(), names[k]);
        QCOMPARE(shown[k]->text(), captions[k]);
      }
      // Each button closes with its own result.
      QTest::mouseClick(shown[i], Qt::LeftButton);
      QVERIFY(!dialog.isVisible());
      QCOMPARE(static_cast<int>(dialog.Result()), results[i]);
    }
  }

  // For each mask: the result Enter must give, and the result Escape and the close box must both
  // give. With kDefaultNo, Enter moves to the refusing button, so both keys agree: 7 and 7 for
  // Yes/No, 2 and 2 for OK/Cancel. With only OK, both give 1.
  void enterEscAndTheCloseBox_data() {
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("esc");
    QTest::newRow("OK") << unsigned{abonix::kButtonOk} << 1 << 1;
    QTest::newRow("Yes No") << unsigned{abonix::kButtonYes | abonix::kButtonNo} << 6 << 7;
    QTest::newRow("OK Cancel") << unsigned{abonix::kButtonOk | abonix::kButtonCancel} << 1 << 2;
    QTest::newRow("Yes No Cancel")
        << unsigned{abonix::kButtonYes | abonix::kButtonNo | abonix::kButtonCancel} << 6 << 2;
    // Escape is expected to give 2 here, although no Cancel flag is set.
    QTest::newRow("Abort Retry Ignore")
        << unsigned{abonix::kButtonAbort | abonix::kButtonRetry | abonix::kButtonIgnore} << 4 << 2;
    // A question whose go-ahead destroys data: Enter says no.
    QTest::newRow("Yes No, destroying")
        << unsigned{abonix::kButtonYes | abonix::kButtonNo | abonix::kDefaultNo} << 7 << 7;
    QTest::newRow("OK Cancel, destroying")
        << unsigned{abonix::kButtonOk | abonix::kButtonCancel | abonix::kDefaultNo} << 2 << 2;
  }

  // Each block builds its own dialog and destroys it at the closing brace, so focus and result
  // start fresh for each of the three ways out.
  void enterEscAndTheCloseBox() {
    QFETCH(unsigned, buttons);
    QFETCH(int, enter);
    QFETCH(int, esc);
    const QString text = QStringLiteral("Текст");
    {
      MessageDialog dialog(text, QStringLiteral("Ошибка"), MessageKind::kError, buttons);
      dialog.show();
      // Key clicks go to focusWidget(), which can be null until the window is active. Waiting for
      // activation makes sure Return reaches whichever button holds focus.
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
      QVERIFY(!dialog.isVisible());
      QCOMPARE(static_cast<int>(dialog.Result()), enter);
    }
    {
      MessageDialog dialog(text, QStringLiteral("Ошибка"), MessageKind::kError, buttons);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
      QVERIFY(!dialog.isVisible());
      QCOMPARE(static_cast<int>(dialog.Result()), esc);
    }
    {
      MessageDialog dialog(text, QStringLiteral("Ошибка"), MessageKind::kError, buttons);
      dialog.show();
      // close() returns true only when the close event is accepted. The close box must then report
      // the same result as Escape.
      QVERIFY(dialog.close());
      QCOMPARE(static_cast<int>(dialog.Result()), esc);
    }
  }

  // Help is expected to keep the dialog open, so after it is clicked the dialog is still visible,
  // and only OK ends it with kResultOk.
  void helpDoesNotClose() {
    MessageDialog dialog(QStringLiteral("Текст"), QStringLiteral("Внимание"), MessageKind::kWarning,
                         abonix::kButtonOk | abonix::kButtonHelp);
    dialog.show();
    auto* help = dialog.findChild<QPushButton*>(QStringLiteral("ButtonHelp"));
    QVERIFY(help);
    QCOMPARE(help->text(), QStringLiteral("Помощь"));
    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonOk")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Result(), abonix::kResultOk);
  }

  // The text's lines, the icon and the buttons fit the dialog without overlapping.
  void carriageReturnsBreakLinesAndEverythingFits() {
    // The text mixes a lone carriage return, a CR-LF pair and leading blanks. Each break must
    // become one line feed, and the blanks must stay as indentation.
    MessageDialog dialog(QStringLiteral("  Первая строка\rвторая\r\nтретья"),
                         QStringLiteral("Внимание"), MessageKind::kWarning,
                         abonix::kButtonYes | abonix::kButtonNo | abonix::kButtonCancel);
    dialog.show();
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("Message"));
    auto* image = dialog.findChild<QLabel*>(QStringLiteral("Image"));
    QVERIFY(message && image);
    QCOMPARE(message->text(),
             QStringLiteral("  Первая строка\nвторая\nтретья"));  // blanks indent
    const QFontMetrics metrics(message->font());
    QVERIFY(message->height() >= 3 * metrics.height());
    QVERIFY(message->width() >= metrics.horizontalAdvance(QStringLiteral("  Первая строка")));
    QCOMPARE(image->size(), QSize(32, 32));
    QVERIFY(!image->pixmap().isNull());
    // QRect::right() is x + width - 1, so a strict ">" means the text shares no pixel column with
    // the icon.
    QVERIFY(message->x() > image->geometry().right());

    const std::vector<QPushButton*> buttons = ButtonsLeftToRight(dialog);
    QCOMPARE(buttons.size(), std::size_t{3});
    QVERIFY(buttons.front()->y() > message->geometry().bottom());
    for (QPushButton* b : buttons) {
      QVERIFY(dialog.rect().contains(b->geometry()));
      QVERIFY(b->width() > b->fontMetrics().horizontalAdvance(b->text()));
    }
    // Centred as a group.
    const int left = buttons.front()->x();
    // This counts the free pixels to the right of the last button, the same measure as its left
    // counterpart, which is the first button's x.
    const int right = dialog.width() - 1 - buttons.back()->geometry().right();
    // A tolerance of one pixel allows an odd leftover. On failure, both margins are printed.
    QVERIFY2(std::abs(left - right) <= 1, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    QVERIFY(dialog.rect().contains(message->geometry()));
  }

  // The dialog is never shown, so the label's size must already be set when the constructor
  // returns. For a screen 1920 wide, half is 960: the text must wrap no wider than 960 but wider
  // than 480, and run to more than five lines.
  void longTextWrapsAtHalfTheScreen() {
    const QString words = QStringLiteral("слово ").repeated(200);
    MessageDialog dialog(words, QStringLiteral("Внимание"), MessageKind::kWarning,
                         abonix::kButtonOk);
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("Message"));
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QVERIFY(message->width() <= half);
    QVERIFY(message->width() > half / 2);
    QVERIFY(message->height() > 5 * QFontMetrics(message->font()).height());
  }

  void messengerRunsTheModalDialogAndLogs() {
    // The main window is disabled while a secondary window asks; the message still answers.
    QWidget owner;
    owner.show();
    // The owner is disabled the way a main window is while a secondary window asks. The dialog
    // found below must still be enabled.
    owner.setEnabled(false);
    std::vector<std::string> log;
    abonix::DialogMessenger messenger(&owner,
                                      [&log](const std::string& line) { log.push_back(line); });
    QString seen_text, seen_title;
    // A zero-delay timer fires only once ShowMessage's modal loop processes events, so
    // activeModalWidget() is then the dialog being asked.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QVERIFY(dialog->isEnabled());
      seen_title = dialog->windowTitle();
      seen_text = dialog->findChild<QLabel*>(QStringLiteral("Message"))->text();
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ButtonNo")),
                        Qt::LeftButton);
    });
    // ShowMessage returns only after the timer's click ends the modal loop. Its carriage return
    // reaches the label as a line feed.
    const abonix::MessageResult result =
        messenger.ShowMessage("Раздел изменён.\rСохранить?", "Внимание", MessageKind::kConfirmation,
                              abonix::kButtonYes | abonix::kButtonNo);
    QCOMPARE(result, abonix::kResultNo);
    QCOMPARE(seen_title, QStringLiteral("Внимание"));
    QCOMPARE(seen_text, QStringLiteral("Раздел изменён.\nСохранить?"));

    // Escape on an OK-only dialog must give kResultOk, as the "OK" row of
    // enterEscAndTheCloseBox_data expects.
    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    QCOMPARE(messenger.ShowMessage("Нет файла", "Ошибка", MessageKind::kError, abonix::kButtonOk),
             abonix::kResultOk);

    // Log must pass the line to the callback given to the constructor, unchanged and nothing more.
    messenger.Log("Загружено 3 базы");
    QCOMPARE(log, std::vector<std::string>{"Загружено 3 базы"});
  }
};

QTEST_MAIN(MessageDialogTest)
#include "message_dialog_test.moc"
