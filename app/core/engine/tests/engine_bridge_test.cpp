// The bridge over the fake engine: what reaches the engine, and how events
// come back, for the cases the real engine cannot produce on demand.
#include "core/engine/engine_bridge.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "fake_engine.h"

using murmurine::core::EngineBridge;
using murmurine::core::VoiceEngineEvent;
using murmurine::core::VoiceEngineState;
using murmurine::testing::EngineCall;
namespace fake = murmurine::testing::fake_engine;
using Kind = VoiceEngineEvent::Kind;
using Operation = std::function<void(EngineBridge&)>;

// Data table columns are stored by metatype, so the std::function and the recorded call have to be
// declared before they can be columns.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(EngineCall)

namespace murmurine::testing {

// An absent argument prints as NULL without quotes, which tells it from an empty text, printed as
// "". A cleared language reads voice_set_session_language("engine", NULL) in a failure message.
QString describe(const EngineCall& call) {
  QStringList arguments;
  for (const auto& argument : call.arguments) {
    arguments << (argument ? QStringLiteral("\"%1\"").arg(QString::fromStdString(*argument)) : QStringLiteral("NULL"));
  }
  // Both places are filled by one arg call, so a "%2" inside the function name or an argument
  // would not be taken for a place to fill.
  return QStringLiteral("%1(%2)").arg(QString::fromStdString(call.function), arguments.join(", "));
}

// Found by QCOMPARE through argument-dependent lookup.
char* toString(const std::vector<EngineCall>& calls) {
  QStringList described;
  for (const EngineCall& call : calls) described << describe(call);
  // QCOMPARE releases the returned text with delete[], so it has to be a qstrdup copy and not a
  // pointer into the temporary.
  return qstrdup(qPrintable(described.join("; ")));
}

}  // namespace murmurine::testing

namespace {

// initTestCase puts this into the environment, and the server requests must pass it on unchanged
// right after the engine.
constexpr char kBase[] = "http://127.0.0.1:9/base";

// Builds an expected call. std::nullopt stands for a NULL argument; the fake records the handle as
// "engine", and Booleans and lengths as texts such as "true" and "6".
EngineCall call(const char* function, std::vector<std::optional<std::string>> arguments) {
  return {function, std::move(arguments)};
}

// The calls that reach the engine, leaving out the bridge's creation.
std::vector<EngineCall> callsAfterCreation() {
  // The two calls removed come from the constructor. A destroy call stays in the list, so tests
  // that compare it do so while their bridge is alive.
  std::vector<EngineCall> calls = fake::calls();
  std::erase_if(calls, [](const EngineCall& call) {
    return call.function == "voice_engine_create" || call.function == "voice_engine_set_event_callback";
  });
  return calls;
}

// The other fields are zero. Tests use the level as a tag to tell one raised event from another.
VoiceEvent levelRecord(float level) {
  VoiceEvent record{};
  record.kind = VOICE_EVENT_AUDIO_LEVEL;
  record.value = level;
  return record;
}

// Every event the bridge delivers, with the thread it arrived on.
struct Received {
  std::vector<VoiceEngineEvent> events;
  bool allOnMainThread = true;

  // QCOMPARE wants both sides of one type, and the expected counts are ints.
  int count() const { return static_cast<int>(events.size()); }

  // The function keeps a pointer to this object, which therefore must not move or go away while
  // events can still be delivered to it.
  EngineBridge::EventHandler handler() {
    return [this](const VoiceEngineEvent& event) {
      events.push_back(event);
      // One delivery on another thread turns the flag false for good.
      allOnMainThread = allOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    };
  }
};

}  // namespace

// The tests play the engine's part through the fake: its recorded calls show what the bridge sent,
// and its raise function feeds records to the registered callback. The fake's state outlives a
// single bridge and is shared by the tests.
class EngineBridgeTest : public QObject {
  Q_OBJECT

 private slots:
  // The bridge reads the base address in its constructor, so the variable has to be there before
  // the first test builds one.
  void initTestCase() { qputenv("MURMURINE_API_BASE_URL", kBase); }

  void init() {
    // Tests that change these two switches do not put them back, so without the reset the next
    // test would start with a missing engine or refused captures.
    fake::setCreateReturnsNull(false);
    fake::setStartCaptureResult(true);
    fake::clearCalls();
  }

  void ownsTheEngineFromCreationToDestruction() {
    {
      // The inner block ends the bridge's life, so the destructor's calls can be compared after
      // it.
      EngineBridge bridge;
      QVERIFY(bridge.hasEngine());
      QCOMPARE(bridge.apiBaseUrl(), QString::fromUtf8(kBase));
      // The order counts: the callback can be registered only on a handle that exists.
      QCOMPARE(fake::calls(),
               (std::vector{call("voice_engine_create", {}), call("voice_engine_set_event_callback", {"engine"})}));
      QVERIFY(fake::registration() && fake::registration()->context != nullptr);
      // Leaves the record empty, so what is compared after the block comes from the destructor.
      fake::clearCalls();
    }
    QCOMPARE(fake::calls(), std::vector{call("voice_engine_destroy", {"engine"})});
  }

  void operationsCallTheirEngineFunction_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<EngineCall>("expected");
    // The parameter type turns each lambda into the std::function the column was declared with; a
    // lambda streamed directly would have a type of its own.
    const auto row = [](const char* name, Operation operation, EngineCall expected) {
      QTest::newRow(name) << operation << expected;
    };
    row(
        "sound style", [](EngineBridge& b) { b.configSetSoundEffectStyle("chime"); },
        call("voice_config_set_sound_effect_style", {"engine", "chime"}));
    row(
        "input device", [](EngineBridge& b) { b.configSetInputDevice("alsa:usb"); },
        call("voice_config_set_input_device", {"engine", "alsa:usb"}));
    // The sign is three bytes in UTF-8 and the text has one backslash; both must arrive unchanged.
    row(
        "shortcut", [](EngineBridge& b) { b.configSetShortcut("toggle", "⌃\\"); },
        call("voice_config_set_shortcut", {"engine", "toggle", "⌃\\"}));
    row(
        "launch at login", [](EngineBridge& b) { b.configSetLaunchAtLogin(true); },
        call("voice_config_set_launch_at_login", {"engine", "true"}));
    row(
        "config", [](EngineBridge& b) { b.configGet(); }, call("voice_config_get", {"engine"}));
    // The address differs from kBase on purpose of the check: the setter has to pass its argument,
    // not the bridge's own base address.
    row(
        "api base url", [](EngineBridge& b) { b.setApiBaseURL("https://upload.test"); },
        call("voice_set_api_base_url", {"engine", "https://upload.test"}));
    row(
        "cloud device key", [](EngineBridge& b) { b.setCloudDeviceKey(QStringLiteral("dk_1")); },
        call("voice_set_cloud_device_key", {"engine", "dk_1"}));
    // Clearing the key must arrive as NULL; an empty text would be a different call.
    row(
        "no cloud device key", [](EngineBridge& b) { b.setCloudDeviceKey(std::nullopt); },
        call("voice_set_cloud_device_key", {"engine", std::nullopt}));
    row(
        "auth device key", [](EngineBridge& b) { b.authSetDeviceKey(QStringLiteral("dk_2")); },
        call("voice_auth_set_device_key", {"engine", "dk_2"}));
    row(
        "no auth device key", [](EngineBridge& b) { b.authSetDeviceKey(std::nullopt); },
        call("voice_auth_set_device_key", {"engine", std::nullopt}));
    row(
        "claims", [](EngineBridge& b) { b.authSetClaimsJWT("a.b.c"); },
        call("voice_auth_set_claims_jwt", {"engine", "a.b.c"}));
    row(
        "request mode", [](EngineBridge& b) { b.setRequestMode("assistant"); },
        call("voice_set_request_mode", {"engine", "assistant"}));
    row(
        "session language", [](EngineBridge& b) { b.setSessionLanguage(QStringLiteral("de")); },
        call("voice_set_session_language", {"engine", "de"}));
    row(
        "no session language", [](EngineBridge& b) { b.setSessionLanguage(std::nullopt); },
        call("voice_set_session_language", {"engine", std::nullopt}));
    // For server requests the base address stands between the handle and the operation's own
    // arguments.
    row(
        "sign-in exchange", [](EngineBridge& b) { b.authGoogleExchange("4/code", "machine-1"); },
        call("voice_auth_google_exchange", {"engine", kBase, "4/code", "machine-1"}));
    row(
        "claims refresh", [](EngineBridge& b) { b.authRefreshClaims(); },
        call("voice_auth_refresh_claims", {"engine", kBase}));
    row(
        "sign-out", [](EngineBridge& b) { b.authLogout(); }, call("voice_auth_logout", {"engine", kBase}));
    row(
        "stats", [](EngineBridge& b) { b.fetchStats("week"); }, call("voice_fetch_stats", {"engine", kBase, "week"}));
    row(
        "daily stats", [](EngineBridge& b) { b.fetchDailyStats("month"); },
        call("voice_fetch_daily_stats", {"engine", kBase, "month"}));
    row(
        "feedback", [](EngineBridge& b) { b.submitFeedback("req-1", "wrong_intent"); },
        call("voice_submit_feedback", {"engine", kBase, "req-1", "wrong_intent"}));
    row(
        "preferences", [](EngineBridge& b) { b.fetchPreferences(); },
        call("voice_fetch_preferences", {"engine", kBase}));
    row(
        "delete preference", [](EngineBridge& b) { b.deletePreference("p-1"); },
        call("voice_delete_preference", {"engine", kBase, "p-1"}));
    // Preferences and actions are switched both ways, because a flag fixed inside the bridge's
    // lambda would pass with one value alone.
    row(
        "enable preference", [](EngineBridge& b) { b.togglePreference("p-1", true); },
        call("voice_toggle_preference", {"engine", kBase, "p-1", "true"}));
    row(
        "disable preference", [](EngineBridge& b) { b.togglePreference("p-2", false); },
        call("voice_toggle_preference", {"engine", kBase, "p-2", "false"}));
    row(
        "actions", [](EngineBridge& b) { b.fetchActions(); }, call("voice_fetch_actions", {"engine", kBase}));
    row(
        "enable action", [](EngineBridge& b) { b.toggleAction("a-1", true); },
        call("voice_toggle_action", {"engine", kBase, "a-1", "true"}));
    row(
        "disable action", [](EngineBridge& b) { b.toggleAction("a-2", false); },
        call("voice_toggle_action", {"engine", kBase, "a-2", "false"}));
    row(
        "rules", [](EngineBridge& b) { b.dictionaryFetch(); }, call("voice_dictionary_fetch", {"engine", kBase}));
    // Two different texts, so a swap of match and replacement would show.
    row(
        "add rule", [](EngineBridge& b) { b.dictionaryAdd("murmur in", "Murmurine"); },
        call("voice_dictionary_add", {"engine", kBase, "murmur in", "Murmurine"}));
    row(
        "delete rule", [](EngineBridge& b) { b.dictionaryDelete("r-1"); },
        call("voice_dictionary_delete", {"engine", kBase, "r-1"}));
    row(
        "words", [](EngineBridge& b) { b.vocabFetch(); }, call("voice_vocab_fetch", {"engine", kBase}));
    row(
        "add word", [](EngineBridge& b) { b.vocabAdd("Murmurine"); },
        call("voice_vocab_add", {"engine", kBase, "Murmurine"}));
    row(
        "delete word", [](EngineBridge& b) { b.vocabDelete("w-1"); },
        call("voice_vocab_delete", {"engine", kBase, "w-1"}));
    // Analytics calls carry no "engine" argument, since they go out without the handle.
    row(
        "analytics event", [](EngineBridge& b) { b.analyticsCapture("app_quit", R"({"a":1})"); },
        call("voice_analytics_capture", {"app_quit", R"({"a":1})"}));
    row(
        "analytics identity", [](EngineBridge& b) { b.analyticsIdentify("ada@example.org"); },
        call("voice_analytics_identify", {"ada@example.org"}));
    // The length is 6: the bytes FF and D8 plus the four letters of "jpeg". The absent selected
    // text arrives as NULL.
    row(
        "start capture", [](EngineBridge& b) { b.startCapture("\xFF\xD8jpeg", QStringLiteral("clip"), std::nullopt); },
        call("voice_engine_start_capture", {"engine", "\xFF\xD8jpeg", "6", "clip", std::nullopt}));
    // An empty screenshot arrives as NULL with length "0". Here the clipboard is the absent text,
    // so this row and the one before catch the two texts being swapped.
    row(
        "start capture without screenshot",
        [](EngineBridge& b) { b.startCapture({}, std::nullopt, QStringLiteral("selected")); },
        call("voice_engine_start_capture", {"engine", std::nullopt, "0", std::nullopt, "selected"}));
    row(
        "stop capture", [](EngineBridge& b) { b.stopCapture(); }, call("voice_engine_stop_capture", {"engine"}));
    row(
        "cancel capture", [](EngineBridge& b) { b.cancelCapture(); }, call("voice_engine_cancel_capture", {"engine"}));
  }
  void operationsCallTheirEngineFunction() {
    QFETCH(Operation, operation);
    QFETCH(EngineCall, expected);
    EngineBridge bridge;
    operation(bridge);
    std::vector<EngineCall> calls = callsAfterCreation();
    // The "config" row also releases the text it got, which would be a second call;
    // configGetCopiesAndReleasesTheText checks that one.
    std::erase_if(calls, [](const EngineCall& call) {
      return call.function == "voice_string_free" || call.function == "voice_engine_destroy";
    });
    QCOMPARE(calls, std::vector{expected});
  }

  void textsReachTheEngineAsUtf8_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("accents") << QStringLiteral("café crème") << QByteArray("caf\xC3\xA9 cr\xC3\xA8me");
    // A QString holds this character as two surrogates. They must become one sequence of four
    // bytes, F0 9F 98 80, not two separately encoded halves.
    QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F600") << QByteArray("\xF0\x9F\x98\x80");
    // A null QString arrives as an empty text; an absent optional is what becomes NULL.
    QTest::newRow("empty") << QString() << QByteArray();
    // The QString has five characters, the third a NUL, and a reader of the C string stops after
    // "ab".
    QTest::newRow("cut at the first NUL") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") << QByteArray("ab");
  }
  void textsReachTheEngineAsUtf8() {
    QFETCH(QString, text);
    QFETCH(QByteArray, utf8);
    EngineBridge bridge;
    // The same text goes through the helper's text arguments here and through the leading argument
    // of analyticsCapture below, which the bridge converts itself.
    bridge.dictionaryAdd(text, text);
    bridge.analyticsCapture(text, "{}");
    const std::string expected = utf8.toStdString();
    QCOMPARE(callsAfterCreation(), (std::vector{call("voice_dictionary_add", {"engine", kBase, expected, expected}),
                                                call("voice_analytics_capture", {expected, "{}"})}));
  }

  void configGetCopiesAndReleasesTheText() {
    fake::setConfigText(R"({"shortcut_assistant":"⌥Space"})");
    EngineBridge bridge;
    QCOMPARE(bridge.configGet(), std::optional(QStringLiteral(R"({"shortcut_assistant":"⌥Space"})")));
    // The record shows one release, after the read, of the very text the fake handed out, while
    // the returned QString above is a copy that stays valid.
    QCOMPARE(callsAfterCreation(), (std::vector{call("voice_config_get", {"engine"}),
                                                call("voice_string_free", {R"({"shortcut_assistant":"⌥Space"})"})}));
  }

  void startCaptureReportsTheEnginesAnswer() {
    EngineBridge bridge;
    Received received;
    bridge.setEventHandler(received.handler());
    const std::optional<std::uint32_t> first = bridge.startCapture({}, std::nullopt, std::nullopt);
    // The number comes from the listening event the fake raises during the start, so it has to
    // equal the fake's own newest one.
    QCOMPARE(first, std::optional(fake::newestCapture()));
    // The listening state was raised inside the call; it arrives in a later turn.
    QVERIFY(received.events.empty());
    // QTRY_COMPARE runs the event loop while it waits, which is what lets the posted event arrive.
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.events[0].kind, Kind::StateChanged);
    QCOMPARE(received.events[0].state, VoiceEngineState::Listening);
    QCOMPARE(received.events[0].capture, *first);
    // Each start names its own capture.
    QCOMPARE(bridge.startCapture({}, std::nullopt, std::nullopt), std::optional(*first + 1));

    fake::setStartCaptureResult(false);
    // The sink still holds the identity of the last accepted start; a refused one must not return
    // it.
    QVERIFY(!bridge.startCapture({}, std::nullopt, std::nullopt));
  }

  void withoutAnEngineOnlyAnalyticsCallThrough() {
    // Set before the bridge is built, because the constructor is what creates the engine.
    fake::setCreateReturnsNull(true);
    {
      EngineBridge bridge;
      QVERIFY(!bridge.hasEngine());
      // No callback is registered after a failed creation.
      QCOMPARE(fake::calls(), std::vector{call("voice_engine_create", {})});
      fake::clearCalls();

      bridge.configSetSoundEffectStyle("chime");
      bridge.configSetInputDevice("device");
      bridge.configSetShortcut("toggle", "x");
      bridge.configSetLaunchAtLogin(true);
      QCOMPARE(bridge.configGet(), std::nullopt);
      bridge.setApiBaseURL("url");
      bridge.setCloudDeviceKey(QStringLiteral("key"));
      bridge.authSetDeviceKey(QStringLiteral("key"));
      bridge.authSetClaimsJWT("jwt");
      bridge.setRequestMode("assistant");
      bridge.setSessionLanguage(QStringLiteral("de"));
      bridge.authGoogleExchange("code", "machine");
      bridge.authRefreshClaims();
      bridge.authLogout();
      bridge.fetchStats("week");
      bridge.fetchDailyStats("week");
      bridge.submitFeedback("r", "i");
      bridge.fetchPreferences();
      bridge.deletePreference("p");
      bridge.togglePreference("p", true);
      bridge.fetchActions();
      bridge.toggleAction("a", true);
      bridge.dictionaryFetch();
      bridge.dictionaryAdd("m", "r");
      bridge.dictionaryDelete("r");
      bridge.vocabFetch();
      bridge.vocabAdd("w");
      bridge.vocabDelete("w");
      QVERIFY(!bridge.startCapture("jpeg", QStringLiteral("clip"), std::nullopt));
      bridge.stopCapture();
      bridge.cancelCapture();
      // One comparison covers the whole list above: the record was cleared after creation, so a
      // single call getting through would appear in it.
      QCOMPARE(fake::calls(), std::vector<EngineCall>{});

      bridge.analyticsCapture("app_quit", "{}");
      bridge.analyticsIdentify("ada@example.org");
    }
    // Compared after the block, so the destructor is covered too: it must not call
    // voice_engine_destroy on a null handle.
    QCOMPARE(fake::calls(), (std::vector{call("voice_analytics_capture", {"app_quit", "{}"}),
                                         call("voice_analytics_identify", {"ada@example.org"})}));
  }

  void deliversEachEventInALaterTurnOnTheMainThread() {
    EngineBridge bridge;
    Received received;
    bridge.setEventHandler(received.handler());
    bool raised = false;
    // The second record is raised only if the first was, so `raised` stands for both.
    std::thread engineThread([&] { raised = fake::raise(levelRecord(0.25f)) && fake::raise(levelRecord(0.5f)); });
    engineThread.join();
    QVERIFY(raised);
    // Both events are posted once the thread has ended, yet the main thread has not run its event
    // loop since, so none may have been delivered.
    QVERIFY(received.events.empty());
    QTRY_COMPARE(received.count(), 2);
    QVERIFY(received.allOnMainThread);
    QCOMPARE(received.events[0].level, 0.25f);
    QCOMPARE(received.events[1].level, 0.5f);
  }

  void keepsTheEnginesOrderAcrossThreads() {
    EngineBridge bridge;
    Received received;
    bridge.setEventHandler(received.handler());
    // Two engine threads take turns, so the engine's order is the sequence.
    constexpr int kEvents = 400;
    std::atomic<int> next{0};
    // A thread acts when the sequence has its parity. At 4 the even thread raises level 4 and
    // stores 5, which lets the odd one go on.
    const auto raiser = [&](int parity) {
      for (;;) {
        const int sequence = next.load();
        // The odd thread raises 399 and stores 400, at which both threads leave.
        if (sequence >= kEvents) return;
        if (sequence % 2 != parity) {
          std::this_thread::yield();
          continue;
        }
        // Whole numbers this small are exact in a float, so the level can carry the sequence
        // number.
        fake::raise(levelRecord(static_cast<float>(sequence)));
        // Stored after the raise has returned; earlier, the other thread could post its event
        // first and the order would be lost.
        next.store(sequence + 1);
      }
    };
    std::thread even(raiser, 0);
    std::thread odd(raiser, 1);
    even.join();
    odd.join();
    QTRY_COMPARE(received.count(), kEvents);
    for (int sequence = 0; sequence < kEvents; ++sequence) {
      // The position in the list must equal the number raised, which shows a lost, doubled or
      // swapped event.
      QCOMPARE(received.events[sequence].level, static_cast<float>(sequence));
    }
  }

  // Answers of the server raised before a new device key but still queued
  // belong to the ended session: dropped. The capture's events and the
  // sign-in exchange's success are nobody's session and still come.
  void dropsQueuedAnswersOfAnEndedSession() {
    EngineBridge bridge;
    Received received;
    bridge.setEventHandler(received.handler());
    // Three answers to session requests come first, then the sign-in success and an audio level,
    // the two that answersASession exempts.
    const auto raiseAll = [] {
      fake::raise(VOICE_EVENT_AUTH_SESSION_EXPIRED);
      fake::raise(VOICE_EVENT_CLAIMS_REFRESHED, std::string(R"({"claims_jwt":"old"})"));
      fake::raise(VOICE_EVENT_DICTIONARY_LOADED, std::string(R"({"entries":[]})"));
      fake::raise(VOICE_EVENT_AUTH_SUCCESS, std::string("{}"));
      fake::raise(levelRecord(0.5f));
    };
    raiseAll();
    // The event loop has not run since the raise, so the five events wait with epoch 0 while the
    // bridge moves on to 1.
    bridge.setCloudDeviceKey(QStringLiteral("dk-next"));
    // Of the five queued events the three answers are dropped, which leaves 2, still in the order
    // they were raised.
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(received.events[0].kind, VoiceEngineEvent::Kind::AuthSuccess);
    QCOMPARE(received.events[1].kind, VoiceEngineEvent::Kind::AudioLevel);

    // Raised in the new session: all of them.
    raiseAll();
    // The 2 from before plus the full second batch of 5, stamped with the epoch that is now
    // current.
    QTRY_COMPARE(received.count(), 7);
    // Index 2 is the first event of the second batch, of a kind that was dropped in the first.
    QCOMPARE(received.events[2].kind, VoiceEngineEvent::Kind::AuthSessionExpired);
  }

  void dropsWhatNobodyCanReceive() {
    auto bridge = std::make_unique<EngineBridge>();
    Received received;
    // Copied so that the callback can be called directly below, with a context that the
    // registration does not hold.
    const fake::Registration registration = *fake::registration();

    // No handler yet: dropped, and not replayed once one is set.
    fake::raise(levelRecord(0.1f));
    // This turn delivers the event to a bridge without a handler and so uses it up.
    QCoreApplication::processEvents();
    bridge->setEventHandler(received.handler());
    // A replay of the earlier event would show up in this turn.
    QCoreApplication::processEvents();

    // A null context, and kinds the application does not handle.
    const VoiceEvent level = levelRecord(0.2f);
    registration.callback(&level, nullptr);
    for (const std::uint32_t kind : {7u, 13u, 18u, 19u, 38u, 41u, 42u}) {
      VoiceEvent unhandled{};
      unhandled.kind = kind;
      // The text is filled in, so its absence cannot be what gets the record dropped.
      unhandled.text = "text";
      fake::raise(unhandled);
    }

    // Events keep their order, so if this one arrives first and alone, nothing raised before it
    // was delivered.
    fake::raise(levelRecord(0.3f));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.events[0].level, 0.3f);

    // Posted but not yet delivered when the bridge goes, and raised after it went.
    fake::raise(levelRecord(0.4f));
    // Qt discards the events still posted to an object when the object is destroyed, and 0.4 goes
    // with them.
    bridge.reset();
    bool raised = false;
    // The callback now runs with a sink whose bridge pointer is null; the sink itself is still
    // there to be locked and read.
    std::thread lateThread([&] { raised = fake::raise(levelRecord(0.5f)); });
    lateThread.join();
    QVERIFY(raised);
    QCoreApplication::processEvents();
    // Still the single 0.3: neither 0.4, which was queued, nor 0.5, which came late, reached the
    // handler.
    QCOMPARE(received.count(), 1);
  }
};

// Runs with a QCoreApplication, which gives the event loop that the deliveries need, and without a
// display.
QTEST_GUILESS_MAIN(EngineBridgeTest)
#include "engine_bridge_test.moc"
