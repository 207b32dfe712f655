// Runs the QML tests of AppState on a signed-in state over the real engine,
// whose requests the local server answers.
#include <QtQuickTest/quicktest.h>

#include "quick_test_fixture.h"

using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::core::testing::sharedServer;

class AppStateFixture : public QuickTestFixture {
 protected:
  void prepare(AppStateRig& rig, QQmlEngine* engine) override {
    // The answers are registered before the base class prepares the rig, so requests made from
    // then on find them.
    sharedServer().answer("GET /v1/dictionary/replacements",
                          {200, R"({"entries":[{"id":"r1","match_text":"btw","replacement":"by the way"},
                                               {"id":"r2","match_text":"asap","replacement":"as soon as possible"}]})"});
    sharedServer().answer("GET /v1/stats", {200, R"({"period":"week","total_sessions":4,"dictation_sessions":3,
        "assistant_requests":1,"dictation_seconds":12,"words_dictated":40,"time_saved_seconds":48,"money_saved":0.2})"});
    // AppStateRig::start passes this engine to AppState. Set any later than a start, it would
    // leave the state on the rig's own engine.
    rig.qmlEngine = engine;
    QuickTestFixture::prepare(rig, engine);
  }
};

// Expands to main(), with the fixture wrapped in the setup object that Qt Quick Test calls.
QUICK_TEST_MAIN_WITH_SETUP(app_state, QuickTestSetupFor<AppStateFixture>)
