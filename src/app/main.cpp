// Program entry: the application, its windows, the message loop.

#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Abonix"));
  abonix::MainWindow window;
  window.show();
  return QApplication::exec();
}
