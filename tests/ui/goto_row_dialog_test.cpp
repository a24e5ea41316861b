/*
 * Tests the go-to-row dialog on its own, with a recording messenger in place of message boxes and
 * signal spies on its goToRow and closed signals. Each case opens the dialog with a row count
 * through Open, types into Edit1, then accepts or cancels by key, button or close box. The data
 * cases show that Open(n) takes the numbers 1 to n-1 only: anything else gives one warning or
 * error and leaves the dialog open. The typed text is kept from one opening to the next.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "support/recording_messenger.h"
#include "ui/goto_row_dialog.h"

using abonix::GoToRowDialog;
using abonix::MessageKind;
using abonix::test::RecordingMessenger;

namespace {

// Members are built in declaration order, so the messenger must come before the dialog that is
// handed it, and the dialog before the spies and the child lookups that use it; moving a member up
// would give them an object not yet built.
struct Fixture {
  RecordingMessenger messenger;
  GoToRowDialog dialog{messenger};
  QSignalSpy went{&dialog, &GoToRowDialog::goToRow};
  QSignalSpy closed{&dialog, &GoToRowDialog::closed};
  QLineEdit* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
  QPushButton* go = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
  QPushButton* cancel = dialog.findChild<QPushButton*>(QStringLiteral("Button2"));

  // Clears first because the dialog keeps its last text between openings; keyClicks alone would
  // append to it.
  void Type(const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
};

}  // namespace

class GoToRowDialogTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Checks the names, captions and default button the other cases depend on, then that opening
  // puts the keyboard focus in the edit.
  void looksAsDesigned() {
    Fixture f;
    QCOMPARE(f.dialog.objectName(), QStringLiteral("FGoToStr"));
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Выбор строки"));
    QVERIFY(f.edit && f.go && f.cancel);
    QCOMPARE(f.go->text(), QStringLiteral("&Перейти"));
    QCOMPARE(f.cancel->text(), QStringLiteral("&Отмена"));
    QVERIFY(f.go->isDefault());
    auto* label = f.dialog.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Номер строки"));
    f.dialog.Open(10);
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    QCOMPARE(QApplication::focusWidget(), f.edit);
  }

  // The dialog belongs to a disabled owner yet must stay enabled and take keys; with 3 rows the
  // range is 1 to 2, so typing 2 and Return emits goToRow(2) once.
  void staysUsableWhileTheMainWindowIsDisabled() {
    QWidget owner;
    owner.show();
    RecordingMessenger messenger;
    GoToRowDialog dialog(messenger, &owner);
    QSignalSpy went(&dialog, &GoToRowDialog::goToRow);
    owner.setEnabled(false);
    dialog.Open(3);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.isEnabled());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(went.count(), 1);
    QCOMPARE(went.at(0).at(0).toInt(), 2);
  }

  // The upper bound in the message is rows minus one: 10 rows give "от 1 до 9", so "10" is
  // refused, and 1 row gives "от 1 до 0", so no number passes. Text that is not an integer, even
  // empty text, is an error instead of a warning, quoted in the message.
  void refusesWhatIsNoDataRow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    const int warning = static_cast<int>(MessageKind::kWarning);
    const int error = static_cast<int>(MessageKind::kError);
    QTest::newRow("0") << QStringLiteral("0") << 10 << warning << QStringLiteral("Внимание")
                       << QStringLiteral("Введите число от 1 до 9");
    QTest::newRow("row count") << QStringLiteral("10") << 10 << warning
                               << QStringLiteral("Внимание")
                               << QStringLiteral("Введите число от 1 до 9");
    QTest::newRow("negative") << QStringLiteral("-4") << 3 << warning << QStringLiteral("Внимание")
                              << QStringLiteral("Введите число от 1 до 2");
    QTest::newRow("no rows") << QStringLiteral("1") << 1 << warning << QStringLiteral("Внимание")
                             << QStringLiteral("Введите число от 1 до 0");
    QTest::newRow("abc") << QStringLiteral("abc") << 10 << error << QStringLiteral("Ошибка")
                         << QStringLiteral("«abc» — не целое число.");
    QTest::newRow("empty") << QString() << 10 << error << QStringLiteral("Ошибка")
                           << QStringLiteral("«» — не целое число.");
  }

  // Every refusal must produce exactly one message with only an OK button, keep the dialog shown
  // and emit neither signal.
  void refusesWhatIsNoDataRow() {
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    Fixture f;
    f.dialog.Open(rows);
    f.Type(text);
    QTest::keyClick(f.edit, Qt::Key_Return);  // the default button
    QCOMPARE(f.messenger.messages.size(), std::size_t{1});
    const RecordingMessenger::Message& m = f.messenger.messages[0];
    QCOMPARE(QString::fromStdString(m.text), message);
    QCOMPARE(QString::fromStdString(m.caption), caption);
    QCOMPARE(static_cast<int>(m.kind), kind);
    QCOMPARE(m.buttons, unsigned{abonix::kButtonOk});
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(f.went.count(), 0);
    QCOMPARE(f.closed.count(), 0);
  }

  // An accepted number emits goToRow once with that number and closed once, and hides the dialog
  // without any message.
  void aDataRowGoesAndCloses() {
    Fixture f;
    f.dialog.Open(10);
    f.Type(QStringLiteral("9"));
    QTest::mouseClick(f.go, Qt::LeftButton);
    QCOMPARE(f.went.count(), 1);
    QCOMPARE(f.went.at(0).at(0).toInt(), 9);
    QCOMPARE(f.closed.count(), 1);
    QVERIFY(!f.dialog.isVisible());
    QVERIFY(f.messenger.messages.empty());

    // The row count of the next opening holds.
    f.dialog.Open(5);
    QCOMPARE(f.edit->text(), QStringLiteral("9"));
    QTest::keyClick(f.edit, Qt::Key_Return);
    QCOMPARE(f.went.count(), 1);
    QCOMPARE(f.messenger.messages.size(), std::size_t{1});
    QCOMPARE(f.messenger.messages[0].text, std::string("Введите число от 1 до 4"));
  }

  void cancelHidesAndKeepsTheText_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("button") << QStringLiteral("button");
    QTest::newRow("close box") << QStringLiteral("close");
  }

  // Esc, the cancel button and the close box must each hide the dialog, emit closed once and
  // goToRow never, and leave "5" in the edit for the next opening.
  void cancelHidesAndKeepsTheText() {
    QFETCH(QString, how);
    Fixture f;
    f.dialog.Open(10);
    f.Type(QStringLiteral("5"));
    if (how == QStringLiteral("Esc")) {
      QTest::keyClick(f.edit, Qt::Key_Escape);
    } else if (how == QStringLiteral("button")) {
      QTest::mouseClick(f.cancel, Qt::LeftButton);
    } else {
      // close() returns true only when the close event was accepted, so this also checks the
      // dialog does not veto it.
      QVERIFY(f.dialog.close());
    }
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.closed.count(), 1);
    QCOMPARE(f.went.count(), 0);
    f.dialog.Open(10);
    QCOMPARE(f.edit->text(), QStringLiteral("5"));
  }
};

QTEST_MAIN(GoToRowDialogTest)
#include "goto_row_dialog_test.moc"
