/*
 * Builds the about page: the painted program picture at the left, and the title, name-and-version
 * and link labels each centred in the room to its right, plus a grey twin of the link that stands
 * in while the link is pressed. The constructor creates and wires the widgets, sets itself into
 * the tab's page and calls FormCreate, which sets the texts and places them; every resize places
 * them again. Pressing the link swaps it for the twin and sends the mouse to the twin, so the
 * release reaches Label6MouseUp wherever the button goes up; that handler swaps back and opens the
 * web page.
 */
#include "ui/about_page.h"

#include <QDesktopServices>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/link_label.h"
#include "ui/tool_icons.h"

#ifndef ABONIX_VERSION
#error "ABONIX_VERSION must come from the build"
#endif

namespace abonix {

namespace {

// The picture and, beside it, the title, the name and version and the link, from the picture's
// top; the group stands a little above the middle of the page.
constexpr int kPictureLeft = 24, kPictureSize = 128;
// Offsets of the three labels below the picture's top, so the whole group moves together when the
// page height changes.
constexpr int kTitleTop = 16, kVersionTop = 60, kLinkTop = 114;

// Paints at the screen's pixel density: a ratio of 2 gives a 256 by 256 pixel image that still
// measures 128 logical pixels, so the picture stays sharp; the transparent fill lets the page show
// around the painted shape.
QPixmap Picture(qreal device_ratio) {
  QPixmap pixmap(QSize(kPictureSize, kPictureSize) * device_ratio);
  pixmap.setDevicePixelRatio(device_ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintAppPicture(painter, QRectF(0, 0, kPictureSize, kPictureSize));
  return pixmap;
}

// A QLabel draws its text in the palette's WindowText colour, so changing that role recolours only
// this label.
void Colour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

AboutPage::AboutPage(QWidget* page) : QWidget(page) {
  setObjectName(QStringLiteral("AboutPage"));
  Image1 = new LinkLabel(QString(), this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(kPictureLeft, 0, kPictureSize, kPictureSize);
  Image1->setPixmap(Picture(devicePixelRatioF()));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  QFont title = font();
  title.setPixelSize(22);
  title.setBold(true);
  Label2->setFont(title);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont name = font();
  name.setPixelSize(15);
  Label3->setFont(name);

  QFont link = font();
  link.setPixelSize(14);
  link.setBold(true);
  link.setUnderline(true);
  Label6 = new LinkLabel(QString(), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setFont(link);
  Colour(Label6, Qt::blue);
  Label7 = new LinkLabel(QString(), this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setFont(link);
  Colour(Label7, Qt::gray);
  // Starts hidden; its visibility is the page's only record of whether the link is being pressed.
  Label7->hide();

  connect(Label6, &LinkLabel::pressed, this, &AboutPage::Label6MouseDown);
  // The twin is under the pointer once the link hides: the button goes up there.
  connect(Label6, &LinkLabel::released, this, &AboutPage::Label6MouseUp);
  connect(Label7, &LinkLabel::released, this, &AboutPage::Label6MouseUp);
  connect(Image1, &LinkLabel::clicked, this, &AboutPage::Image1Click);

  // A zero-margin layout makes this widget fill the tab's page, so resizing the page resizes it
  // and triggers resizeEvent.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(this);
  // Needs every label created above, since it sets their texts and places them.
  FormCreate();
}

QUrl AboutPage::WebAddress() {
  return QUrl(QStringLiteral("https://abonix.example.org/"));
}

void AboutPage::FormCreate() {
  Label2->setText(QStringLiteral("Телефонный справочник"));
  Label3->setText(QStringLiteral("Абоникс, версия ") + QStringLiteral(ABONIX_VERSION));
  const QString address = WebAddress().toString();
  Label6->setText(address);
  Label7->setText(address);
  Label6->setToolTip(address);
  PlaceLabels();
}

void AboutPage::PlaceLabels() {
  // Vertical centre of the picture, raised 16 pixels and never above 16: a height of 400 gives
  // (400 - 128) / 2 - 16 = 120; a height of 150 gives -5, which becomes 16.
  const int top = std::max(16, (height() - kPictureSize) / 2 - 16);
  Image1->move(kPictureLeft, top);
  // Middle of the room between the picture's right edge and the page's right edge, moved 10 pixels
  // left: width 600 with the picture at 24 and 128 wide gives (600 + 152) / 2 - 10 = 366.
  const int middle = (width() + Image1->x() + Image1->width()) / 2 - 10;
  const std::pair<QLabel*, int> labels[] = {
      {Label2, kTitleTop}, {Label3, kVersionTop}, {Label6, kLinkTop}};
  for (const auto& [label, offset] : labels) {
    // Sizes the label to its text first, so that half its width centres it correctly.
    label->adjustSize();
    label->move(middle - label->width() / 2, top + offset);
  }
  Label7->adjustSize();
  // Placed after Label6 so the twin sits one pixel right of and below the link's final position.
  Label7->move(Label6->pos() + QPoint(1, 1));
}

void AboutPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceLabels();
}

void AboutPage::Label6MouseDown() {
  Label6->hide();
  Label7->show();
  // Wherever the button goes up, the twin hears it.
  if (Label7->isVisible()) Label7->grabMouse();
}

void AboutPage::Label6MouseUp() {
  if (Label7->isHidden()) return;  // not pressed
  // The grab taken on press is given up before the twin hides, so mouse events go back to the
  // widgets under the pointer.
  Label7->releaseMouse();
  Label7->hide();
  Label6->show();
  QDesktopServices::openUrl(WebAddress());
}

void AboutPage::Image1Click() {
  QDesktopServices::openUrl(WebAddress());
}

}  // namespace abonix
