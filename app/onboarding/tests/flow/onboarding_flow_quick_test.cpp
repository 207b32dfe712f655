// Runs the QML tests of the onboarding flow on a signed-in state over the real
// engine, with the local server behind it; they keep screenshots of the steps
// with the test output.
#include <QtQuickTest/quicktest.h>

#include <QColor>
#include <QQmlEngine>

#include "app_state_rig.h"
#include "screenshot_pixels.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;

// What the QML tests reach as the singleton "OnboardingFixture".
class OnboardingFixture : public QObject {
  Q_OBJECT

 public:
  void restart() {
    rig_.reset();
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession(QStringLiteral("ada@example.com"));
    AppState::setQmlInstance(&rig_->start());
  }
  void stop() { rig_.reset(); }

  // The completion flag as the next start will read it.
  Q_INVOKABLE bool completionStored() const {
    return rig_->userDefaults.value(AppState::kOnboardingCompletedKey.toString()).toBool();
  }
  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
  }
  Q_INVOKABLE int pixelCount(const QString& path, const QColor& color) const {
    return murmurine::testing::pixelCount(path, color);
  }

 private:
  std::unique_ptr<AppStateRig> rig_;
};

class OnboardingFlowQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  // Each test file gets a state of its own, signed in again.
  void qmlEngineAvailable(QQmlEngine*) {
    if (!registered_) qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "OnboardingFixture", &fixture_);
    registered_ = true;
    fixture_.restart();
  }
  void cleanupTestCase() { fixture_.stop(); }

 private:
  OnboardingFixture fixture_;
  bool registered_ = false;
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_flow, OnboardingFlowQuickTestSetup)
#include "onboarding_flow_quick_test.moc"
