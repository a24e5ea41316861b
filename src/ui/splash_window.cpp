#include "ui/splash_window.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "ui/tool_icons.h"
#include "ui/window_placement.h"

#ifndef ABONIX_VERSION
#error "ABONIX_VERSION must come from the build"
#endif

namespace abonix {
namespace {

// The font of the given pixel size, made smaller until the text fits the width: the system's
// fonts differ in breadth, and the picture has no room to grow.
QFont Fitting(QFont font, int pixels, bool bold, const QString& text, qreal width) {
  font.setBold(bold);
  for (; pixels > 8; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetricsF(font).horizontalAdvance(text) <= width) break;
  }
  return font;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form2"));
  setFixedSize(340, 200);
  // The whole client area is painted; nothing behind it needs drawing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  CentreOnScreen(*this);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF area = rect();

  // Silver, lit from above, with a raised edge.
  QLinearGradient silver(area.topLeft(), area.bottomLeft());
  silver.setColorAt(0.0, QColor(226, 226, 226));
  silver.setColorAt(1.0, QColor(178, 178, 178));
  p.fillRect(area, silver);
  p.setPen(QPen(QColor(250, 250, 250), 1));
  p.drawLine(QPointF(1.5, 1.5), QPointF(area.right() - 1.5, 1.5));
  p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, area.bottom() - 1.5));
  p.setPen(QPen(QColor(110, 110, 110), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));

  // A soft disc behind the directory.
  const QPointF middle(72, 100);
  QRadialGradient glow(middle, 72);
  glow.setColorAt(0.0, QColor(255, 255, 255, 170));
  glow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(middle, 72, 72);
  PaintAppPicture(p, QRectF(22, 50, 100, 100));

  const qreal left = 136;
  const qreal width = area.width() - left - 12;
  const QFont title = Fitting(font(), 34, true, QStringLiteral("Абоникс"), width);
  p.setFont(title);
  const QRectF title_area(left, 50, width, 46);
  p.setPen(QColor(255, 255, 255, 200));
  p.drawText(title_area.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Абоникс"));
  p.setPen(QColor(120, 22, 30));
  p.drawText(title_area, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Абоникс"));

  const QString subtitle = QStringLiteral("Телефонный справочник");
  p.setFont(Fitting(font(), 15, false, subtitle, width));
  p.setPen(QColor(40, 40, 48));
  p.drawText(QRectF(left, 98, width, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);

  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.drawLine(QPointF(left, 128.5), QPointF(left + width, 128.5));

  const QString version = QStringLiteral("Версия ") + QStringLiteral(ABONIX_VERSION);
  p.setFont(Fitting(font(), 12, false, version, width));
  p.setPen(QColor(60, 60, 66));
  p.drawText(QRectF(left, 134, width, 20), Qt::AlignLeft | Qt::AlignVCenter, version);
}

}  // namespace abonix
