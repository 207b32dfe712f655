// Runs the QML tests of the assistant demonstrations on a signed-in AppState
// whose onboarding is not done, over the fake engine: the tests press the
// assistant key as the user does and deliver the engine's answers.
#include <QtQuickTest/quicktest.h>

#include <QColor>
#include <QQmlEngine>

#include "app_state_rig.h"
#include "fake_engine.h"
#include "screenshot_pixels.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
namespace fake = murmurine::testing::fake_engine;

// What the QML tests reach as the singleton "AssistantFixture".
class AssistantFixture : public QObject {
  Q_OBJECT

  static constexpr float kIdle = 0;
  static constexpr float kProcessing = 2;

 public:
  void restart() {
    rig_.reset();
    fake::setStartCaptureResult(true);
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession();
    AppState::setQmlInstance(&rig_->start());
  }
  void stop() { rig_.reset(); }

  // The assistant key: starts a request, or ends the recording that runs.
  Q_INVOKABLE void pressAssistantKey() { rig_->state().toggleAssistant(); }
  // What the engine reports after a recording: processing, the result (its
  // JSON text for an answer), idle.
  Q_INVOKABLE void answer(const QString& json) { finish(VOICE_EVENT_ASSISTANT_RESPONSE, json); }
  Q_INVOKABLE void transcribe(const QString& text) { finish(VOICE_EVENT_FINAL_TRANSCRIPTION, text); }
  // Too short, or failed: no result.
  Q_INVOKABLE void endWithoutResult() { finish(std::nullopt, {}); }
  // An answer waits in AppState for the onboarding.
  Q_INVOKABLE bool answerWaiting() const { return rig_->state().onboardingAssistantResponse().has_value(); }

  Q_INVOKABLE QString screenshotPath(const QString& name) const {
    return murmurine::testing::screenshotPath(QStringLiteral(MURMURINE_SCREENSHOT_DIR), name);
  }
  Q_INVOKABLE int pixelCount(const QString& path, const QColor& color) const {
    return murmurine::testing::pixelCount(path, color);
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

  std::unique_ptr<AppStateRig> rig_;
};

class AssistantQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  // Each test file gets a state of its own.
  void qmlEngineAvailable(QQmlEngine*) {
    if (!registered_) qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "AssistantFixture", &fixture_);
    registered_ = true;
    fixture_.restart();
  }
  void cleanupTestCase() { fixture_.stop(); }

 private:
  AssistantFixture fixture_;
  bool registered_ = false;
};

QUICK_TEST_MAIN_WITH_SETUP(onboarding_assistant, AssistantQuickTestSetup)
#include "onboarding_assistant_quick_test.moc"
