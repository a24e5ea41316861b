#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace abonix {

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // A window larger than the screen (a small screen, a large scale factor) is brought within it,
  // so that no part of it lies out of reach.
  const QRect area = screen->availableGeometry();
  const QSize borders = window.isVisible() ? window.frameSize() - window.size() : QSize(0, 0);
  const QSize fitting = window.size().boundedTo(area.size() - borders);
  if (fitting != window.size()) window.resize(fitting);
  // The frame is not known before the window is first shown; the client size stands for it.
  const QSize frame = window.isVisible() ? window.frameSize() : window.size();
  window.move(area.x() + std::max(0, (area.width() - frame.width()) / 2),
              area.y() + std::max(0, (area.height() - frame.height()) / 2));
}

int ScaledToScreen(const QWidget& widget, int design_pixels) {
  const qreal dpi = widget.screen() ? widget.screen()->logicalDotsPerInch() : 96.0;
  return static_cast<int>(design_pixels * dpi) / 96;
}

}  // namespace abonix
