#include <QDir>
#include <QQuickItem>
#include <QSet>
#include <QTest>

#include "gallery_window.h"
#include "ui/theme/color_hex.h"

using namespace murmurine::ui;

namespace {

// Where a point of a gallery control (found by its object name) lies in the
// window's image; the test fails when the control is missing.
QPoint pointOf(QQuickView& view, const char* objectName, QPointF local) {
  auto* item = view.rootObject()->findChild<QQuickItem*>(QLatin1String(objectName));
  if (!item) return {-1, -1};
  return (item->mapToScene(local) * view.devicePixelRatio()).toPoint();
}

QRgb pixelAt(const QImage& image, QPoint point) { return image.valid(point) ? image.pixel(point) : 0; }

// Colours may pass through the renderer with a rounding step; anything closer
// than this is the same colour.
bool near(QRgb actual, QRgb expected) {
  return qAbs(qRed(actual) - qRed(expected)) <= 3 && qAbs(qGreen(actual) - qGreen(expected)) <= 3 &&
         qAbs(qBlue(actual) - qBlue(expected)) <= 3;
}

QRgb hex(const char* text) { return colorFromHex(QString::fromLatin1(text)).rgb(); }

}  // namespace

// Renders the gallery on the test display in each scheme, checks pixels of
// known controls, and keeps the screenshots with the test output.
class GalleryScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY(QDir().mkpath(QStringLiteral(MURMURINE_SCREENSHOT_DIR)));
  }

  void rendersEachScheme_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRgb>("window");
    QTest::addColumn<QRgb>("card");
    QTest::addColumn<QRgb>("primaryPlate");
    QTest::addColumn<QRgb>("defaultPlate");
    QTest::addColumn<QRgb>("fieldBackground");
    QTest::newRow("light") << ColorScheme::Light << "gallery-light.png" << hex("FFFFFF") << hex("F7F7F7")
                           << hex("0088FF") << hex("ECECEC") << hex("FFFFFF");
    QTest::newRow("dark") << ColorScheme::Dark << "gallery-dark.png" << hex("21201E") << hex("282725") << hex("0091FF")
                          << hex("31302F") << hex("2C2C2E");
  }
  void rendersEachScheme() {
    QFETCH(ColorScheme, scheme);
    QFETCH(QString, file);
    QFETCH(QRgb, window);
    QFETCH(QRgb, card);
    QFETCH(QRgb, primaryPlate);
    QFETCH(QRgb, defaultPlate);
    QFETCH(QRgb, fieldBackground);

    GalleryWindow gallery;
    QVERIFY2(gallery.showIn(scheme), "the gallery drew no frame");
    QVERIFY(QTest::qWaitForWindowExposed(&gallery.view()));
    const QImage image = gallery.grab();
    QVERIFY(image.save(QDir(QStringLiteral(MURMURINE_SCREENSHOT_DIR)).filePath(file)));
    QVERIFY(!image.isNull());

    // A blank render has a handful of colours; the gallery has many.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
      for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));

    QQuickView& view = gallery.view();
    const struct {
      const char* what;
      QPoint point;
      QRgb expected;
    } samples[] = {
        {"window background", QPoint(4, 4), window},
        {"card background", pointOf(view, "card", {4, 30}), card},
        {"primary button plate", pointOf(view, "primaryButton", {4, 12}), primaryPlate},
        {"default button plate", pointOf(view, "defaultButton", {4, 12}), defaultPlate},
        {"text field background", pointOf(view, "textField", {4, 17}), fieldBackground},
        // The card grows with the empty state's wrapped subtitle, keeping its
        // padding under the button.
        {"card under the empty state's button", pointOf(view, "actionButton", {4, 24 + 8}), card},
    };
    for (const auto& sample : samples) {
      const QRgb actual = pixelAt(image, sample.point);
      QVERIFY2(near(actual, sample.expected),
               qPrintable(QStringLiteral("%1 at (%2, %3) is %4, expected %5")
                              .arg(QLatin1String(sample.what))
                              .arg(sample.point.x())
                              .arg(sample.point.y())
                              .arg(QColor(actual).name(), QColor(sample.expected).name())));
    }
  }
};

QTEST_MAIN(GalleryScreenshotTest)
#include "gallery_screenshot_test.moc"
