// Renders the main window's signed-in layout and the tray's window on the test
// display in each scheme, checks pixels of their parts, and keeps the
// screenshots with the test output.

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

#include "app_state_rig.h"
#include "shell_commands.h"
#include "ui/theme/color_hex.h"

using namespace murmurine;
using core::testing::AppStateRig;
using ui::ColorScheme;

namespace {

QColor hex(const char* text) { return ui::colorFromHex(QString::fromLatin1(text)); }

// `top` at `opacity` over `bottom`.
QRgb over(const QColor& top, qreal opacity, const QColor& bottom) {
  // Adding 0.5 before the cast rounds to nearest, since int() only truncates. The light row,
  // 0088FF at 0.18 over FFFFFF, gives red 209.1, green 233.58 and blue 255, so D1EAFF.
  const auto mix = [opacity](int a, int b) { return int(a * opacity + b * (1 - opacity) + 0.5); };
  return qRgb(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

// Each channel must be within the tolerance by itself; alpha is not compared.
bool near(QRgb actual, QRgb expected, int tolerance = 4) {
  return qAbs(qRed(actual) - qRed(expected)) <= tolerance && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance &&
         qAbs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QString describe(QRgb colour) { return QColor(colour).name(); }

// A view of `qml` at `size`, shown and laid out.
std::unique_ptr<QQuickView> show(const QByteArray& qml, QSize size) {
  auto view = std::make_unique<QQuickView>();
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  // The view owns the component, so both go together, on the failing returns as well.
  auto* component = new QQmlComponent(view->engine(), view.get());
  component->setData("import Murmurine\n" + qml + " {}\n", QUrl());
  QObject* item = component->create();
  if (!item) {
    qWarning().noquote() << component->errorString();
    return nullptr;
  }
  view->setContent(QUrl(), component, item);
  view->resize(size);
  view->show();
  // A view that never gets exposed comes back as null, like one whose QML fails to load, so
  // callers check the result before grabbing.
  return QTest::qWaitForWindowExposed(view.get()) ? std::move(view) : nullptr;
}

// Searches the visual tree: loaded screens and pages are not QObject children.
QQuickItem* findItem(QQuickItem* root, const QString& objectName) {
  // Depth first, starting with the root itself; with duplicate names the first match in child
  // order wins.
  if (root->objectName() == objectName) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = findItem(child, objectName)) return found;
  }
  return nullptr;
}

QPointF sceneCentreOf(QQuickView& view, const char* objectName) {
  QQuickItem* item = findItem(view.rootObject(), QString::fromLatin1(objectName));
  // A missing item gives (-1, -1), which the caller can tell from a point inside the window.
  return item ? item->mapToScene({item->width() / 2, item->height() / 2}) : QPointF(-1, -1);
}

}  // namespace

// One signed-in state serves both data rows; between them only the theme changes, and each row
// builds its own windows.
class ShellScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY(QDir().mkpath(QStringLiteral(MURMURINE_SCREENSHOT_DIR)));
    // The session is stored before the start so that the state finds it, and both QML instances
    // are set before a view loads.
    rig_.storeSession();
    core::AppState& state = rig_.start();
    state.setOnboardingCompleted(true);
    core::AppState::setQmlInstance(&state);
    shell::ShellCommands::setQmlInstance(&commands_);
  }

  // QFETCH looks columns up by name and type, so the two functions must agree. The suffix goes
  // into the file names and must differ per row, or one scheme's screenshots overwrite the
  // other's.
  void rendersEachScheme_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<double>("opacity");
    // The selected row's accent tint.
    QTest::newRow("light") << ColorScheme::Light << "light" << hex("FFFFFF") << hex("0088FF") << 0.18;
    QTest::newRow("dark") << ColorScheme::Dark << "dark" << hex("21201E") << hex("0091FF") << 0.25;
  }
  void rendersEachScheme() {
    QFETCH(ColorScheme, scheme);
    QFETCH(QString, suffix);
    QFETCH(QColor, background);
    QFETCH(QColor, highlight);
    QFETCH(double, opacity);
    ui::ThemeManager& theme = ui::ThemeManager::shared();
    // The scheme is applied before either window is created.
    theme.setAppearanceMode(scheme == ColorScheme::Dark ? ui::AppearanceMode::Dark : ui::AppearanceMode::Light);
    theme.applyAppearance();
    const QDir folder(QStringLiteral(MURMURINE_SCREENSHOT_DIR));

    const auto window = show("ContentView", {1200, 800});
    QVERIFY(window);
    QTest::qWait(300);
    const QImage layout = window->grabWindow();
    QVERIFY(layout.save(folder.filePath(QStringLiteral("main-window-%1.png").arg(suffix))));
    // Scene points are used directly as image pixels, which fits a device pixel ratio of 1.
    const auto pixel = [](const QImage& image, QPointF point) { return image.pixel(point.toPoint()); };
    QVERIFY2(near(pixel(layout, {1195, 795}), background.rgb()), qPrintable(describe(pixel(layout, {1195, 795}))));
    // The selected dashboard row, left of its icon tile, and the row under it.
    const QPointF row = sceneCentreOf(*window, "sidebarRow_DashboardView");
    QVERIFY(row.x() > 0);
    // In the dark row the plate is expected at 193C56 over 21201E: green 60 against 32, well
    // beyond the tolerance of 4.
    const QRgb plate = pixel(layout, {22, row.y()});
    QVERIFY2(near(plate, over(highlight, opacity, background)), qPrintable(describe(plate)));
    const QPointF next = sceneCentreOf(*window, "sidebarRow_PreferencesView");
    QVERIFY2(near(pixel(layout, {22, next.y()}), background.rgb()),
             qPrintable(describe(pixel(layout, {22, next.y()}))));

    const auto menu = show("MenuBarContentView", {220, 143});
    QVERIFY(menu);
    menu->setColor(background);  // as the tray's window fills it
    QTest::qWait(200);
    const QImage popup = menu->grabWindow();
    QVERIFY(popup.save(folder.filePath(QStringLiteral("menu-bar-window-%1.png").arg(suffix))));
    // The dot's green is the same in both schemes, hence no column for it.
    const QRgb dot = pixel(popup, sceneCentreOf(*menu, "statusDot"));
    QVERIFY2(near(dot, hex("4CAF50").rgb()), qPrintable(describe(dot)));
  }

 private:
  // Members, so that they outlive the windows local to each test run.
  AppStateRig rig_;
  shell::ShellCommands commands_{nullptr};
};

QTEST_MAIN(ShellScreenshotTest)
#include "shell_screenshot_test.moc"
