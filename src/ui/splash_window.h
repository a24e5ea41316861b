#pragma once
// The splash window: a borderless picture kept on top while the program loads.

#include <QWidget>

namespace abonix {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace abonix
