/*
 * Gives the whole application a dark look. UseDarkPalette installs a proxy over Fusion that
 * redraws just the frame of line edits, then sets one application palette for the normal roles and
 * a few disabled ones. The proxy reads the palette at paint time, so a focused box's edge follows
 * whatever Highlight the palette holds.
 */
#include "ui/dark_palette.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace abonix {

namespace {

// Fusion draws a text box's edge darker than the window, which vanishes on a dark ground: here the
// edge is light enough to stand out from the ground and from the box.
class DarkStyle : public QProxyStyle {
 public:
  explicit DarkStyle(QStyle* base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // Every other primitive goes to the wrapped style unchanged.
    if (element != PE_FrameLineEdit) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    // save and restore keep the pen, brush and render hint set below from leaking into whatever
    // the style draws after the frame.
    painter->save();
    // With antialiasing on, the one-pixel edge would be blended across neighbouring pixels and
    // look blurred.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const bool focused = option->state & State_HasFocus;
    painter->setPen(focused ? option->palette.color(QPalette::Highlight) : kBoxEdge);
    painter->setBrush(Qt::NoBrush);
    // An outlined rectangle covers one pixel more than its width and height, so the rect is shrunk
    // by one to keep the right and bottom edges inside option->rect; a 100x20 box at 0,0 is
    // outlined over x 0..99 and y 0..19.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }

  static inline const QColor kBoxEdge{128, 133, 141};
};

}  // namespace

void UseDarkPalette(QApplication& app) {
  // The application takes ownership of the style set here, and the proxy owns the Fusion style it
  // wraps; Fusion draws its controls from the palette set below.
  app.setStyle(new DarkStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  const QColor window(45, 47, 51), base(30, 31, 34), text(228, 230, 233), dim(130, 134, 140);
  const QColor highlight(53, 110, 190);
  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, dim);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, QColor(255, 110, 110));
  p.setColor(QPalette::Light, QColor(70, 73, 78));
  p.setColor(QPalette::Midlight, QColor(58, 60, 65));
  p.setColor(QPalette::Mid, QColor(38, 40, 43));
  p.setColor(QPalette::Dark, QColor(22, 23, 25));
  p.setColor(QPalette::Shadow, QColor(10, 10, 12));
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(110, 160, 240));
  p.setColor(QPalette::LinkVisited, QColor(170, 130, 230));
  // Disabled texts in all three roles share the placeholder grey, and a disabled box takes the
  // window colour so it stops looking editable.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, dim);
  p.setColor(QPalette::Disabled, QPalette::Base, window);
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 73, 78));
  app.setPalette(p);
}

}  // namespace abonix
