// Runs the QML tests that press the main window's and the tray window's
// buttons as a screen reader does, on a signed-in AppState over the fake
// engine, whose capture starts at once.
#include <QtQuickTest/quicktest.h>

#include "fake_engine.h"
#include "quick_test_fixture.h"
#include "shell_commands.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
using murmurine::shell::ShellCommands;
namespace fake = murmurine::testing::fake_engine;

class AccessibilityFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "AccessibilityFixture";

  // 0 idle, 1 listening, 2 processing.
  Q_INVOKABLE void raiseState(int state) { fake::raise(VOICE_EVENT_STATE_CHANGED, std::nullopt, float(state)); }

 protected:
  void prepare(AppStateRig& rig, QQmlEngine* engine) override {
    fake::setStartCaptureResult(true);
    QuickTestFixture::prepare(rig, engine);
    rig.userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), true);
  }
  void started() override { ShellCommands::setQmlInstance(&commands_); }

 private:
  ShellCommands commands_{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(accessibility, QuickTestSetupFor<AccessibilityFixture>)
#include "accessibility_quick_test.moc"
