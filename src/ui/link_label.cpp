/*
 * Turns left-button presses and releases into signals: pressed, then released, then clicked only
 * if the release falls inside the label. Other buttons go to QLabel.
 */
#include "ui/link_label.h"

#include <QMouseEvent>

namespace abonix {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  event->accept();
  Q_EMIT pressed();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(event);
  event->accept();
  const bool over = rect().contains(event->position().toPoint());
  Q_EMIT released();
  if (over) Q_EMIT clicked();
}

}  // namespace abonix
