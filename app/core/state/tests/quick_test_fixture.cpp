/*
 * Gives each Qt Quick test file its own application state and offers QML the checks it cannot make
 * itself. The test framework hands its engine to QuickTestSetup, which registers the fixture once
 * and restarts it; a restart ends the old state, builds a rig, lets the fixture prepare it, and
 * only then starts the AppState and publishes it to QML. Helpers that use the rig, such as the
 * update manager, work only between a restart and the next stop. The geometry checks compare
 * rectangles in scene coordinates.
 */
#include "quick_test_fixture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <functional>

#include "accessible_press.h"
#include "screenshot_pixels.h"

namespace murmurine::core::testing {

void QuickTestFixture::restart(QQmlEngine* engine) {
  stop();
  rig_ = std::make_unique<AppStateRig>();
  prepare(*rig_, engine);
  AppState::setQmlInstance(&rig_->start());
  started();
}

// Harmless when nothing runs. The stopping() hook still sees a live rig, and the update manager
// goes before the rig because its download folder lies in the rig's configuration folder.
void QuickTestFixture::stop() {
  if (!rig_) return;
  stopping();
  updateManager_.reset();
  rig_.reset();
}

void QuickTestFixture::prepare(AppStateRig& rig, QQmlEngine*) { rig.storeSession(); }

UpdateManager* QuickTestFixture::makeUpdateManager() {
  UpdateManager::Settings settings{
      .feedUrl = QUrl(QString::fromStdString(sharedServer().base_url()) + QStringLiteral("/feed.json")),
      .publicKey = QByteArray(32, 'k'),
      .currentVersion = QStringLiteral("0.1.0"),
      .downloadFolder = rig_->configDir.filePath(QStringLiteral("updates")),
      .handOver = [](const QString&) { return false; },
      .allowLoopbackHttp = true,
  };
  updateManager_ = std::make_unique<UpdateManager>(std::move(settings));
  // A parentless object returned from an invokable would otherwise belong to the QML engine, whose
  // garbage collector could delete it while updateManager_ still owns it.
  QQmlEngine::setObjectOwnership(updateManager_.get(), QQmlEngine::CppOwnership);
  return updateManager_.get();
}

void QuickTestFixture::sendFnRoleKey(QQuickWindow* window, bool press) {
  // Qt::Key_Control is the same for both Ctrl keys; the native key symbol 0xffe4 marks the right
  // one.
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                  press ? Qt::ControlModifier : Qt::NoModifier, 105, 0xffe4, 0);
  QGuiApplication::sendEvent(window, &event);
}

QString QuickTestFixture::screenshotPath(const QString& name) const {
  return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
}

int QuickTestFixture::pixelCount(const QString& path, const QColor& color) const {
  return murmurine::testing::pixelCount(path, color);
}

namespace {

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

}  // namespace

QStringList QuickTestFixture::itemsOutside(QQuickItem* container) const {
  QStringList found;
  if (!container) return {QStringLiteral("no container")};
  // Half a pixel of slack for rounding.
  const QRectF bounds = sceneRect(container).adjusted(-0.5, -0.5, 0.5, 0.5);
  const std::function<void(const QQuickItem*)> visit = [&](const QQuickItem* item) {
    for (const QQuickItem* child : item->childItems()) {
      if (!child->isVisible() || child->opacity() == 0 || child->objectName() == QLatin1String("cardShadow")) continue;
      const QRectF rect = sceneRect(child);
      if (rect.width() > 0 && rect.height() > 0 && !bounds.contains(rect)) {
        found << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                        : child->objectName())
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
        // An item that reaches outside is listed once; its descendants are not visited.
        continue;
      }
      if (!child->clip()) visit(child);
    }
  };
  visit(container);
  return found;
}

QString QuickTestFixture::press(QObject* control) const { return murmurine::testing::pressAccessibly(control); }

bool QuickTestFixture::overlap(QQuickItem* first, QQuickItem* second) const {
  // Rectangles that only touch do not overlap: spans 0 to 10 and 10 to 20 share an edge but no
  // area.
  return sceneRect(first).intersected(sceneRect(second)).isValid();
}

double QuickTestFixture::contrastRatio(const QColor& first, const QColor& second) const {
  return murmurine::testing::contrastRatio(first, second);
}

QuickTestSetup::QuickTestSetup(std::unique_ptr<QuickTestFixture> fixture,
                               std::function<void(QuickTestFixture*)> registerInQml)
    : fixture_(std::move(fixture)), registerInQml_(std::move(registerInQml)) {}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) {
  // The exchange empties the function, so later test files reuse the first registration.
  if (registerInQml_) std::exchange(registerInQml_, {})(fixture_.get());
  fixture_->restart(engine);
}

void QuickTestSetup::cleanupTestCase() { fixture_->stop(); }

}  // namespace murmurine::core::testing
