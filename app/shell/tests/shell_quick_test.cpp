// Runs the QML tests of the main window's root view, its sidebar and the
// tray's window on a signed-in AppState over the real engine.
#include <QtQuickTest/quicktest.h>

#include <QQmlEngine>

#include "app_state_rig.h"
#include "shell_commands.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::shell::ShellCommands;

class ShellQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine*) {
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession();
    AppState::setQmlInstance(&rig_->start());
    ShellCommands::setQmlInstance(&commands_);
  }
  void cleanupTestCase() { rig_.reset(); }

 private:
  ShellCommands commands_{nullptr};
  std::unique_ptr<AppStateRig> rig_;
};

QUICK_TEST_MAIN_WITH_SETUP(shell, ShellQuickTestSetup)
#include "shell_quick_test.moc"
