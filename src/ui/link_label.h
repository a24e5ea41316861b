#pragma once
// A label that answers the mouse: pressed, released and clicked, as the link and the jump labels
// of the options window need.

#include <QLabel>

namespace abonix {

class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(const QString& text, QWidget* parent);

 Q_SIGNALS:
  void pressed();
  // The left button went up, wherever the pointer then is.
  void released();
  // Pressed and released over the label.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace abonix
