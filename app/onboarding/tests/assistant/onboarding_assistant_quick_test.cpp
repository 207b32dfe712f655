// Runs the QML tests of the assistant demonstrations on a signed-in AppState
// whose onboarding is not done, over the fake engine: the tests press the
// assistant key as the user does and deliver the engine's answers.
#include <QtQuickTest/quicktest.h>

#include "fake_engine.h"
#include "quick_test_fixture.h"

using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::QuickTestFixture;
using murmurine::core::testing::QuickTestSetupFor;
namespace fake = murmurine::testing::fake_engine;

class AssistantFixture : public QuickTestFixture {
  Q_OBJECT

  static constexpr float kIdle = 0;
  static constexpr float kProcessing = 2;

 public:
  static constexpr const char* kQmlName = "AssistantFixture";

  // The assistant key: starts a request, or ends the recording that runs.
  Q_INVOKABLE void pressAssistantKey() { rig().state().toggleAssistant(); }
  // What the engine reports after a recording: processing, the result (its
  // JSON text for an answer), idle.
  Q_INVOKABLE void answer(const QString& json) { finish(VOICE_EVENT_ASSISTANT_RESPONSE, json); }
  Q_INVOKABLE void transcribe(const QString& text) { finish(VOICE_EVENT_FINAL_TRANSCRIPTION, text); }
  // Too short, or failed: no result.
  Q_INVOKABLE void endWithoutResult() { finish(std::nullopt, {}); }
  // An answer waits in AppState for the onboarding.
  Q_INVOKABLE bool answerWaiting() const { return rig().state().onboardingAssistantResponse().has_value(); }

 protected:
  void prepare(AppStateRig& rig, QQmlEngine* engine) override {
    fake::setStartCaptureResult(true);
    QuickTestFixture::prepare(rig, engine);
  }

 private:
  static void finish(std::optional<std::uint32_t> resultKind, const QString& text) {
    raise(VOICE_EVENT_STATE_CHANGED, {}, kProcessing);
    if (resultKind) raise(*resultKind, text);
    raise(VOICE_EVENT_STATE_CHANGED, {}, kIdle);
  }
  static void raise(std::uint32_t kind, const QString& text, float value = 0) {
    fake::raise(kind, text.isNull() ? std::nullopt : std::optional(text.toStdString()), value);
  }
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_assistant, QuickTestSetupFor<AssistantFixture>)
#include "onboarding_assistant_quick_test.moc"
