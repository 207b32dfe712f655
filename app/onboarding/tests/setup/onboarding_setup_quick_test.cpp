// Runs the QML tests of the permission steps and the Fn-key test on a
// signed-in state over the real engine. The desktop's permission answers are
// the test's own, and change when a test says so; settings are never opened.
// The state has no key source, so the Fn-role key reaches the key test as the
// application's own key events.
#include <QtQuickTest/quicktest.h>

#include "pages/settings/permissions.h"
#include "quick_test_fixture.h"

using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::pages::Permissions;
using murmurine::platform::PermissionStatus;

class SetupFixture : public QuickTestFixture {
  Q_OBJECT
  Q_PROPERTY(QStringList openedAnchors READ openedAnchors NOTIFY openedAnchorsChanged)

 public:
  static constexpr const char* kQmlName = "SetupFixture";

  const QStringList& openedAnchors() const { return openedAnchors_; }

  // What the desktop answers from now on; steps see it at their next check.
  Q_INVOKABLE void setAnswers(bool accessibility, bool microphone, bool screenRecording) {
    answers_ = {accessibility, microphone, screenRecording};
  }
  // Whether the desktop has a settings program from now on.
  Q_INVOKABLE void setSettingsProgramFound(bool found) { settingsProgramFound_ = found; }
  Q_INVOKABLE void clearOpenedAnchors() {
    openedAnchors_.clear();
    emit openedAnchorsChanged();
  }

 signals:
  void openedAnchorsChanged();

 protected:
  void started() override {
    Permissions::usePlatform({.probe = [this] { return answers_; },
                              .openSettings =
                                  [this](const QString& anchor) {
                                    openedAnchors_.append(anchor);
                                    emit openedAnchorsChanged();
                                  },
                              .hasSettings = [this](const QString&) { return settingsProgramFound_; }});
  }
  void stopping() override { Permissions::usePlatform(Permissions::desktopPlatform()); }

 private:
  PermissionStatus answers_;
  bool settingsProgramFound_ = true;
  QStringList openedAnchors_;
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_setup, QuickTestSetupFor<SetupFixture>)
#include "onboarding_setup_quick_test.moc"
