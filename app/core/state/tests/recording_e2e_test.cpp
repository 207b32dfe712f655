// The whole road on the test session's desktop: the real engine on the
// virtual microphone, the real X11 services, a local API server, and another
// application's window as the target. Keys go in through XTest.

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "core/state/local_stats.h"
#include "desktop_app_state.h"
#include "other_application.h"
#include "support/speech_file.h"
#include "x11_test_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/keysym.h>
// clang-format on

using murmurine::core::AppState;
using murmurine::core::DailyPoint;
using murmurine::core::DictationState;
using murmurine::core::testing::sharedServer;
using murmurine::testing::Application;
using murmurine::testing::ReceivedRequest;
using murmurine::testing::SpeechFile;
using murmurine::testing::X11TestDisplay;

namespace {

const QString kServerText = QStringLiteral("Written by the server, not by a microphone.");

// The uploads the server received from `from` on.
std::vector<ReceivedRequest> uploadsSince(std::size_t from) {
  std::vector<ReceivedRequest> uploads;
  const std::vector<ReceivedRequest> all = sharedServer().requests();
  for (std::size_t i = from; i < all.size(); ++i) {
    if (all[i].route == "POST /v1/dictation") uploads.push_back(all[i]);
  }
  return uploads;
}

std::string field(const ReceivedRequest& upload, const std::string& name) {
  for (const auto& part : upload.fields) {
    if (part.name == name) return part.content;
  }
  return {};
}

}  // namespace

class RecordingE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    if (qEnvironmentVariableIsEmpty("MURMURINE_TEST_VIRTUAL_MIC")) QSKIP("needs the test session's microphone");
    QVERIFY(display_.hasWindowManager());
    QVERIFY(speech_.made());
  }

  void init() {
    desktop_ = std::make_unique<murmurine::core::testing::DesktopAppState>();
    state_ = desktop_->state.get();
    QTRY_VERIFY_WITH_TIMEOUT(state_->isAuthenticated(), 5000);
  }
  void cleanup() { desktop_.reset(); }

  void aHeldFnRoleKeyDictatesIntoTheTarget() {
    sharedServer().answer("POST /v1/dictation",
                          {200, QStringLiteral(R"({"text":"%1"})").arg(kServerText).toStdString()});
    Application target = startTarget();
    QVERIFY(target.waitUntilReady());
    QGuiApplication::clipboard()->setText(QStringLiteral("words on the clipboard"));
    const std::size_t from = sharedServer().requests().size();

    holdTheFnRoleKeyAndSpeak();

    QTRY_COMPARE_WITH_TIMEOUT(target.lastText(), kServerText, 30000);
    const std::vector<ReceivedRequest> uploads = uploadsSince(from);
    QCOMPARE(uploads.size(), std::size_t(1));
    QCOMPARE(field(uploads[0], "mode"), std::string("dictation"));
    QCOMPARE(field(uploads[0], "clipboard"), std::string("words on the clipboard"));
    QVERIFY(QByteArray::fromStdString(field(uploads[0], "screenshot")).startsWith("\xFF\xD8"));
    QCOMPARE(state_->transcriptionHistory().count(), 1);
    QCOMPARE(state_->transcriptionHistory().items()[0].text, kServerText);
    QCOMPARE(state_->transcriptionHistory().items()[0].targetApp, QStringLiteral("TestTarget"));
  }

  void theAssistantInjectsItsAnswer() {
    sharedServer().answer("POST /v1/dictation",
                          {200, R"({"intent":"inject","inject_text":"An answer typed by the assistant."})"});
    Application target = startTarget();
    QVERIFY(target.waitUntilReady());
    const std::size_t from = sharedServer().requests().size();

    pressAssistantKey();
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Listening, 5000);
    QVERIFY(state_->isAssistantMode());
    speakAfterRoomNoise();
    pressAssistantKey();

    QTRY_COMPARE_WITH_TIMEOUT(target.lastText(), QStringLiteral("An answer typed by the assistant."), 30000);
    QCOMPARE(field(uploadsSince(from).at(0), "mode"), std::string("assistant"));
    QVERIFY(state_->showAssistantOverlay());
  }

  void escapeCancelsARecording() {
    Application target = startTarget();
    QVERIFY(target.waitUntilReady());
    const std::size_t from = sharedServer().requests().size();
    // A double tap of the Fn-role key toggles a recording on.
    QVERIFY(display_.tapKey(XK_Control_R));
    QVERIFY(display_.tapKey(XK_Control_R));
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Listening, 5000);
    QTest::qWait(700);
    QVERIFY(display_.tapKey(XK_Escape));
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Idle, 5000);
    QVERIFY(!state_->recordingOverlay().panel());
    QTest::qWait(500);
    QVERIFY(uploadsSince(from).empty());
  }

  // Escape on an assistant request whose upload the server holds frees the
  // keys at once; the dictation that follows is answered first, and the
  // abandoned request's late answer lands nowhere.
  void escapeOnAHeldRequestFreesTheKeysAndEachAnswerKeepsToItsSession() {
    sharedServer().answer("POST /v1/dictation",
                          {.body = R"({"intent":"inject","inject_text":"A stale answer."})", .held = true});
    Application target = startTarget();
    QVERIFY(target.waitUntilReady());
    const std::size_t from = sharedServer().requests().size();
    // Today's figures count the abandoned answer when it arrives.
    state_->dailyStats().replaceAll({DailyPoint{murmurine::core::todayDateKey(), 0, 0, 0, 0}});

    pressAssistantKey();
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Listening, 5000);
    speakAfterRoomNoise();
    pressAssistantKey();
    QTRY_COMPARE_WITH_TIMEOUT(uploadsSince(from).size(), std::size_t(1), 30000);
    QVERIFY(state_->isProcessing());
    sharedServer().answer("POST /v1/dictation",
                          {200, QStringLiteral(R"({"text":"%1"})").arg(kServerText).toStdString()});
    QVERIFY(display_.tapKey(XK_Escape));
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Idle, 5000);
    QVERIFY(!state_->isProcessing());
    QVERIFY(!state_->isAssistantMode());

    // The request still uploads; the Fn-role key dictates at once.
    holdTheFnRoleKeyAndSpeak();
    QTRY_COMPARE_WITH_TIMEOUT(target.lastText(), kServerText, 30000);
    QCOMPARE(field(uploadsSince(from).at(1), "mode"), std::string("dictation"));

    sharedServer().release_held();
    QTRY_COMPARE_WITH_TIMEOUT(state_->dailyStats().items().last().assistant_requests, qint64(1), 30000);
    QCOMPARE(target.lastText(), kServerText);
    QVERIFY(!state_->lastAssistantResponse());
    QCOMPARE(state_->transcriptionHistory().count(), 1);
    QCOMPARE(state_->dictationState(), DictationState::Idle);
  }

  void aServerFailureShowsTheToast() {
    sharedServer().answer("POST /v1/dictation", {500, R"({"error":"boom"})"});
    Application target = startTarget();
    QVERIFY(target.waitUntilReady());
    holdTheFnRoleKeyAndSpeak();
    QTRY_VERIFY_WITH_TIMEOUT(state_->engineError().has_value(), 30000);
    QVERIFY(state_->errorToast().panel());
    QCOMPARE(target.lastText(), QString());
  }

 private:
  // Ctrl+Space, the assistant's key: starts a request, or sends the one that records.
  void pressAssistantKey() {
    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
  }
  Application startTarget() {
    return Application(MURMURINE_TEST_TARGET, {QStringLiteral("paste")}, Application::targetEnvironment(false));
  }
  // A push-to-talk dictation: the Fn-role key held while the phrase is spoken.
  void holdTheFnRoleKeyAndSpeak() {
    QVERIFY(display_.pressKey(XK_Control_R));
    QTRY_COMPARE_WITH_TIMEOUT(state_->dictationState(), DictationState::Listening, 5000);
    QVERIFY(state_->recordingOverlay().panel());
    speakAfterRoomNoise();
    QVERIFY(display_.releaseKey(XK_Control_R));
  }
  // About a second of room noise, the phrase, and a pause, as a person speaks.
  void speakAfterRoomNoise() {
    QTest::qWait(1000);
    QVERIFY(murmurine::testing::play_into_virtual_microphone(speech_.path()));
    QTest::qWait(600);
  }

  X11TestDisplay display_;
  SpeechFile speech_{"Please write this sentence down for me."};
  std::unique_ptr<murmurine::core::testing::DesktopAppState> desktop_;
  AppState* state_ = nullptr;
};

QTEST_MAIN(RecordingE2eTest)
#include "recording_e2e_test.moc"
