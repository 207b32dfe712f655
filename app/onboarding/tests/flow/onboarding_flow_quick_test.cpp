// Runs the QML tests of the onboarding flow on a signed-in state over the real
// engine, with the local server behind it; they keep screenshots of the steps
// with the test output.
#include <QtQuickTest/quicktest.h>

#include "quick_test_fixture.h"

using murmurine::core::AppState;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;

class OnboardingFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "OnboardingFixture";

  // The completion flag as the next start will read it.
  Q_INVOKABLE bool completionStored() const {
    return rig().userDefaults.value(AppState::kOnboardingCompletedKey.toString()).toBool();
  }
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_flow, QuickTestSetupFor<OnboardingFixture>)
#include "onboarding_flow_quick_test.moc"
