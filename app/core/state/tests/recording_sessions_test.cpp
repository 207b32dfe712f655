// Recording sessions and their results, on the fake engine and a fake desktop:
// the gates, what reaches the engine, the results by kind, the statistics.

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <limits>

#include "app_state_rig.h"
#include "core/state/error_kind.h"
#include "core/state/local_stats.h"
#include "fake_engine.h"
#include "support/stdout_capture.h"

using murmurine::core::AppState;
using murmurine::core::DailyPoint;
using murmurine::core::DictationState;
using murmurine::core::StatsData;
using murmurine::core::testing::AppStateRig;
using murmurine::platform::RunningApplication;
using murmurine::testing::EngineCall;
using murmurine::testing::StdoutCapture;
namespace fake = murmurine::testing::fake_engine;

// Lets the data tables carry an optional string in a QVariant, for addColumn and QFETCH. It has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const RunningApplication kEditor{4242, 0x3a00007, QStringLiteral("Editor"), QStringLiteral("org.example.Editor")};

// The language sits inside quotes and the screen capture flag outside them, so the flag becomes a
// JSON boolean. Both go in with one arg call, which fills the places in a single pass: a percent
// sign in the language is not taken for a place. An empty language stays an empty string here; the
// tests expect the engine to receive no language at all for it.
QString settingsJson(bool screenCapture, const QString& language) {
  return QStringLiteral(R"({"launch_at_login":false,"activation_mode":"toggle","appearance_mode":"auto",)"
                        R"("sound_effect_style":"mellow","input_device_id":"","input_language":"%1",)"
                        R"("screen_capture_enabled":%2,"shortcut_push_to_talk":"Hold Fn","shortcut_toggle":"fn fn",)"
                        R"("shortcut_assistant":"x"})")
      .arg(language, screenCapture ? "true" : "false");
}

// Keeps the order of the calls, so the size is the number of calls since the last clearing and the
// last element is the newest.
std::vector<EngineCall> callsTo(const std::string& function) {
  std::vector<EngineCall> found;
  for (const EngineCall& call : fake::calls()) {
    if (call.function == function) found.push_back(call);
  }
  return found;
}

// The properties of the last analytics event of that name.
std::optional<QJsonObject> analytics(const QString& name) {
  // Each match overwrites the one before, which leaves the newest. No value means the event was
  // not captured since the calls were last cleared, and tests use that to show that nothing was
  // reported. An event without properties gives an empty object instead.
  std::optional<QJsonObject> found;
  for (const EngineCall& call : callsTo("voice_analytics_capture")) {
    if (call.arguments[0] == name.toStdString()) {
      found = QJsonDocument::fromJson(QByteArray::fromStdString(call.arguments[1].value_or(""))).object();
    }
  }
  return found;
}

// An event of `capture`; none: of the newest capture started.
void raise(std::uint32_t kind, const QString& text = {}, float value = 0,
           std::optional<std::uint32_t> capture = std::nullopt) {
  // A null QString means an event without text, while QString("") is empty but not null and sends
  // an empty text. The test of an empty final text depends on the difference.
  fake::raise(kind, text.isNull() ? std::nullopt : std::optional(text.toStdString()), value, capture);
}

}  // namespace

// Each test first arranges the fakes and preferences, then calls start(), drives the AppState
// directly or through its key callbacks, and plays the engine's part with raise(). Engine events
// reach the state through the event loop, so what follows from one is awaited with the QTRY
// macros, while what a call does at once is checked directly.
class RecordingSessionsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The fake engine is shared by the whole process, so whatever an earlier test changed in it is
    // put back before the next rig is built.
    fake::clearCalls();
    fake::setCreateReturnsNull(false);
    fake::setStartCaptureResult(true);
    fake::setConfigText(settingsJson(true, QString()).toStdString());
    rig_ = std::make_unique<AppStateRig>();
    // Stored before the state is started; tests of the onboarding overwrite it with false, also
    // before start().
    rig_->userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), true);
    rig_->desktop.workspace.front = kEditor;
    rig_->desktop.workspace.clipboard = QStringLiteral("copied text");
  }
  void cleanup() { rig_.reset(); }

  void aDictationStartsWithItsTargetScreenshotAndClipboard() {
    AppState& state = start();
    state.startDictation();
    QCOMPARE(state.previousApp(), std::optional(kEditor));
    QVERIFY(state.recordingOverlay().panel());
    QVERIFY(state.recordingEscapeWatched());
    // Cutting the list at the first session call makes the indexes below check the order too:
    // request mode, then language, then the start of the capture.
    const std::vector<EngineCall> session = callsSince("voice_set_request_mode");
    QCOMPARE(session[0], (EngineCall{"voice_set_request_mode", {"engine", "dictation"}}));
    QCOMPARE(session[1], (EngineCall{"voice_set_session_language", {"engine", std::nullopt}}));
    // The picture is two bytes, a space and "jpeg", 7 bytes in all, which is the number passed
    // after it. Then come the clipboard and the selected text; a plain dictation has no selection.
    QCOMPARE(session[2], (EngineCall{"voice_engine_start_capture",
                                     {"engine", std::string("\xFF\xD8 jpeg", 7), "7", "copied text", std::nullopt}}));
    QCOMPARE(analytics("dictation_started"),
             std::optional(QJsonObject{{"mode", "dictation"}, {"has_screenshot", true}, {"has_clipboard", true}}));
    // The target, the overlay and the Escape watch above are in place before this event arrives;
    // only the listening state waits for the engine.
    QTRY_COMPARE(state.dictationState(), DictationState::Listening);
    QVERIFY(state.isRecording());
  }

  void dictationInputs_data() {
    QTest::addColumn<bool>("ownWindowInFront");
    QTest::addColumn<bool>("screenCapture");
    QTest::addColumn<QString>("language");
    QTest::addColumn<std::optional<QString>>("clipboard");
    QTest::addColumn<bool>("screenshotSent");
    QTest::addColumn<bool>("hasClipboard");
    // Each row gives the front window, the setting, the language and the clipboard, then what must
    // come of them. Here the clipboard "x" still goes to the engine, although the user's own
    // window in front rules out both target and picture.
    QTest::newRow("own window in front: no target, no picture")
        << true << true << QString() << std::optional<QString>("x") << false << true;
    QTest::newRow("screen capture off") << false << false << QString() << std::optional<QString>() << false << false;
    // The only row with a language: "de" must reach the engine as it is, whereas the empty one of
    // the other rows must arrive as no value.
    QTest::newRow("an empty clipboard is passed on, not counted")
        << false << true << QStringLiteral("de") << std::optional<QString>("") << true << false;
  }
  void dictationInputs() {
    QFETCH(bool, ownWindowInFront);
    QFETCH(bool, screenCapture);
    QFETCH(QString, language);
    QFETCH(std::optional<QString>, clipboard);
    QFETCH(bool, screenshotSent);
    QFETCH(bool, hasClipboard);
    fake::setConfigText(settingsJson(screenCapture, language).toStdString());
    // This application id marks the front window as the program's own. Without it the front window
    // is the editor that init() set.
    if (ownWindowInFront) rig_->desktop.workspace.front->applicationId = QStringLiteral("murmurine");
    rig_->desktop.workspace.clipboard = clipboard;
    AppState& state = start();
    state.startDictation();
    QCOMPARE(state.previousApp().has_value(), !ownWindowInFront);
    const std::vector<EngineCall> session = callsSince("voice_set_request_mode");
    QCOMPARE(session[1].arguments[1], language.isEmpty() ? std::nullopt : std::optional(language.toStdString()));
    const EngineCall& startCall = session[2];
    QCOMPARE(startCall.arguments[1].has_value(), screenshotSent);
    // An empty clipboard stays an empty string for the engine, and only a missing one becomes no
    // value. The analytics flag below is false for both.
    QCOMPARE(startCall.arguments[3], clipboard ? std::optional(clipboard->toStdString()) : std::nullopt);
    QCOMPARE(analytics("dictation_started")->value("has_screenshot").toBool(), screenshotSent);
    QCOMPARE(analytics("dictation_started")->value("has_clipboard").toBool(), hasClipboard);
  }

  void anAssistantRequestSendsTheSelectionNotTheClipboard() {
    // The clipboard still holds the "copied text" from init(), so its empty place in the call
    // below shows that it was held back, not that there was nothing to send.
    rig_->desktop.sessionContext.context.selectedText = QStringLiteral("selected words");
    fake::setConfigText(settingsJson(false, QString()).toStdString());
    AppState& state = start();
    state.startAssistant();
    QVERIFY(state.isAssistantMode());
    QVERIFY(state.assistantOverlay().panel());
    QVERIFY(!state.recordingOverlay().panel());
    const std::vector<EngineCall> session = callsSince("voice_set_request_mode");
    QCOMPARE(session[0].arguments[1], std::optional<std::string>("assistant"));
    // The picture goes whatever the setting says; the clipboard never does.
    QCOMPARE(session[2],
             (EngineCall{"voice_engine_start_capture",
                         {"engine", std::string("\xFF\xD8 jpeg", 7), "7", std::nullopt, "selected words"}}));
    QCOMPARE(analytics("assistant_invoked"), std::optional(QJsonObject{{"has_selected_text", true}}));
  }

  void aRefusedStartIsTakenDown_data() {
    QTest::addColumn<bool>("assistant");
    QTest::newRow("dictation") << false;
    QTest::newRow("assistant") << true;
  }
  void aRefusedStartIsTakenDown() {
    QFETCH(bool, assistant);
    fake::setStartCaptureResult(false);
    AppState& state = start();
    assistant ? state.startAssistant() : state.startDictation();
    QVERIFY(!state.recordingOverlay().panel());
    // The assistant's panel may still exist after the refusal, but then it must not be listening
    // for clicks or keys that would dismiss it.
    QVERIFY(!state.assistantOverlay().panel() || !state.assistantOverlay().dismissMonitorsArmed());
    QVERIFY(!state.recordingEscapeWatched());
    QVERIFY(!state.isAssistantMode());
    QVERIFY(!state.previousApp());
    QVERIFY(state.errorToast().panel());
    QVERIFY(!analytics("dictation_started") && !analytics("assistant_invoked"));
    // Idle already holds here, so waiting for it would pass at once. The pause gives a late event
    // time to arrive and be noticed.
    QTest::qWait(20);
    QCOMPARE(state.dictationState(), DictationState::Idle);
  }

  // Calls the key callbacks in the order a user might, and counts the engine's calls after each
  // step. The steps build on each other: the recording that starts after the first gate opens is
  // the one the assistant key stops near the end.
  void theGatesBehindTheKeys() {
    AppState& state = start();
    auto& keys = state.hotkeyManager();
    // While a setup step of the onboarding shows, no key does anything.
    state.setOnboardingActive(true);
    keys.onToggle();
    QVERIFY(!keys.onPushToTalkBegan());
    keys.onAssistant();
    QVERIFY(callsTo("voice_engine_start_capture").empty());
    state.setOnboardingActive(false);

    keys.onPushToTalkEnded();  // nothing records: nothing to stop
    QVERIFY(keys.onPushToTalkBegan());
    QTRY_COMPARE(state.dictationState(), DictationState::Listening);
    QVERIFY(!keys.onPushToTalkBegan());  // a recording runs: no second one
    QCOMPARE(callsTo("voice_engine_start_capture").size(), std::size_t(1));
    state.setOnboardingActive(true);
    // With the onboarding showing again, even the release of the key is ignored. The recording
    // goes on, which is why the assistant key can stop it below.
    keys.onPushToTalkEnded();
    QVERIFY(!state.isProcessing());
    state.setOnboardingActive(false);

    // The assistant key stops the dictation that records; it starts nothing.
    keys.onAssistant();
    QVERIFY(state.isProcessing());
    QVERIFY(!state.isAssistantMode());
    // The stop reaches the engine only after the event loop has run, although the state counts as
    // processing at once.
    QTRY_COMPARE(callsTo("voice_engine_stop_capture").size(), std::size_t(1));
    QCOMPARE(rig_->desktop.workspace.activated.size(), std::size_t(1));
    // While the result is awaited every toggle waits too.
    keys.onToggle();
    keys.onAssistant();
    // The test raises no result, so the state is still processing and both counts must stay at
    // one.
    QCOMPARE(callsTo("voice_engine_start_capture").size(), std::size_t(1));
    QCOMPARE(callsTo("voice_engine_stop_capture").size(), std::size_t(1));
  }

  void escapeCancelsARecordingOnceItListens() {
    AppState& state = start();
    auto& escape = rig_->desktop.escapeKeys;
    state.startDictation();
    // The listening event has not arrived yet: Escape does nothing.
    state.cancelRecording();
    // The early cancel must leave the watch in place, as pressEscape() below depends on it. That
    // no cancel call was made is checked only after Listening has arrived, when a delayed one
    // would have had time to show.
    QCOMPARE(escape.liveWatches(), 1);
    QTRY_COMPARE(state.dictationState(), DictationState::Listening);
    QVERIFY(callsTo("voice_engine_cancel_capture").empty());
    escape.pressEscape();
    QTRY_COMPARE(callsTo("voice_engine_cancel_capture").size(), std::size_t(1));
    // The watch ends with the recording, so a further Escape is no longer taken by it.
    QCOMPARE(escape.liveWatches(), 0);
    QVERIFY(!state.recordingOverlay().panel());
    QTRY_COMPARE(state.dictationState(), DictationState::Idle);
    // A second start installs one watch, not two.
    state.startDictation();
    // Comes before the first start's listening event, the moment when a state that looked only at
    // Listening would start again.
    state.startDictation();
    QCOMPARE(escape.liveWatches(), 1);
  }

  void escapeWhileProcessing() {
    AppState& state = start();
    auto& escape = rig_->desktop.escapeKeys;
    listenDictation(state);
    state.stopRecording();
    QCOMPARE(escape.liveWatches(), 0);  // a dictation that processes ignores Escape

    // Ends the dictation the way the engine does, with the text first and then state 0, idle, so
    // that the assistant request below starts from rest.
    raise(VOICE_EVENT_FINAL_TRANSCRIPTION, QStringLiteral("done"));
    raise(VOICE_EVENT_STATE_CHANGED, {}, 0);
    QTRY_VERIFY(!state.isProcessing());
    state.startAssistant();
    QTRY_VERIFY(state.isRecording());
    state.stopRecording();
    // A request that is being processed keeps a watch, unlike a dictation, so Escape can still
    // abandon it.
    QCOMPARE(escape.liveWatches(), 1);
    escape.pressEscape();
    // The test raises no answer and no idle event for this request, so Escape itself has to free
    // the state and forget the mode and target.
    QTRY_VERIFY(!state.isProcessing());
    QVERIFY(!state.isAssistantMode());
    QVERIFY(!state.previousApp());
  }

  // An assistant request A is abandoned with Escape while it uploads; a
  // dictation B into another window starts at once. The two captures' events
  // then come in the order of each row ("capture:event", each capture's own
  // events in the engine's order).
  void eachResultLandsWithItsOwnCapture_data() {
    // In each row A is the abandoned request and B the dictation. The expected end is the same for
    // all rows, so what differs is only the order in which the events arrive.
    QTest::addColumn<QString>("script");
    QTest::newRow("the abandoned answer first") << "A:answer A:idle B:processing B:text B:idle";
    QTest::newRow("the new text first") << "B:processing B:text B:idle A:answer A:idle";
    QTest::newRow("interleaved") << "B:processing A:answer B:text A:idle B:idle";
    QTest::newRow("the new capture ends between the old answer and its end")
        << "B:processing A:answer B:text B:idle A:idle";
    QTest::newRow("the abandoned request fails") << "A:error B:processing A:idle B:text B:idle";
  }
  void eachResultLandsWithItsOwnCapture() {
    QFETCH(QString, script);
    AppState& state = start();
    auto& keys = state.hotkeyManager();
    state.startAssistant();
    // Taken before the second capture starts, since afterwards newestCapture() names the
    // dictation.
    const std::uint32_t requestCapture = fake::newestCapture();
    QTRY_VERIFY(state.isRecording());
    state.stopRecording();
    QTRY_COMPARE(callsTo("voice_engine_stop_capture").size(), std::size_t(1));
    // State 2 is processing. The capture is given explicitly, as it is for each event in this
    // test, because the default would be whichever capture is newest.
    raise(VOICE_EVENT_STATE_CHANGED, {}, 2, requestCapture);
    QTRY_VERIFY(state.isProcessing());
    rig_->desktop.escapeKeys.pressEscape();

    // Escape freed the keys: a release stops nothing, the next hold starts.
    QTRY_COMPARE(state.dictationState(), DictationState::Idle);
    QVERIFY(!state.isProcessing() && !state.isRecording());
    // A release with no hold behind it, as when the user lets go of the key after Escape. It must
    // not start the processing of anything.
    keys.onPushToTalkEnded();
    QVERIFY(!state.isProcessing());
    // Another window comes to the front before the second start, so the target of the paste shows
    // which session it was taken from.
    rig_->desktop.workspace.front =
        RunningApplication{7, 8, QStringLiteral("Mail"), QStringLiteral("org.example.Mail")};
    keys.onPushToTalkBegan();
    const std::uint32_t dictationCapture = fake::newestCapture();
    QCOMPARE(dictationCapture, requestCapture + 1);
    QTRY_COMPARE(state.dictationState(), DictationState::Listening);
    keys.onPushToTalkEnded();
    QTRY_COMPARE(callsTo("voice_engine_stop_capture").size(), std::size_t(2));

    // The first letter picks the capture and mid(2) drops it with the colon: "B:processing" raises
    // state 2 for the dictation, "A:idle" state 0 for the request.
    for (const QString& step : script.split(' ')) {
      const std::uint32_t capture = step.startsWith('A') ? requestCapture : dictationCapture;
      const QString event = step.mid(2);
      if (event == "answer") {
        raise(VOICE_EVENT_ASSISTANT_RESPONSE, R"({"intent":"inject","inject_text":"stale"})", 0, capture);
      } else if (event == "error") {
        raise(VOICE_EVENT_ERROR, "Server error (500 Internal Server Error): oops", 0, capture);
      } else if (event == "text") {
        raise(VOICE_EVENT_FINAL_TRANSCRIPTION, "fresh", 0, capture);
      } else {
        raise(VOICE_EVENT_STATE_CHANGED, {}, event == "processing" ? 2 : 0, capture);
      }
    }
    // Every event raised so far reaches the state now, in order.
    QCoreApplication::sendPostedEvents(state.engineBridge());

    const auto& injections = rig_->desktop.textInjector.injections;
    // Checked once the events have been delivered, because waiting for the first paste could end
    // before a stale one landed. Exactly one paste is allowed, the dictation's, into the window
    // that was in front when it started.
    QCOMPARE(injections.size(), std::size_t(1));
    QCOMPARE(injections[0].text, QStringLiteral("fresh"));
    QCOMPARE(injections[0].target->name, QStringLiteral("Mail"));
    QCOMPARE(state.transcriptionHistory().count(), 1);
    QVERIFY(!state.lastAssistantResponse());
    // Matters most in the row where the abandoned request fails: an error of a request the user
    // gave up must not show.
    QVERIFY(!state.errorToast().panel());
    QVERIFY(!state.engineError());
    QCOMPARE(state.dictationState(), DictationState::Idle);
    QVERIFY(!state.isProcessing() && !state.isRecording());
    QVERIFY(!state.recordingOverlay().panel());
  }

  void aStartNotYetHeardFromHoldsTheKeys() {
    AppState& state = start();
    auto& keys = state.hotkeyManager();
    keys.onPushToTalkBegan();
    // Its listening state is still on the way: the capture already counts.
    keys.onPushToTalkBegan();
    keys.onToggle();
    // Counted before waiting for Listening, so it covers the gap in which the state still looks
    // idle. A second start here would leave two captures running for one hold of the key.
    QCOMPARE(callsTo("voice_engine_start_capture").size(), std::size_t(1));
    QTRY_COMPARE(state.dictationState(), DictationState::Listening);
  }

  void aFinalTextIsPastedAndRecorded() {
    AppState& state = start();
    listenDictation(state);
    state.stopRecording();
    // Mixes what counting can get wrong: a double space, a line break, a flag of two code points
    // and an e with a combining accent. The text must also reach the history unchanged.
    const QString text = QStringLiteral("Gr\u00fc\u00dfe  aus\nBerlin \U0001F1E9\U0001F1EA e\u0301");
    raise(VOICE_EVENT_FINAL_TRANSCRIPTION, text);
    QTRY_COMPARE(state.lastTranscription(), text);
    QVERIFY(!state.isProcessing());
    QVERIFY(!state.recordingOverlay().panel());
    QVERIFY(!state.previousApp());
    QCOMPARE(rig_->desktop.textInjector.injections.size(), std::size_t(1));
    QCOMPARE(rig_->desktop.textInjector.injections[0].target, std::optional(kEditor));

    const auto& entry = state.transcriptionHistory().items().first();
    QCOMPARE(entry.text, text);
    QCOMPARE(entry.targetApp, QStringLiteral("Editor"));
    QCOMPARE(entry.targetAppBundleID, std::optional<QString>("org.example.Editor"));
    // Measured by the clock, so only its presence and sign can be checked.
    QVERIFY(entry.durationSeconds && *entry.durationSeconds >= 0);
    // Saving may still be under way; the flush makes sure the file exists before it is read.
    state.historyStore().flush();
    QVERIFY(state.historyStore().load());

    const QJsonObject completed = *analytics("dictation_completed");
    // The flag and the accented e count as words of their own, after the three written ones.
    QCOMPARE(completed.value("word_count").toInt(), 5);
    // Counted as a reader sees them: 5 letters, 2 spaces, 3 letters, the line break, 6 letters, a
    // space, the flag, a space and the accented e make 21.
    QCOMPARE(completed.value("char_count").toInt(), 21);
    QCOMPARE(completed.value("inject_success").toBool(), true);
    QCOMPARE(completed.value("in_onboarding").toBool(), false);
    QVERIFY(!state.errorToast().panel());
  }

  void aPasteThatCannotLandIsReportedAndNotRecorded() {
    // With no preset outcome the fake injector keeps the delivery callback in pendingDelivery, so
    // the test decides when and how the paste ends.
    rig_->desktop.textInjector.pastes.reset();
    AppState& state = start();
    listenDictation(state);
    state.stopRecording();
    raise(VOICE_EVENT_FINAL_TRANSCRIPTION, QStringLiteral("lost words"));
    QTRY_VERIFY(rig_->desktop.textInjector.pendingDelivery);
    // Nothing is recorded while the paste is on its way.
    QCOMPARE(state.transcriptionHistory().count(), 0);
    QVERIFY(!analytics("dictation_completed"));

    // Reports the paste as failed. The words stay available as the last transcription, though the
    // history leaves them out.
    rig_->desktop.textInjector.pendingDelivery(false);
    QVERIFY(state.errorToast().panel());
    QCOMPARE(state.transcriptionHistory().count(), 0);
    QCOMPARE(analytics("dictation_completed")->value("inject_success").toBool(), false);
    QCOMPARE(state.lastTranscription(), QStringLiteral("lost words"));
  }

  void finalTextDelivery_data() {
    QTest::addColumn<bool>("onboardingDone");
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<bool>("pasteAllowed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("toOnboarding");
    QTest::addColumn<bool>("injectSuccess");
    // The program's own window is in front during the onboarding, so the text goes to the
    // onboarding page instead of being pasted, and that counts as a success.
    QTest::newRow("onboarding, own window") << false << false << true << false << true << true;
    QTest::newRow("onboarding, another window") << false << true << true << true << false << true;
    // The paste is attempted and refused at once. Unlike one that fails on its way, it still
    // enters the history, and the signal about the missing permission is sent.
    QTest::newRow("no synthetic keys") << true << true << false << true << false << false;
    QTest::newRow("no target after the onboarding") << true << false << true << true << false << true;
  }
  void finalTextDelivery() {
    QFETCH(bool, onboardingDone);
    QFETCH(bool, withTarget);
    QFETCH(bool, pasteAllowed);
    QFETCH(bool, pasted);
    QFETCH(bool, toOnboarding);
    QFETCH(bool, injectSuccess);
    rig_->userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), onboardingDone);
    // No front window means no target; the history then names the program itself, as the last
    // check shows.
    if (!withTarget) rig_->desktop.workspace.front.reset();
    rig_->desktop.textInjector.result = pasteAllowed;
    AppState& state = start();
    // Set up before the dictation begins, since a spy counts only the signals sent after it was
    // made.
    QSignalSpy permission(&state, &AppState::pastePermissionMissing);
    listenDictation(state);
    state.stopRecording();
    raise(VOICE_EVENT_FINAL_TRANSCRIPTION, QStringLiteral("hello"));
    QTRY_COMPARE(state.lastTranscription(), QStringLiteral("hello"));
    QCOMPARE(!rig_->desktop.textInjector.injections.empty(), pasted);
    QCOMPARE(state.onboardingTranscribedText() == QLatin1String("hello"), toOnboarding);
    QCOMPARE(permission.count(), pasteAllowed ? 0 : 1);
    QCOMPARE(analytics("dictation_completed")->value("inject_success").toBool(), injectSuccess);
    QCOMPARE(analytics("dictation_completed")->value("in_onboarding").toBool(), !onboardingDone);
    const QString app = state.transcriptionHistory().items().first().targetApp;
    QCOMPARE(app, withTarget ? QStringLiteral("Editor") : QStringLiteral("Murmurine"));
  }

  void anEmptyFinalTextOnlyEndsTheSession() {
    AppState& state = start();
    listenDictation(state);
    state.stopRecording();
    // An empty string and not a null one, so the event does carry a text, of length zero.
    raise(VOICE_EVENT_FINAL_TRANSCRIPTION, QString(""));
    QTRY_VERIFY(!state.isProcessing());
    QVERIFY(rig_->desktop.textInjector.injections.empty());
    QCOMPARE(state.transcriptionHistory().count(), 0);
    QVERIFY(!analytics("dictation_completed"));
  }

  void assistantAnswersByIntent_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("injected");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("event");
    QTest::newRow("inject") << R"({"intent":"inject","inject_text":"reply","request_id":"r"})" << true << true
                            << "assistant_completed";
    // Nothing to paste, yet the answer is shown and counts as completed.
    QTest::newRow("inject without text") << R"({"intent":"inject","inject_text":""})" << false << true
                                         << "assistant_completed";
    QTest::newRow("display") << R"({"intent":"display","display":{"content":"**hi**"}})" << false << true
                             << "assistant_completed";
    QTest::newRow("preference") << R"({"intent":"preference","preference":{"key":"k","value":"v"}})" << false << true
                                << "assistant_completed";
    // The intent is matched with its case: "Inject" is neither pasted nor shown. It still decodes,
    // so it is not reported as failed.
    QTest::newRow("another intent") << R"({"intent":"Inject","inject_text":"x"})" << false << false
                                    << "assistant_completed";
    // Without an intent the answer cannot be decoded. Its text holds the word that the log is
    // searched for.
    QTest::newRow("undecodable") << R"({"inject_text":"secret words"})" << false << false << "assistant_failed";
  }
  void assistantAnswersByIntent() {
    QFETCH(QString, answer);
    QFETCH(bool, injected);
    QFETCH(bool, shown);
    QFETCH(QString, event);
    AppState& state = start();
    state.startAssistant();
    QTRY_VERIFY(state.isRecording());
    state.stopRecording();
    // Opened just before the event and read once processing has ended, so the line logged while
    // decoding falls in between.
    StdoutCapture output;
    raise(VOICE_EVENT_ASSISTANT_RESPONSE, answer);
    QTRY_VERIFY(!state.isProcessing());
    // An answer that does not decode is logged by its size, never by what it says.
    const QString logged = QString::fromStdString(output.text());
    QVERIFY2(!logged.contains(QStringLiteral("secret")), qPrintable(logged));
    if (event == QLatin1String("assistant_failed")) {
      // The size is in UTF-8 bytes: for the undecodable row, {"inject_text":"secret words"}, it is
      // 30.
      QVERIFY2(
          logged.contains(QStringLiteral("Failed to parse assistant response (%1 bytes)").arg(answer.toUtf8().size())),
          qPrintable(logged));
    }
    QVERIFY(!state.isAssistantMode());
    QVERIFY(!state.processingEscapeWatched());
    QCOMPARE(!rig_->desktop.textInjector.injections.empty(), injected);
    QCOMPARE(state.showAssistantOverlay(), shown);
    QCOMPARE(state.lastAssistantResponse().has_value(), shown);
    QVERIFY(analytics(event));
    // The panel's model follows the state with a delay, so it is awaited. Answers that are not
    // shown leave no result to wait for.
    if (shown)
      QTRY_COMPARE(state.assistantOverlay().model()->stateCase(), murmurine::ui::AssistantOverlayModel::Result);
  }

  void anAnswerDuringTheOnboardingGoesToIt() {
    // The same answer that would be pasted after the onboarding is kept for its page here, with no
    // paste and no overlay.
    rig_->userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), false);
    AppState& state = start();
    state.startAssistant();
    QTRY_VERIFY(state.isRecording());
    state.stopRecording();
    raise(VOICE_EVENT_ASSISTANT_RESPONSE, QStringLiteral(R"({"intent":"inject","inject_text":"x"})"));
    QTRY_VERIFY(state.onboardingAssistantResponse());
    QVERIFY(rig_->desktop.textInjector.injections.empty());
    QVERIFY(!state.showAssistantOverlay());
  }

  void anAssistantRequestWithoutAnswerEndsWithItsCapture() {
    AppState& state = start();
    state.startAssistant();
    QTRY_VERIFY(state.isRecording());
    state.stopRecording();
    raise(VOICE_EVENT_STATE_CHANGED, {}, 0);  // too short: no result, only idle
    // Idle alone has to end the wait; otherwise the state would stay in processing, where the keys
    // start nothing.
    QTRY_VERIFY(!state.isProcessing());
    QVERIFY(!state.isAssistantMode());
    QVERIFY(!state.processingEscapeWatched());
  }

  void localStatisticsArithmetic() {
    using murmurine::core::dictationFigures;
    QCOMPARE(dictationFigures(30, 10).timeSavedSeconds, 35.0);
    // Time saved has zero as its floor, so a dictation that saved none does not count against the
    // others.
    QCOMPARE(dictationFigures(5, 20).timeSavedSeconds, 0.0);
    QCOMPARE(dictationFigures(0, 3600).moneySaved, 50.0);
    // Starts at the largest value, so one more session must leave it there; a plain addition would
    // overflow, which is undefined for signed numbers.
    StatsData top{"all", std::numeric_limits<qint64>::max(), 1, 0, 0, 0, 0, 0};
    QCOMPARE(murmurine::core::addDictation(top, dictationFigures(1, 1)).total_sessions,
             std::numeric_limits<qint64>::max());

    AppState& state = start();
    const QString today = murmurine::core::todayDateKey();
    // Only an old day is present, so the first record has to append a point for today. The
    // assistant request then raises a count in that same point, and the list ends with two points.
    state.dailyStats().replaceAll({DailyPoint{"2000-01-01", 1, 0, 1, 1}});
    state.recordLocalDictationStats(30, 10);
    QCOMPARE(state.dailyStats().items().last(), (DailyPoint{today, 1, 0, 10, 30}));
    state.recordLocalAssistantStats();
    QCOMPARE(state.dailyStats().items().last(), (DailyPoint{today, 1, 1, 10, 30}));
    QCOMPARE(state.dailyStats().count(), 2);
    // An empty list is treated differently from one that only lacks today: recording adds nothing
    // to it.
    state.dailyStats().clear();
    state.recordLocalAssistantStats();
    QCOMPARE(state.dailyStats().count(), 0);
  }

  void countsOfWordsAndCharacters() {
    QCOMPARE(murmurine::core::wordCount(QStringLiteral("   ")), 0);
    // Runs of spaces separate once and a trailing line break adds no word.
    QCOMPARE(murmurine::core::wordCount(QStringLiteral("two  words\n")), 2);
    // Four code points, or six UTF-16 units, but two characters to a reader.
    QCOMPARE(murmurine::core::characterCount(QStringLiteral("\U0001F1E9\U0001F1EAe\u0301")), 2);
  }

  void errorKinds_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("kind");
    QTest::newRow("server") << "Server error (500)"
                            << "server";
    QTest::newRow("network") << "Network error: refused"
                             << "network";
    QTest::newRow("encoding") << "M4A encoding failed: x"
                              << "encoding";
    QTest::newRow("no speech") << "No speech detected"
                               << "no_speech";
    // The word "server" alone does not make a server error.
    QTest::newRow("not a server error") << "Invalid dictation response from server"
                                        << "other";
    // The message names both subjects, so the order of the checks decides, and network comes
    // first.
    QTest::newRow("network before audio") << "audio network"
                                          << "network";
  }
  void errorKinds() {
    QFETCH(QString, message);
    QFETCH(QString, kind);
    QCOMPARE(murmurine::core::classifyErrorKind(message), kind);
  }

 private:
  // Call it after the rig is arranged. The calls made while starting are cleared, so each count in
  // a test begins at zero.
  AppState& start() {
    AppState& state = rig_->start();
    fake::clearCalls();
    return state;
  }
  // Returns with the capture listening, the state from which stopRecording() leads to processing.
  void listenDictation(AppState& state) {
    state.startDictation();
    QTRY_COMPARE(state.dictationState(), DictationState::Listening);
  }
  // The calls from the first one to `function` on.
  static std::vector<EngineCall> callsSince(const std::string& function) {
    std::vector<EngineCall> calls = fake::calls();
    // If the function was never called the result is empty, so index it only after a step that
    // must have made the call.
    auto first = std::find_if(calls.begin(), calls.end(), [&](const EngineCall& c) { return c.function == function; });
    return {first, calls.end()};
  }

  // Rebuilt for each test; the AppState that start() returns lives inside it and must not be used
  // after cleanup().
  std::unique_ptr<AppStateRig> rig_;
};

QTEST_MAIN(RecordingSessionsTest)
#include "recording_sessions_test.moc"
