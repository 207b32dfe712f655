// Renders the sign-in page on the test display in each scheme, checks pixels
// of its parts, and keeps the screenshots with the test output.

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_state_rig.h"
#include "ui/theme/color_hex.h"

using namespace murmurine;
using core::testing::AppStateRig;
using ui::ColorScheme;

namespace {

// Gives an opaque colour; near() compares only red, green and blue.
QRgb hex(const char* text) { return ui::colorFromHex(QString::fromLatin1(text)).rgb(); }

// Each channel is compared on its own: with a tolerance of 3, an expected F5 (245) accepts 242 to
// 248.
bool near(QRgb actual, QRgb expected, int tolerance = 3) {
  return qAbs(qRed(actual) - qRed(expected)) <= tolerance && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance &&
         qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QString describe(QRgb colour) { return QColor(colour).name(); }

}  // namespace

class AuthViewScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A skip here, in initTestCase(), skips the rendering rows as well.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY(QDir().mkpath(QStringLiteral(MURMURINE_SCREENSHOT_DIR)));
    // Must come before a view creates the page, which takes its AppState from here.
    core::AppState::setQmlInstance(&rig_.start());
  }

  // Only the page background and the button plate differ by scheme; the brand area's colours are
  // the same in both and stand in the test itself.
  void rendersEachScheme_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("plate");
    QTest::newRow("light") << ColorScheme::Light << "auth-view-light.png" << hex("FFFFFF") << hex("F5F5F7");
    QTest::newRow("dark") << ColorScheme::Dark << "auth-view-dark.png" << hex("21201E") << hex("3B3B41");
  }
  void rendersEachScheme() {
    QFETCH(ColorScheme, scheme);
    QFETCH(QString, file);
    QFETCH(QRgb, background);
    QFETCH(QRgb, plate);

    ui::ThemeManager& theme = ui::ThemeManager::shared();
    // The theme manager is shared by both rows, so each row sets its own mode before its page is
    // created.
    theme.setAppearanceMode(scheme == ColorScheme::Dark ? ui::AppearanceMode::Dark : ui::AppearanceMode::Light);
    theme.applyAppearance();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    auto* page = new QQmlComponent(view.engine(), &view);
    page->setData("import Murmurine\nAuthView {}\n", QUrl());
    QObject* item = page->create();
    QVERIFY2(item, qPrintable(page->errorString()));
    view.setContent(QUrl(), page, item);
    // The fixed size is what the pixel positions below rely on: {1190, 10} is 10 units from the
    // right edge.
    view.resize(1200, 800);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // An exposed window may not have drawn its final frame yet.
    QTest::qWait(200);
    const QImage image = view.grabWindow();
    QVERIFY(image.save(QDir(QStringLiteral(MURMURINE_SCREENSHOT_DIR)).filePath(file)));

    // Points are in logical units but the image is in device pixels: at a ratio of 2, {1190, 10}
    // reads pixel (2380, 20).
    const auto pixel = [&](QPointF point) { return image.pixel((point * view.devicePixelRatio()).toPoint()); };
    const QRgb brandCorner = pixel({2, 2});
    QVERIFY2(near(brandCorner, hex("1A1A1F"), 4), qPrintable(describe(brandCorner)));
    // The second point expects another colour than the first, so a flat fill fails: 1A and 2A are
    // 16 apart, well over the tolerance of 4.
    const QRgb brandFarCorner = pixel({337, 797});
    QVERIFY2(near(brandFarCorner, hex("2A2A32"), 4), qPrintable(describe(brandFarCorner)));
    QVERIFY2(near(pixel({1190, 10}), background), qPrintable(describe(pixel({1190, 10}))));

    auto* plateItem = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("signInButtonPlate"));
    QVERIFY(plateItem);
    // The plate is found by object name and mapped to the scene, so the check follows the layout;
    // the point lies 4 units inside its left edge, at half height.
    const QRgb plateInside = pixel(plateItem->mapToScene({4, plateItem->height() / 2}));
    QVERIFY2(near(plateInside, plate), qPrintable(describe(plateInside)));
  }

 private:
  // A member, so the AppState given to QML outlives the view of each row.
  AppStateRig rig_;
};

QTEST_MAIN(AuthViewScreenshotTest)
#include "auth_view_screenshot_test.moc"
