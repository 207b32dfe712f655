// Runs the QML tests of the dictation page on a signed-in AppState over the
// fake engine, whose state events the tests raise.
#include <QtQuickTest/quicktest.h>

#include <QQmlEngine>

#include "app_state_rig.h"
#include "fake_engine.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
namespace fake = murmurine::testing::fake_engine;

// What the QML tests reach as the singleton "EngineFixture".
class EngineFixture : public QObject {
  Q_OBJECT

 public:
  // 0 idle, 1 listening, 2 processing.
  Q_INVOKABLE void raiseState(int state) { raise(VOICE_EVENT_STATE_CHANGED, {}, float(state)); }
  Q_INVOKABLE void raiseFinalTranscription(const QString& text) { raise(VOICE_EVENT_FINAL_TRANSCRIPTION, text); }

 private:
  static void raise(std::uint32_t kind, const QString& text, float value = 0) {
    fake::raise(kind, text.isNull() ? std::nullopt : std::optional(text.toStdString()), value);
  }
};

class DictationQuickTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine*) {
    fake::setStartCaptureResult(true);
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession();
    rig_->userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), true);
    AppState::setQmlInstance(&rig_->start());
    qmlRegisterSingletonInstance("MurmurineTesting", 1, 0, "EngineFixture", &fixture_);
  }
  void cleanupTestCase() { rig_.reset(); }

 private:
  std::unique_ptr<AppStateRig> rig_;
  EngineFixture fixture_;
};

QUICK_TEST_MAIN_WITH_SETUP(dictation, DictationQuickTestSetup)
#include "dictation_quick_test.moc"
