// Runs the QML tests of the sign-in page on a signed-out AppState over the
// real engine, without a sign-in client.
#include <QtQuickTest/quicktest.h>

#include "quick_test_fixture.h"

using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::testing::ScopedEnv;

class AuthViewFixture : public QuickTestFixture {
 protected:
  void prepare(AppStateRig&, QQmlEngine*) override {}

 private:
  ScopedEnv noClient_{"MURMURINE_GOOGLE_CLIENT_ID", ""};
};

QUICK_TEST_MAIN_WITH_SETUP(auth_view, QuickTestSetupFor<AuthViewFixture>)
