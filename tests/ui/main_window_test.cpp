#include <QtTest>

#include "ui/main_window.h"

class MainWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void showsTheProgramCaption() {
    abonix::MainWindow window;
    window.show();
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Абоникс"));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
