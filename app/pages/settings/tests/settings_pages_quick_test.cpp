// Runs the QML tests of the settings and account pages on a signed-in state
// over the real engine, with the local server behind it; they keep
// screenshots of both pages with the test output.
#include <QtQuickTest/quicktest.h>

#include "core/update/update_manager.h"
#include "quick_test_fixture.h"

using murmurine::core::UpdateManager;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::core::testing::sharedServer;

class SettingsFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "SettingsFixture";

  // An update manager whose feed is the local server (which knows no feed);
  // not started.
  Q_INVOKABLE murmurine::core::UpdateManager* makeUpdateManager() {
    UpdateManager::Settings settings{
        .feedUrl = QUrl(QString::fromStdString(sharedServer().base_url()) + QStringLiteral("/feed.json")),
        .publicKey = QByteArray(32, 'k'),
        .currentVersion = QStringLiteral("0.1.0"),
        .downloadFolder = rig().configDir.filePath(QStringLiteral("updates")),
        .handOver = [](const QString&) { return false; },
        .allowLoopbackHttp = true,
    };
    updateManager_ = std::make_unique<UpdateManager>(std::move(settings));
    QQmlEngine::setObjectOwnership(updateManager_.get(), QQmlEngine::CppOwnership);
    return updateManager_.get();
  }
  Q_INVOKABLE bool loginItemRegistered() const { return rig().loginItem.isRegistered(); }

 protected:
  void stopping() override { updateManager_.reset(); }

 private:
  std::unique_ptr<UpdateManager> updateManager_;
};

QUICK_TEST_MAIN_WITH_SETUP(settings_pages, QuickTestSetupFor<SettingsFixture>)
#include "settings_pages_quick_test.moc"
