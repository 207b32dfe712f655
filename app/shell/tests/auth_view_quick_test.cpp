// Runs the QML tests of the sign-in page on a signed-out AppState over the
// real engine.
#include <QtQuickTest/quicktest.h>

#include <QQmlEngine>

#include "app_state_rig.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::testing::ScopedEnv;

class AuthViewQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine*) {
    rig_ = std::make_unique<AppStateRig>();
    AppState::setQmlInstance(&rig_->start());
  }
  void cleanupTestCase() { rig_.reset(); }

 private:
  ScopedEnv noClient_{"MURMURINE_GOOGLE_CLIENT_ID", ""};
  std::unique_ptr<AppStateRig> rig_;
};

QUICK_TEST_MAIN_WITH_SETUP(auth_view, AuthViewQuickTestSetup)
#include "auth_view_quick_test.moc"
