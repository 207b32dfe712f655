// Runs the QML tests of the dictation page on a signed-in AppState over the
// fake engine, whose state events the tests raise.
#include <QtQuickTest/quicktest.h>

#include "fake_engine.h"
#include "quick_test_fixture.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
namespace fake = murmurine::testing::fake_engine;

class EngineFixture : public QuickTestFixture {
  Q_OBJECT

 public:
  static constexpr const char* kQmlName = "EngineFixture";

  // 0 idle, 1 listening, 2 processing.
  Q_INVOKABLE void raiseState(int state) { raise(VOICE_EVENT_STATE_CHANGED, {}, float(state)); }
  Q_INVOKABLE void raiseFinalTranscription(const QString& text) { raise(VOICE_EVENT_FINAL_TRANSCRIPTION, text); }

 protected:
  void prepare(AppStateRig& rig, QQmlEngine* engine) override {
    fake::setStartCaptureResult(true);
    QuickTestFixture::prepare(rig, engine);
    rig.userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), true);
  }

 private:
  static void raise(std::uint32_t kind, const QString& text, float value = 0) {
    fake::raise(kind, text.isNull() ? std::nullopt : std::optional(text.toStdString()), value);
  }
};

QUICK_TEST_MAIN_WITH_SETUP(dictation, QuickTestSetupFor<EngineFixture>)
#include "dictation_quick_test.moc"
