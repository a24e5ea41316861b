/*
 * Draws the program's tool-bar and application pictures as vector shapes on a 24-unit grid, so any
 * size can be rendered sharp. ToolIcon and AppIcon wrap a render function in a PictureEngine, and
 * each pixmap the engine is asked for is drawn anew through Render, which scales the grid onto the
 * smaller side of the image and centres it. Switched-off toggles are greyed and struck through
 * with a red bar. Disabled buttons are washed lighter and made faint. Outline ink is read from the
 * application palette at every drawing, and PaintAppPicture draws the application picture straight
 * into a caller's painter.
 */
#include "ui/tool_icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <functional>

namespace abonix {
namespace {

// Every picture is drawn on a 24 x 24 grid; the painter is scaled to the size asked for.
constexpr qreal kGrid = 24.0;

const QColor kInk(38, 46, 58);
const QColor kLightInk(226, 230, 236);
const QColor kBlue(47, 111, 196);
const QColor kPaper(252, 252, 250);
const QColor kLine(150, 160, 172);

// The ink of the outlines: dark on a light tool bar, light on a dark one, so that every shape
// keeps its edge against the ground it is drawn on.
QColor Ink() {
  // The palette is read at each call, so a picture rendered after the palette changes takes the
  // matching ink.
  return IsDarkGround(QGuiApplication::palette().color(QPalette::Window)) ? kLightInk : kInk;
}

// Widths are in grid units, so the 1.1 default becomes 1.1 × 48 / 24 = 2.2 pixels in a 48-pixel
// image; round caps and joins keep the corners soft at small sizes.
void Outline(QPainter& p, qreal width = 1.1) {
  p.setPen(QPen(Ink(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Sets both pen and brush, so the next drawing call is filled with fill and edged with the current
// ink.
void Shape(QPainter& p, const QColor& fill, qreal width = 1.1) {
  Outline(p, width);
  p.setBrush(fill);
}

// Clears the brush, so paths and arcs drawn after it are only stroked, never filled.
void Stroke(QPainter& p, const QColor& color, qreal width) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

// Draws count lines step apart from y down; count 0 draws none. For example, (8, 16, 10.5, 2.5, 4)
// puts lines at y 10.5, 13, 15.5 and 18.
void TextLines(QPainter& p, qreal x1, qreal x2, qreal y, qreal step, int count,
               const QColor& color = kLine) {
  Stroke(p, color, 1.0);
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(x1, y + i * step), QPointF(x2, y + i * step));
}

// A desk telephone: the handset resting on a body with a dial.
void Telephone(QPainter& p, QPointF centre, qreal size, const QColor& fill) {
  // The transform is saved and restored, so the caller's later shapes stay on the 24-unit grid.
  p.save();
  p.translate(centre);
  // The shapes below use a local frame about 10 units wide around centre; size 9.6 gives a scale
  // of 0.96, so the body's 9.8 units of base span about 9.4 grid units.
  p.scale(size / 10.0, size / 10.0);
  p.setPen(QPen(Ink(), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPolygon(QPolygonF({{-2.6, -0.6}, {2.6, -0.6}, {4.9, 4.0}, {-4.9, 4.0}}));
  QPainterPath handset;
  handset.moveTo(-5.0, -1.2);
  handset.cubicTo(-5.6, -6.2, 5.6, -6.2, 5.0, -1.2);
  handset.lineTo(2.7, -0.5);
  handset.lineTo(2.3, -2.3);
  handset.cubicTo(0.8, -3.0, -0.8, -3.0, -2.3, -2.3);
  handset.lineTo(-2.7, -0.5);
  handset.closeSubpath();
  p.drawPath(handset);
  p.setBrush(Qt::NoBrush);
  // The dial ring contrasts with the body: a body darker than 128 lightness gets a light ring,
  // otherwise the dark ink.
  p.setPen(QPen(fill.lightness() < 128 ? QColor(236, 236, 236) : kInk, 0.8));
  p.drawEllipse(QPointF(0, 1.9), 1.3, 1.3);
  p.restore();
}

void DrawNotebook(QPainter& p) {
  Shape(p, kBlue);
  p.drawRoundedRect(QRectF(6, 2.5, 14, 19), 1.5, 1.5);
  Shape(p, kPaper, 0.8);
  p.drawRoundedRect(QRectF(10, 6, 7, 4.5), 0.8, 0.8);
  TextLines(p, 11.3, 15.7, 8.2, 1.0, 1, kInk);
  // Spiral binding.
  Stroke(p, QColor(200, 205, 212), 1.6);
  for (qreal y : {5.5, 9.5, 13.5, 17.5}) p.drawLine(QPointF(3.8, y), QPointF(8.2, y));
  Stroke(p, Ink(), 0.6);
  for (qreal y : {5.5, 9.5, 13.5, 17.5}) p.drawLine(QPointF(3.0, y + 0.95), QPointF(9.0, y + 0.95));
}

void DrawHomePhones(QPainter& p) {
  Shape(p, QColor(244, 200, 112));
  p.drawRect(QRectF(5, 11, 14, 10.5));
  Shape(p, QColor(196, 98, 60));
  p.drawPolygon(QPolygonF({{1.8, 12.0}, {12.0, 2.8}, {22.2, 12.0}}));
  Telephone(p, QPointF(12.0, 16.4), 9.6, QColor(40, 40, 44));
}

void DrawPagers(QPainter& p) {
  Shape(p, QColor(64, 70, 80));
  p.drawRect(QRectF(15.5, 3.5, 3.5, 3.2));
  p.drawRoundedRect(QRectF(3, 6, 18, 14.5), 2.5, 2.5);
  Shape(p, QColor(160, 214, 110), 0.8);
  p.drawRect(QRectF(5.5, 8.5, 13, 6));
  TextLines(p, 7.0, 13.5, 10.5, 2.2, 2, QColor(40, 70, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(214, 218, 224));
  // Three keys under the screen, drawn without an outline.
  for (qreal x : {8.0, 12.0, 16.0}) p.drawEllipse(QPointF(x, 17.5), 1.3, 1.3);
}

void DrawOrganizations(QPainter& p) {
  Shape(p, QColor(92, 120, 150));
  p.drawRect(QRectF(16, 9, 5, 12.5));
  Shape(p, QColor(116, 148, 184));
  p.drawRect(QRectF(4, 2.5, 12, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 150));
  for (int row = 0; row < 4; ++row) {
    for (qreal x : {5.8, 9.1, 12.4}) p.drawRect(QRectF(x, 4.5 + row * 3.3, 1.9, 2.0));
  }
  for (int row = 0; row < 3; ++row) p.drawRect(QRectF(17.6, 11 + row * 3.3, 1.9, 2.0));
  // The door, drawn after the windows so it lies over them.
  Shape(p, kInk, 0.6);
  p.drawRect(QRectF(8.8, 17.8, 2.6, 3.7));
}

void DrawNotebookSwitch(QPainter& p) {
  // An open book.
  Shape(p, kBlue);
  p.drawPolygon(
      QPolygonF({{1.2, 6.6}, {12, 8.4}, {22.8, 6.6}, {22.8, 20.2}, {12, 22}, {1.2, 20.2}}));
  Shape(p, kPaper);
  p.drawPolygon(QPolygonF({{2.4, 4.2}, {12, 6.2}, {12, 20}, {2.4, 18}}));
  p.drawPolygon(QPolygonF({{21.6, 4.2}, {12, 6.2}, {12, 20}, {21.6, 18}}));
  Stroke(p, kLine, 0.9);
  for (int i = 0; i < 4; ++i) {
    const qreal y = 8.6 + i * 2.6;
    // The text lines slope down towards the spine on both pages.
    p.drawLine(QPointF(4.2, y - 1.1), QPointF(10.3, y));
    p.drawLine(QPointF(13.7, y), QPointF(19.8, y - 1.1));
  }
}

void DrawSearch(QPainter& p) {
  Stroke(p, Ink(), 4.6);
  p.drawLine(QPointF(15, 15), QPointF(20.8, 20.8));
  Stroke(p, QColor(150, 92, 40), 3.0);
  p.drawLine(QPointF(15.4, 15.4), QPointF(20.8, 20.8));
  Shape(p, QColor(206, 230, 252), 2.0);
  p.drawEllipse(QPointF(10, 10), 6.6, 6.6);
  Stroke(p, Qt::white, 1.3);
  // Arc angles are in sixteenths of a degree: the highlight starts at 100° and spans 70° on the
  // upper left of the lens.
  p.drawArc(QRectF(6, 6, 8, 8), 100 * 16, 70 * 16);
}

void DrawNewSearch(QPainter& p) {
  // An eraser wiping a line, grey on either ground.
  Stroke(p, Ink() == kInk ? QColor(110, 118, 130) : kLine, 1.4);
  p.drawLine(QPointF(3, 21), QPointF(21, 21));
  p.save();
  p.translate(12.5, 11.5);
  // Rotating about the eraser's centre tilts both halves together by 40°.
  p.rotate(-40);
  Shape(p, QColor(240, 130, 150));
  p.drawRoundedRect(QRectF(-9, -4, 8, 8), 1.2, 1.2);
  Shape(p, QColor(80, 126, 208));
  p.drawRoundedRect(QRectF(-1, -4, 10, 8), 1.2, 1.2);
  p.restore();
}

void Page(QPainter& p, const QRectF& r) {
  Shape(p, kPaper);
  p.drawRect(r);
  // The line count follows the height: a 14-unit page gives int(14 / 2.5) − 1 = 4 lines.
  TextLines(p, r.left() + 2, r.right() - 2, r.top() + 3, 2.5,
            static_cast<int>(r.height() / 2.5) - 1, QColor(110, 140, 190));
}

void DrawCopy(QPainter& p) {
  Page(p, QRectF(3, 2.5, 11, 14));
  // The second page is drawn last, so it overlaps the first.
  Page(p, QRectF(10, 7.5, 11, 14));
}

void DrawDelete(QPainter& p) {
  Shape(p, QColor(176, 186, 196));
  p.drawPolygon(QPolygonF({{5.5, 7.5}, {18.5, 7.5}, {17.2, 21.5}, {6.8, 21.5}}));
  p.drawRect(QRectF(9.5, 2.6, 5, 2.4));
  p.drawRoundedRect(QRectF(3.5, 4.8, 17, 2.8), 0.8, 0.8);
  Stroke(p, QColor(90, 100, 112), 1.2);
  for (qreal x : {9.3, 12.0, 14.7}) p.drawLine(QPointF(x, 10.2), QPointF(x, 19));
}

void DrawAdd(QPainter& p) {
  // One outline around the whole cross: two overlapping bars would show their seams.
  constexpr qreal a = 2.8, b = 9.3, c = 14.7, d = 21.2;
  Shape(p, QColor(58, 164, 64));
  p.drawPolygon(QPolygonF({{b, a},
                           {c, a},
                           {c, b},
                           {d, b},
                           {d, c},
                           {c, c},
                           {c, d},
                           {b, d},
                           {b, c},
                           {a, c},
                           {a, b},
                           {b, b}}));
}

void DrawExit(QPainter& p) {
  Shape(p, QColor(70, 50, 36));
  p.drawRect(QRectF(3, 2.5, 11, 19));
  Shape(p, QColor(184, 128, 72));
  p.drawPolygon(QPolygonF({{3, 2.5}, {9, 4.6}, {9, 23.2}, {3, 21.5}}));
  Shape(p, QColor(214, 52, 44));
  p.drawPolygon(QPolygonF(
      {{11, 10.2}, {16, 10.2}, {16, 6.5}, {22.5, 12}, {16, 17.5}, {16, 13.8}, {11, 13.8}}));
}

void DrawPaste(QPainter& p) {
  Shape(p, QColor(176, 122, 69));
  p.drawRoundedRect(QRectF(3.5, 3.5, 17, 19), 1.5, 1.5);
  Shape(p, kPaper, 0.8);
  p.drawRect(QRectF(6, 7, 12, 13.5));
  TextLines(p, 8, 16, 10.5, 2.5, 4, QColor(110, 140, 190));
  Shape(p, QColor(196, 202, 210));
  p.drawRoundedRect(QRectF(8, 1.8, 8, 4), 1, 1);
}

void DrawBackToSections(QPainter& p) {
  QPainterPath bend;
  bend.moveTo(8, 9);
  bend.lineTo(13, 9);
  bend.cubicTo(21, 9, 21, 19.8, 13, 19.8);
  bend.lineTo(8.5, 19.8);
  // The same path is stroked twice, wide in ink and then narrower in blue, so the bend shows an
  // outline without a filled shape.
  Stroke(p, Ink(), 5.2);
  p.drawPath(bend);
  Stroke(p, kBlue, 3.0);
  p.drawPath(bend);
  Shape(p, kBlue);
  p.drawPolygon(QPolygonF({{1.8, 9}, {9.5, 2.8}, {9.5, 15.2}}));
}

void DrawSaveSection(QPainter& p) {
  Shape(p, QColor(48, 92, 166));
  p.drawPolygon(QPolygonF({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}));
  Shape(p, QColor(208, 213, 218), 0.8);
  p.drawRect(QRectF(7, 3, 10, 6.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(48, 92, 166));
  p.drawRect(QRectF(13.5, 4.2, 2, 4.1));
  Shape(p, kPaper, 0.8);
  p.drawRect(QRectF(6, 12.5, 12, 8.5));
  TextLines(p, 7.5, 16.5, 15, 2.5, 2);
}

void DrawOpenHeader(QPainter& p) {
  Shape(p, kPaper);
  p.drawPolygon(QPolygonF({{3.5, 2.5}, {15, 2.5}, {19, 6.5}, {19, 21.5}, {3.5, 21.5}}));
  Shape(p, kBlue, 0.8);
  p.drawRect(QRectF(5.5, 5, 9.5, 4));
  TextLines(p, 5.5, 16.5, 12, 2.5, 3);
  // A pencil: the header is edited.
  p.save();
  p.translate(17.5, 16.5);
  p.rotate(-45);
  Shape(p, QColor(242, 190, 70), 0.9);
  p.drawRect(QRectF(-5.5, -1.6, 9, 3.2));
  Shape(p, QColor(240, 214, 170), 0.9);
  p.drawPolygon(QPolygonF({{-5.5, -1.6}, {-8.5, 0}, {-5.5, 1.6}}));
  Shape(p, QColor(220, 120, 140), 0.9);
  p.drawRect(QRectF(3.5, -1.6, 1.8, 3.2));
  p.restore();
}

void DrawApp(QPainter& p) {
  // A red directory with index tabs and a handset on its cover.
  Shape(p, QColor(246, 236, 210));
  // The page edge and tabs are drawn before the cover, so the cover hides their left parts.
  p.drawRect(QRectF(18, 3.6, 3.4, 17.4));
  const QColor tabs[] = {QColor(250, 200, 60), QColor(90, 170, 90), QColor(70, 130, 210)};
  for (int i = 0; i < 3; ++i) {
    Shape(p, tabs[i], 0.8);
    p.drawRect(QRectF(20.6, 5 + i * 5, 2.4, 3.6));
  }
  Shape(p, QColor(178, 36, 44));
  p.drawRoundedRect(QRectF(2.5, 2, 17, 20.5), 1.6, 1.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 20, 28));
  p.drawRect(QRectF(3.1, 2.6, 2.6, 19.3));
  Shape(p, QColor(255, 236, 170), 0.8);
  p.drawRoundedRect(QRectF(8, 4.8, 9, 3), 0.6, 0.6);
  Telephone(p, QPointF(12.2, 15.0), 12.0, QColor(255, 248, 236));
}

// Each Off value draws the same picture as its switched-on counterpart; RenderTool adds the
// greying and the bar. A value not listed draws nothing.
void DrawBase(QPainter& p, ToolPicture picture) {
  switch (picture) {
    case ToolPicture::kNotebook:
    case ToolPicture::kNotebookOff:
      return DrawNotebook(p);
    case ToolPicture::kHomePhones:
    case ToolPicture::kHomePhonesOff:
      return DrawHomePhones(p);
    case ToolPicture::kPagers:
    case ToolPicture::kPagersOff:
      return DrawPagers(p);
    case ToolPicture::kOrganizations:
    case ToolPicture::kOrganizationsOff:
      return DrawOrganizations(p);
    case ToolPicture::kNotebookSwitch:
      return DrawNotebookSwitch(p);
    case ToolPicture::kSearch:
      return DrawSearch(p);
    case ToolPicture::kNewSearch:
      return DrawNewSearch(p);
    case ToolPicture::kCopy:
      return DrawCopy(p);
    case ToolPicture::kDelete:
      return DrawDelete(p);
    case ToolPicture::kAdd:
      return DrawAdd(p);
    case ToolPicture::kExit:
      return DrawExit(p);
    case ToolPicture::kPaste:
      return DrawPaste(p);
    case ToolPicture::kBackToSections:
      return DrawBackToSections(p);
    case ToolPicture::kSaveSection:
      return DrawSaveSection(p);
    case ToolPicture::kOpenHeader:
      return DrawOpenHeader(p);
  }
}

// True for exactly the four switched-off toggles.
bool IsOff(ToolPicture picture) {
  return picture == ToolPicture::kNotebookOff || picture == ToolPicture::kHomePhonesOff ||
         picture == ToolPicture::kPagersOff || picture == ToolPicture::kOrganizationsOff;
}

// Washes the colours out to a light grey, keeping the shapes and their transparency.
void WashOut(QImage& image, int floor, qreal alpha) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Grey is squeezed into floor..255: with floor 90, black becomes 90 and white stays 255.
      // Alpha is scaled: 255 × 0.55 gives 140.
      const int g = floor + qGray(line[x]) * (255 - floor) / 255;
      line[x] = qRgba(g, g, g, static_cast<int>(qAlpha(line[x]) * alpha));
    }
  }
}

using Drawing = std::function<void(QPainter&)>;

// Renders a drawing of the 24-unit grid centred in an image of the given size.
QImage Render(const Drawing& draw, QSize size) {
  // Format_ARGB32 is not premultiplied, so WashOut can rewrite the colour channels without
  // adjusting for alpha.
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const qreal side = std::min(size.width(), size.height());
  // An empty or zero size returns the blank image without opening a painter on it.
  if (side <= 0) return image;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A 48 × 32 image gives side 32, an offset of (8, 0) and a scale of 32 / 24, so the picture
  // stays square.
  p.translate((size.width() - side) / 2, (size.height() - side) / 2);
  p.scale(side / kGrid, side / kGrid);
  draw(p);
  return image;
}

QImage RenderTool(ToolPicture picture, QSize size) {
  QImage image = Render([picture](QPainter& p) { DrawBase(p, picture); }, size);
  if (!IsOff(picture)) return image;
  // Switched off: greyed, and struck through with a red bar that reads at a glance.
  WashOut(image, 90, 1.0);
  // The bar is rendered into its own image, so the washing above leaves its red untouched.
  QImage bar = Render(
      [](QPainter& p) {
        Stroke(p, Qt::white, 5.0);
        p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        Stroke(p, QColor(214, 28, 28), 3.0);
        p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
      },
      size);
  QPainter p(&image);
  p.drawImage(0, 0, bar);
  return image;
}

class PictureEngine : public QIconEngine {
 public:
  explicit PictureEngine(std::function<QImage(QSize)> render) : render_(std::move(render)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // On a high-density device the pixmap is made in device pixels. A 24 × 24 rect at ratio 2
    // renders 48 × 48, drawn back into the 24-unit rect.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pm = pixmap(rect.size() * ratio, mode, state);
    painter->drawPixmap(rect, pm);
  }

  // State is ignored and nothing is cached: every call renders the picture again at the size asked
  // for.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    QImage image = render_(size);
    // A button that cannot be used shows its picture faint, unlike a switched-off toggle.
    if (mode == QIcon::Disabled) WashOut(image, 150, 0.55);
    return QPixmap::fromImage(std::move(image));
  }

  // The copy holds its own copy of the same render function, so it draws identical pictures.
  QIconEngine* clone() const override { return new PictureEngine(render_); }
  QString key() const override { return QStringLiteral("abonix-picture"); }
  // These sizes are what the icon reports as available; rendering itself accepts any size.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {256, 256}};
  }

 private:
  std::function<QImage(QSize)> render_;
};

}  // namespace

bool IsDarkGround(const QColor& ground) {
  // Lightness runs 0 to 255 in Qt's HSL model, so 128 splits the range in half.
  return ground.lightness() < 128;
}

QIcon ToolIcon(ToolPicture picture) {
  // QIcon takes ownership of the engine it is given.
  return QIcon(new PictureEngine([picture](QSize size) { return RenderTool(picture, size); }));
}

QIcon AppIcon() {
  return QIcon(new PictureEngine([](QSize size) { return Render(&DrawApp, size); }));
}

// Unlike Render, the scale is taken separately for width and height, so a non-square rect
// stretches the picture. The splash's 100 × 100 square scales each unit to about 4.17 pixels.
void PaintAppPicture(QPainter& painter, const QRectF& square) {
  // The painter's transform and render hints are restored afterwards, so the caller's drawing
  // continues unchanged.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(square.topLeft());
  painter.scale(square.width() / kGrid, square.height() / kGrid);
  DrawApp(painter);
  painter.restore();
}

}  // namespace abonix
