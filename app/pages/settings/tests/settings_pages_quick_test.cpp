// Runs the QML tests of the settings and account pages on a signed-in state
// over the real engine, with the local server behind it; they keep
// screenshots of both pages with the test output.
#include <QtQuickTest/quicktest.h>

#include <QColor>
#include <QQmlEngine>

#include "app_state_rig.h"
#include "core/update/update_manager.h"
#include "screenshot_pixels.h"

using murmurine::core::AppState;
using murmurine::core::UpdateManager;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::sharedServer;

// What the QML tests reach as the singleton "SettingsFixture".
class SettingsFixture : public QObject {
  Q_OBJECT

 public:
  void restart() {
    rig_.reset();
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession(QStringLiteral("ada@example.com"));
    AppState::setQmlInstance(&rig_->start());
  }
  void stop() {
    updateManager_.reset();
    rig_.reset();
  }

  // An update manager whose feed is the local server (which knows no feed);
  // not started.
  Q_INVOKABLE murmurine::core::UpdateManager* makeUpdateManager() {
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
  Q_INVOKABLE bool loginItemRegistered() const { return rig_->loginItem.isRegistered(); }

  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
  }
  Q_INVOKABLE int pixelCount(const QString& path, const QColor& color) const {
    return murmurine::testing::pixelCount(path, color);
  }

 private:
  std::unique_ptr<AppStateRig> rig_;
  std::unique_ptr<UpdateManager> updateManager_;
};

class SettingsPagesQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  // Each test file gets a state of its own, signed in again.
  void qmlEngineAvailable(QQmlEngine*) {
    if (!registered_) qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "SettingsFixture", &fixture_);
    registered_ = true;
    fixture_.restart();
  }
  void cleanupTestCase() { fixture_.stop(); }

 private:
  SettingsFixture fixture_;
  bool registered_ = false;
};

QUICK_TEST_MAIN_WITH_SETUP(settings_pages, SettingsPagesQuickTestSetup)
#include "settings_pages_quick_test.moc"
