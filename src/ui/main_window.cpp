#include "ui/main_window.h"

namespace abonix {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Абоникс"));
  resize(800, 560);
}

}  // namespace abonix
