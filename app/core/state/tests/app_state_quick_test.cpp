// Runs the QML tests of AppState on a signed-in state over the real engine,
// whose requests the local server answers.
#include <QtQuickTest/quicktest.h>

#include <QQmlEngine>

#include "app_state_rig.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::sharedServer;

class AppStateQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    sharedServer().answer("GET /v1/dictionary/replacements",
                          {200, R"({"entries":[{"id":"r1","match_text":"btw","replacement":"by the way"},
                                               {"id":"r2","match_text":"asap","replacement":"as soon as possible"}]})"});
    sharedServer().answer("GET /v1/stats", {200, R"({"period":"week","total_sessions":4,"dictation_sessions":3,
        "assistant_requests":1,"dictation_seconds":12,"words_dictated":40,"time_saved_seconds":48,"money_saved":0.2})"});
    rig_ = std::make_unique<AppStateRig>();
    rig_->qmlEngine = engine;
    rig_->storeSession();
    AppState::setQmlInstance(&rig_->start());
  }
  void cleanupTestCase() { rig_.reset(); }

 private:
  std::unique_ptr<AppStateRig> rig_;
};

QUICK_TEST_MAIN_WITH_SETUP(app_state, AppStateQuickTestSetup)
#include "app_state_quick_test.moc"
