#pragma once
// The main window: for now the frame the program keeps, with its caption.

#include <QMainWindow>

namespace abonix {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace abonix
