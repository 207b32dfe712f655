// Runs the QML tests of the main window's root view, its sidebar and the
// tray's window on a signed-in AppState over the real engine.
#include <QtQuickTest/quicktest.h>

#include "quick_test_fixture.h"
#include "shell_commands.h"

using murmurine::core::VoiceEngineEvent;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::shell::ShellCommands;

class ShellFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "ShellFixture";

  // The server refused the session, as the engine reports it.
  Q_INVOKABLE void expireSession() {
    rig().state().handleEngineEvent(VoiceEngineEvent{VoiceEngineEvent::Kind::AuthSessionExpired});
  }

 protected:
  void started() override { ShellCommands::setQmlInstance(&commands_); }

 private:
  ShellCommands commands_{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(shell, QuickTestSetupFor<ShellFixture>)
#include "shell_quick_test.moc"
