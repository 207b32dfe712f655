// Runs the QML tests of the onboarding flow on a signed-in state over the real
// engine, with the local server behind it; they keep screenshots of the steps
// with the test output. The desktop grants every permission; settings are
// never opened.
#include <QtQuickTest/quicktest.h>

#include "pages/settings/permissions.h"
#include "quick_test_fixture.h"

using murmurine::core::AppState;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::pages::Permissions;
using murmurine::platform::PermissionStatus;

class OnboardingFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "OnboardingFixture";

  // The completion flag as the next start will read it.
  Q_INVOKABLE bool completionStored() const {
    return rig().userDefaults.value(AppState::kOnboardingCompletedKey.toString()).toBool();
  }

 protected:
  void started() override {
    Permissions::usePlatform({.probe =
                                  [] {
                                    return PermissionStatus{true, true, true};
                                  },
                              .openSettings = [](const QString&) {},
                              .hasSettings = [](const QString&) { return true; }});
  }
  void stopping() override { Permissions::usePlatform(Permissions::desktopPlatform()); }
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_flow, QuickTestSetupFor<OnboardingFixture>)
#include "onboarding_flow_quick_test.moc"
