#include "quick_test_fixture.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "screenshot_pixels.h"

namespace murmurine::core::testing {

void QuickTestFixture::restart(QQmlEngine* engine) {
  stop();
  rig_ = std::make_unique<AppStateRig>();
  prepare(*rig_, engine);
  AppState::setQmlInstance(&rig_->start());
  started();
}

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
  QQmlEngine::setObjectOwnership(updateManager_.get(), QQmlEngine::CppOwnership);
  return updateManager_.get();
}

void QuickTestFixture::sendFnRoleKey(QQuickWindow* window, bool press) {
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

QuickTestSetup::QuickTestSetup(std::unique_ptr<QuickTestFixture> fixture,
                               std::function<void(QuickTestFixture*)> registerInQml)
    : fixture_(std::move(fixture)), registerInQml_(std::move(registerInQml)) {}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) {
  if (registerInQml_) std::exchange(registerInQml_, {})(fixture_.get());
  fixture_->restart(engine);
}

void QuickTestSetup::cleanupTestCase() { fixture_->stop(); }

}  // namespace murmurine::core::testing
