// The tool bar pictures and the application icon: each is drawn, the switched-off toggles differ
// unmistakably from the switched-on ones, and a 2x screen gets pixmaps drawn at its own size.
// With ABONIX_CONTACT_SHEET set to a file name, a sheet of every picture at 24 and 48 px is
// saved there to be looked at.

#include <QFile>
#include <QPainter>
#include <QXmlStreamReader>
#include <QtTest>

#include "contrast.h"
#include "ui/dark_palette.h"
#include "ui/tool_icons.h"

using abonix::ToolPicture;

namespace {

ToolPicture Picture(int i) {
  return static_cast<ToolPicture>(i);
}

QImage Draw(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

struct Census {
  int covered = 0;   // pixels at least half opaque
  int coloured = 0;  // of those, pixels with a clear hue
  int red = 0;       // of those, strong red ones
};

Census Count(const QImage& image) {
  Census c;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor px = image.pixelColor(x, y);
      if (px.alpha() < 128) continue;
      ++c.covered;
      if (px.hsvSaturation() > 80) ++c.coloured;
      if (px.red() > 170 && px.green() < 80 && px.blue() < 80) ++c.red;
    }
  }
  return c;
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

// Share of a picture's outline pixels (opaque ones beside the transparent ground) that stand out
// from the ground by a contrast of 3 at least.
double ClearEdgeShare(const QImage& image, const QColor& ground) {
  auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qAlpha(image.pixel(x, y)) >= 128;
  };
  int edge = 0, clear = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) < 230) continue;
      if (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)) continue;
      ++edge;
      clear += abonix::test::ContrastRatio(image.pixelColor(x, y), ground) >= 3.0;
    }
  }
  return edge == 0 ? 0.0 : static_cast<double>(clear) / edge;
}

}  // namespace

class ToolIconsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void everyPictureFillsItsSquareAndIsItsOwn() {
    QList<QImage> images;
    for (int i = 0; i < abonix::kToolPictureCount; ++i)
      images.append(Draw(abonix::ToolIcon(Picture(i)), 24));
    images.append(Draw(abonix::AppIcon(), 24));
    for (int i = 0; i < images.size(); ++i) {
      QCOMPARE(images[i].size(), QSize(24, 24));
      const Census c = Count(images[i]);
      // Neither a speck nor a filled square: a shape on a transparent ground.
      QVERIFY2(c.covered > 24 * 24 / 5, qPrintable(QString::number(i)));
      QVERIFY2(c.covered < 24 * 24 * 95 / 100, qPrintable(QString::number(i)));
      for (int j = 0; j < i; ++j)
        QVERIFY2(DifferentPixels(images[i], images[j]) > 40,
                 qPrintable(QStringLiteral("%1 looks like %2").arg(i).arg(j)));
    }
  }

  void switchedOffTogglesAreGreyAndStruckThrough() {
    const ToolPicture pairs[][2] = {
        {ToolPicture::kNotebook, ToolPicture::kNotebookOff},
        {ToolPicture::kHomePhones, ToolPicture::kHomePhonesOff},
        {ToolPicture::kPagers, ToolPicture::kPagersOff},
        {ToolPicture::kOrganizations, ToolPicture::kOrganizationsOff},
    };
    for (const auto& pair : pairs) {
      const Census on = Count(Draw(abonix::ToolIcon(pair[0]), 48));
      const Census off = Count(Draw(abonix::ToolIcon(pair[1]), 48));
      // On: in colour, no red bar. Off: the only colour left is the red bar across it.
      const QByteArray which = QByteArray::number(static_cast<int>(pair[0]));
      QVERIFY2(on.coloured > on.covered / 3, which);
      QVERIFY2(off.red > 48 * 2, which);
      QVERIFY2(off.coloured - off.red < off.covered / 10, which);
      QVERIFY2(on.red < off.red / 2, which);
    }
  }

  void disabledButtonsShowTheirPictureFaint() {
    const QImage normal = Draw(abonix::ToolIcon(ToolPicture::kSearch), 24);
    const QImage faint = Draw(abonix::ToolIcon(ToolPicture::kSearch), 24, QIcon::Disabled);
    QVERIFY(Count(normal).coloured > 20);
    QCOMPARE(Count(faint).coloured, 0);
    QVERIFY(DifferentPixels(normal, faint) > 50);
  }

  void doubleScaleGetsPixmapsDrawnAtItsOwnSize() {
    const QIcon icon = abonix::ToolIcon(ToolPicture::kSaveSection);
    const QPixmap sharp = icon.pixmap(QSize(24, 24), 2.0);
    QCOMPARE(sharp.size(), QSize(48, 48));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    // Drawn afresh at 48 px, not the 24 px picture blown up.
    const QImage blown = Draw(icon, 24).scaled(48, 48);
    QVERIFY(DifferentPixels(sharp.toImage().convertToFormat(QImage::Format_ARGB32), blown) > 200);
    QImage drawn_sharp = sharp.toImage().convertToFormat(QImage::Format_ARGB32);
    drawn_sharp.setDevicePixelRatio(1.0);
    QCOMPARE(drawn_sharp, Draw(icon, 48));
  }

  void applicationIconFileIsAnSvgDrawing() {
    QFile file(QStringLiteral(ABONIX_SOURCE_DIR "/data/icons/abonix.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int shapes = 0;
    bool root_seen = false;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (!root_seen) {
        QCOMPARE(xml.name(), QStringLiteral("svg"));
        QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
        QVERIFY(!xml.attributes().value(QStringLiteral("viewBox")).isEmpty());
        root_seen = true;
      } else if (xml.name() != QStringLiteral("g")) {
        ++shapes;
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(shapes >= 5);
  }

  void outlinesStandOutFromTheToolBarInBothPalettes() {
    const QPalette light = qApp->palette();
    for (const bool dark : {false, true}) {
      if (dark) abonix::UseDarkPalette(*qApp);
      const QColor ground = qApp->palette().color(QPalette::Window);
      for (int i = 0; i < abonix::kToolPictureCount; ++i) {
        const double share = ClearEdgeShare(Draw(abonix::ToolIcon(Picture(i)), 48), ground);
        QVERIFY2(share >= 0.8, qPrintable(QStringLiteral("picture %1 on %2: %3 of its outline")
                                              .arg(i)
                                              .arg(ground.name())
                                              .arg(share)));
      }
    }
    qApp->setPalette(light);
  }

  void contactSheet() {
    const QByteArray path = qgetenv("ABONIX_CONTACT_SHEET");
    if (path.isEmpty()) QSKIP("ABONIX_CONTACT_SHEET names no file to save the sheet in");
    // Each picture at 24 and at 48 px on a tool bar grey, names along the side.
    const int count = abonix::kToolPictureCount + 1;
    QImage sheet(16 + count * 60, 130, QImage::Format_ARGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);
    for (int i = 0; i < count; ++i) {
      const QIcon icon =
          i < abonix::kToolPictureCount ? abonix::ToolIcon(Picture(i)) : abonix::AppIcon();
      const int x = 8 + i * 60;
      p.drawPixmap(x + 18, 8, icon.pixmap(24, 24));
      p.drawPixmap(x + 6, 40, icon.pixmap(48, 48));
      p.drawPixmap(x + 18, 96, icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled));
    }
    p.end();
    QVERIFY(sheet.save(QString::fromLocal8Bit(path)));
  }
};

QTEST_MAIN(ToolIconsTest)
#include "tool_icons_test.moc"
