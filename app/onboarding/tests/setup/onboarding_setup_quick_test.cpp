// Runs the QML tests of the permission steps and the Fn-key test on a
// signed-in state over the real engine. The desktop's permission answers are
// the test's own, and change when a test says so; settings are never opened.
// The state has no key source, so the Fn-role key reaches the key test as the
// application's own key events.
#include <QtQuickTest/quicktest.h>

#include <QColor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "app_state_rig.h"
#include "pages/settings/permissions.h"
#include "screenshot_pixels.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::pages::Permissions;
using murmurine::platform::PermissionStatus;

// What the QML tests reach as the singleton "SetupFixture".
class SetupFixture : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList openedAnchors READ openedAnchors NOTIFY openedAnchorsChanged)

 public:
  void restart() {
    rig_.reset();
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession(QStringLiteral("ada@example.com"));
    AppState::setQmlInstance(&rig_->start());
    Permissions::usePlatform({.probe = [this] { return answers_; },
                              .openSettings =
                                  [this](const QString& anchor) {
                                    openedAnchors_.append(anchor);
                                    emit openedAnchorsChanged();
                                  }});
  }
  void stop() {
    Permissions::usePlatform(Permissions::desktopPlatform());
    rig_.reset();
  }

  const QStringList& openedAnchors() const { return openedAnchors_; }

  // What the desktop answers from now on; steps see it at their next check.
  Q_INVOKABLE void setAnswers(bool accessibility, bool microphone, bool screenRecording) {
    answers_ = {accessibility, microphone, screenRecording};
  }
  Q_INVOKABLE void clearOpenedAnchors() {
    openedAnchors_.clear();
    emit openedAnchorsChanged();
  }
  // The Fn-role key (Right Ctrl in the rig) going down or up in `window`.
  Q_INVOKABLE void sendFnRoleKey(QQuickWindow* window, bool press) {
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                    press ? Qt::ControlModifier : Qt::NoModifier, 105, 0xffe4, 0);
    QGuiApplication::sendEvent(window, &event);
  }

  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
  }
  Q_INVOKABLE int pixelCount(const QString& path, const QColor& color) const {
    return murmurine::testing::pixelCount(path, color);
  }

 signals:
  void openedAnchorsChanged();

 private:
  std::unique_ptr<AppStateRig> rig_;
  PermissionStatus answers_;
  QStringList openedAnchors_;
};

class OnboardingSetupQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine*) {
    if (!registered_) qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "SetupFixture", &fixture_);
    registered_ = true;
    fixture_.restart();
  }
  void cleanupTestCase() { fixture_.stop(); }

 private:
  SetupFixture fixture_;
  bool registered_ = false;
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_setup, OnboardingSetupQuickTestSetup)
#include "onboarding_setup_quick_test.moc"
