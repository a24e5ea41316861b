/*
 * Paints a fixed-size splash window by hand in paintEvent: a vertical silver gradient with a lit
 * top-left edge and a dark border, a glowing disc behind the program picture, the title over a
 * light offset copy, a subtitle, a rule and the build's version.
 */
#include "app/splash_window.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "ui/tool_icons.h"
#include "ui/window_placement.h"

#ifndef ABONIX_VERSION
#error "ABONIX_VERSION must come from the build"
#endif

namespace abonix {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form2"));
  // Every coordinate in paintEvent is laid out for this 340 by 200 size.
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
  // The half-pixel positions put each 1-pixel line on a whole row or column of pixels instead of
  // smearing it over two.
  p.drawLine(QPointF(1.5, 1.5), QPointF(area.right() - 1.5, 1.5));
  p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, area.bottom() - 1.5));
  p.setPen(QPen(QColor(110, 110, 110), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));

  // A soft disc behind the directory.
  QRadialGradient glow(QPointF(84, 100), 78);
  glow.setColorAt(0.0, QColor(255, 255, 255, 170));
  glow.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(84, 100), 78, 78);
  PaintAppPicture(p, QRectF(30, 46, 108, 108));

  QFont title = font();
  title.setPixelSize(34);
  title.setBold(true);
  p.setFont(title);
  const QRectF text_area(150, 52, 180, 44);
  p.setPen(QColor(255, 255, 255, 200));
  // A translucent white copy, one pixel down and right and drawn first, sits under the dark red
  // title as a highlight.
  p.drawText(text_area.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Абоникс"));
  p.setPen(QColor(120, 22, 30));
  p.drawText(text_area, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Абоникс"));

  QFont subtitle = font();
  subtitle.setPixelSize(15);
  p.setFont(subtitle);
  p.setPen(QColor(40, 40, 48));
  p.drawText(QRectF(150, 98, 186, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Телефонный справочник"));

  p.setPen(QPen(QColor(120, 120, 120), 1));
  // At y = 128.5 the 1-pixel rule covers exactly pixel row 128.
  p.drawLine(QPointF(150, 128.5), QPointF(322, 128.5));

  QFont small = font();
  small.setPixelSize(12);
  p.setFont(small);
  p.setPen(QColor(60, 60, 66));
  p.drawText(QRectF(150, 134, 172, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Версия ") + QStringLiteral(ABONIX_VERSION));
}

}  // namespace abonix
