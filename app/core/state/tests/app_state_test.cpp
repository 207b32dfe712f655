// AppState over the real engine, its requests answered by the local server.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "app_state_rig.h"
#include "platform/device_identifier.h"

using murmurine::core::AppState;
using murmurine::core::DictationState;
using murmurine::core::VoiceEngineEvent;
using murmurine::core::VoiceEngineState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::sharedServer;
using murmurine::testing::ReceivedRequest;
using murmurine::testing::ScopedEnv;
using murmurine::testing::ScriptedAnswer;

namespace {

using Kind = VoiceEngineEvent::Kind;
// The answer to a link that cannot be tied to a pending sign-in: its state is absent, differs from
// the one sent, or was already used. A link with the right state but no usable code gets another
// text, as webSignInFailures shows.
const QString kLinkRefused = QStringLiteral("This sign-in link is not valid or has expired. Please try again.");

// The capture number ties an event to one recording. Tests with a single session leave it at 0;
// lateEventsOfAnEarlierCaptureLeaveTheNewerSessionAlone passes 1 and 2 to tell two recordings
// apart.
VoiceEngineEvent stateEvent(VoiceEngineState state, std::uint32_t capture = 0) {
  VoiceEngineEvent event{Kind::StateChanged};
  event.state = state;
  event.capture = capture;
  return event;
}

// What the text holds depends on the kind: raw JSON for a loaded list or a sign-in answer, the
// bare id for a deletion, and a readable message for an error.
VoiceEngineEvent textEvent(Kind kind, const QString& text) {
  VoiceEngineEvent event{kind};
  event.text = text;
  return event;
}

// Requests the server received after the first `from`.
std::vector<ReceivedRequest> requestsSince(std::size_t from) {
  // Both iterators below must come from the same vector, hence the one local copy. The clamp turns
  // a `from` beyond the end into an empty result instead of an invalid range.
  std::vector<ReceivedRequest> all = sharedServer().requests();
  return {all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end()};
}

// Waits for an analytics event of that name; its properties object.
std::optional<QJsonObject> waitForAnalytics(std::size_t from, const QString& name) {
  // Stays empty when no such event arrives within ten seconds. It carries the outcome by itself,
  // so the result of the wait is dropped.
  std::optional<QJsonObject> found;
  static_cast<void>(QTest::qWaitFor(
      [&] {
        for (const ReceivedRequest& request : requestsSince(from)) {
          if (request.route != "POST /capture/") continue;
          const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
          // The scan runs on after a match, so the last matching event in the list supplies the
          // properties. A body that is not a JSON object reads as an empty one and matches no
          // name.
          if (body.value("event").toString() == name) found = body.value("properties").toObject();
        }
        return found.has_value();
      },
      10000));
  return found;
}

// Polls for up to ten seconds while the event loop runs. The caller has to take `from` before the
// action that sends the request, or a quick request falls in front of it and is missed.
bool received(std::size_t from, const std::string& route) {
  return QTest::qWaitFor(
      [&] {
        for (const ReceivedRequest& request : requestsSince(from)) {
          if (request.route == route) return true;
        }
        return false;
      },
      10000);
}

// Counts what has arrived by now, without waiting. Call it after received() has seen the route,
// otherwise 0 may only mean that the request is still on its way.
std::size_t countOn(std::size_t from, const std::string& route) {
  std::size_t count = 0;
  for (const ReceivedRequest& request : requestsSince(from)) count += request.route == route ? 1 : 0;
  return count;
}

// The "state" that the sign-in sent with its authorization request.
QString stateSentWith(const QUrl& authorization) {
  // Full decoding gives the value itself rather than its percent-encoded form.
  return QUrlQuery(authorization).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
}

// Nothing came on the route within a moment.
bool receivedNothingOn(std::size_t from, const std::string& route) {
  // An absence cannot be awaited, so the event loop runs for the full 300 ms and the list is
  // looked at once afterwards. Each call costs that time even when it passes.
  QTest::qWait(300);
  for (const ReceivedRequest& request : requestsSince(from)) {
    if (request.route == route) return false;
  }
  return true;
}

}  // namespace

// Each test starts its own rig, but the server is shared: its recorded requests and scripted
// answers outlast a test. That is why tests note the request count first and look only at what
// came later. State is driven in two ways. Calls through engineBridge() travel to the server and
// back and need a QTRY wait, while handleEngineEvent() feeds in a made-up event whose effect can
// mostly be checked on the next line.
class AppStateTest : public QObject {
  Q_OBJECT

 private slots:
  // Calls the server once ahead of the tests, so that whatever its first call sets up is in place
  // before a rig starts an engine.
  void initTestCase() { sharedServer(); }

  void startsSignedOutWithTheEngineSettingsAdjusted() {
    // Taken before the rig starts, because app_opened is sent during the start and a later count
    // could already include it.
    const std::size_t from = sharedServer().requests().size();
    AppStateRig rig;
    AppState& state = rig.start();

    QVERIFY(!state.isAuthenticated());
    QCOMPARE(state.selectedNavItem(), murmurine::core::SidebarItem::Dashboard);
    QCOMPARE(state.spectrumData(), QList<float>(24, 0.0f));
    // The engine's first-run texts: a style the sounds do not know, and
    // shortcut texts that the start replaces, in the engine too.
    QCOMPARE(state.settings().soundEffectStyle, QStringLiteral("gentle"));
    // The setting keeps the engine's text, and only the sound manager falls back to a style it
    // knows. The two therefore differ here on purpose.
    QCOMPARE(state.soundManager().selectedStyle(), murmurine::core::SoundStyle::Mellow);
    QCOMPARE(state.settings().shortcutToggle, QStringLiteral("fn fn"));
    QCOMPARE(state.settings().shortcutPushToTalk, QStringLiteral("Hold Fn"));
    // Read back through the bridge, since the settings checked above are the state's own copy and
    // would look right even if the engine had kept its old texts.
    const QJsonObject engineConfig = QJsonDocument::fromJson(state.engineBridge()->configGet()->toUtf8()).object();
    QCOMPARE(engineConfig.value("shortcut_toggle").toString(), QStringLiteral("fn fn"));
    QCOMPARE(engineConfig.value("shortcut_push_to_talk").toString(), QStringLiteral("Hold Fn"));
    QVERIFY(state.hotkeyManager().isRunning());
    QVERIFY(waitForAnalytics(from, "app_opened"));
  }

  void restoresTheSessionWithoutHoldingUpTheStart() {
    const std::size_t from = sharedServer().requests().size();
    AppStateRig rig;
    rig.storeSession(QStringLiteral("grace@example.com"));
    // With false the call returns before the stored session has been read. The plain start() of
    // the other tests returns with the sign-in state already settled.
    AppState& state = rig.start(false);
    // The store answers later: until then the sign-in state is undecided.
    QVERIFY(state.authIsLoading());
    QVERIFY(!state.isAuthenticated());

    // The wait runs the event loop, which lets the store's answer in. From then on all parts of
    // the session are there together: claims, scheduled refresh and device key.
    QTRY_VERIFY(!state.authIsLoading());
    QVERIFY(state.isAuthenticated());
    QCOMPARE(state.claimsBundle()->email, QStringLiteral("grace@example.com"));
    QVERIFY(state.isTokenRefreshScheduled());
    // The engine has the device key: its requests go out.
    state.fetchStats(QStringLiteral("week"));
    QVERIFY(received(from, "GET /v1/stats"));
    QVERIFY(waitForAnalytics(from, "$identify"));
  }

  // An empty token means that no claims are stored at all. The rows thus cover both accounts
  // missing, only the claims missing, and claims that are present but unreadable.
  void restoringWithoutUsableCredentialsEndsSignedOut_data() {
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QString>("token");
    QTest::newRow("no credentials") << false << QString();
    QTest::newRow("device key only") << true << QString();
    QTest::newRow("token does not decode") << true << QStringLiteral("not-a-token");
  }
  void restoringWithoutUsableCredentialsEndsSignedOut() {
    QFETCH(bool, withKey);
    QFETCH(QString, token);
    AppStateRig rig;
    // The store is filled before start(), which reads it. Entries saved afterwards would not be
    // part of the restore.
    if (withKey) rig.secrets.save(AppState::kDeviceKeyAccount.toString(), QStringLiteral("key"));
    if (!token.isEmpty()) rig.secrets.save(AppState::kClaimsAccount.toString(), token);
    AppState& state = rig.start();
    // Giving up must also end the loading state, or the sign-in would remain undecided for good.
    QVERIFY(!state.authIsLoading());
    QVERIFY(!state.isAuthenticated());
    QVERIFY(!state.isTokenRefreshScheduled());
  }

  void serverListsFollowTheAnswers() {
    AppStateRig rig;
    rig.storeSession();
    AppState& state = rig.start();
    auto& server = sharedServer();
    server.answer("GET /v1/dictionary/replacements",
                  {200, R"({"entries":[{"id":"r1","match_text":"btw","replacement":"by the way"},
                                       {"id":"r2","match_text":"asap","replacement":"as soon as possible"}]})"});
    // The two routes are easily confused: /v1/dictionary/replacements feeds dictionaryEntries(),
    // while the shorter /v1/dictionary feeds vocabEntries().
    server.answer("GET /v1/dictionary", {200, R"({"entries":[{"id":"w1","word":"Murmurine"}]})"});
    server.answer("GET /v1/preferences",
                  {200, R"({"preferences":[{"id":"p1","key":"tone","value":"warm","enabled":true}]})"});
    server.answer("GET /v1/actions", {200, R"({"actions":[{"id":"a1","name":"Open mail","enabled":false}]})"});

    state.engineBridge()->dictionaryFetch();
    state.engineBridge()->vocabFetch();
    state.engineBridge()->fetchPreferences();
    state.engineBridge()->fetchActions();
    // The four answers arrive on their own and in no fixed order, so each list gets its own wait.
    QTRY_COMPARE(state.dictionaryEntries().count(), 2);
    QTRY_COMPARE(state.vocabEntries().count(), 1);
    QTRY_COMPARE(state.userPreferences().count(), 1);
    QTRY_COMPARE(state.serverActions().count(), 1);
    QCOMPARE(state.dictionaryEntries().items()[1].replacement, QStringLiteral("as soon as possible"));

    // An answer that does not decode leaves the list and sets the area's text.
    server.answer("GET /v1/dictionary/replacements", {200, R"({"entries":[{"id":"r3","replacement":"x"}]})"});
    server.answer("GET /v1/dictionary", {200, "not json"});
    server.answer("GET /v1/preferences", {200, R"({"preferences":[{"id":"p1","key":"k","value":"v","enabled":1}]})"});
    server.answer("GET /v1/actions", {200, R"({"items":[]})"});
    state.engineBridge()->dictionaryFetch();
    state.engineBridge()->vocabFetch();
    state.engineBridge()->fetchPreferences();
    state.engineBridge()->fetchActions();
    QTRY_COMPARE(state.dictionaryError(), std::optional(QStringLiteral("Failed to parse dictionary entries")));
    QTRY_COMPARE(state.vocabError(), std::optional(QStringLiteral("Failed to parse vocabulary entries")));
    QTRY_COMPARE(state.preferencesError(), std::optional(QStringLiteral("Failed to parse preferences")));
    QTRY_COMPARE(state.actionsError(), std::optional(QStringLiteral("Failed to parse actions")));
    // Checked only after all four error texts are there, so the bad answers have been handled by
    // now. The counts 2, 1, 1 and 1 are still those of the first answers.
    QCOMPARE(state.dictionaryEntries().count(), 2);
    QCOMPARE(state.vocabEntries().count(), 1);
    QCOMPARE(state.userPreferences().count(), 1);
    QCOMPARE(state.serverActions().count(), 1);

    // A failed request puts the engine's message in the area's text.
    server.answer("GET /v1/actions", {500, "{}"});
    state.engineBridge()->fetchActions();
    // The error already holds "Failed to parse actions" from the step before, so waiting for any
    // text would pass too early. The new beginning shows that the 500 was handled.
    QTRY_VERIFY(state.actionsError() && state.actionsError()->startsWith("Failed to load actions"));
  }

  // No session is stored here, as the events are handed straight to the state and no answer from
  // the server is needed.
  void historyPagesSavedPreferencesAndFeedback() {
    AppStateRig rig;
    AppState& state = rig.start();
    const auto entry = [](const char* id) {
      return QStringLiteral(R"({"id":"%1","mode":"dictation","created_at":"2026-12-01T10:00:00Z"})").arg(id);
    };
    // Builds one page as the engine delivers it. A cursor "c2" gives "next_cursor":"c2" and
    // "has_more":true; a null pointer gives null and false.
    const auto page = [&](QStringList ids, const char* cursor) {
      QStringList entries;
      for (const QString& id : ids) entries.append(entry(qPrintable(id)));
      // All three values go into one arg() call, which fills the markers in a single pass. Chained
      // calls would also replace a marker that occurs inside an inserted value.
      return QStringLiteral(R"({"entries":[%1],"next_cursor":%2,"has_more":%3})")
          .arg(entries.join(','), cursor ? QStringLiteral("\"%1\"").arg(cursor) : QStringLiteral("null"),
               cursor ? "true" : "false");
    };
    const auto ids = [&] {
      QStringList found;
      for (const auto& item : state.serverHistory().items()) found.append(item.id);
      return found;
    };

    // A page with a cursor is continued by the next; a page without one
    // starts the list again.
    state.handleEngineEvent(textEvent(Kind::HistoryLoaded, page({"h1", "h2"}, "c2")));
    QCOMPARE(ids(), (QStringList{"h1", "h2"}));
    QCOMPARE(state.serverHistoryCursor(), std::optional(QStringLiteral("c2")));
    // The cursor held from the page before decides, not the one in this page. c2 is held, so h3 is
    // appended; this page then clears the cursor, and h9 below replaces all three entries.
    state.handleEngineEvent(textEvent(Kind::HistoryLoaded, page({"h3"}, nullptr)));
    QCOMPARE(ids(), (QStringList{"h1", "h2", "h3"}));
    QCOMPARE(state.serverHistoryCursor(), std::nullopt);
    state.handleEngineEvent(textEvent(Kind::HistoryLoaded, page({"h9"}, nullptr)));
    QCOMPARE(ids(), QStringList{"h9"});
    // The entry has nothing but an id, so the whole page is refused: the error is set and h9
    // stays.
    state.handleEngineEvent(textEvent(Kind::HistoryLoaded, QStringLiteral(R"({"entries":[{"id":"x"}]})")));
    QCOMPARE(state.serverHistoryError(), std::optional(QStringLiteral("Failed to parse history")));
    QCOMPARE(ids(), QStringList{"h9"});

    // A saved preference replaces the one with its id, or joins the list.
    const auto preference = [](const char* id, const char* value) {
      return QStringLiteral(R"({"id":"%1","key":"tone","value":"%2","enabled":true})").arg(id, value);
    };
    state.handleEngineEvent(
        textEvent(Kind::PreferencesLoaded, QStringLiteral(R"({"preferences":[%1]})").arg(preference("p1", "warm"))));
    // p1 is already in the list and is changed in its place at index 0. p2 is unknown and goes to
    // the end, at index 1.
    state.handleEngineEvent(textEvent(Kind::PreferenceSaved, preference("p1", "formal")));
    state.handleEngineEvent(textEvent(Kind::PreferenceSaved, preference("p2", "short")));
    QCOMPARE(state.userPreferences().count(), 2);
    QCOMPARE(state.userPreferences().items()[0].value, QStringLiteral("formal"));
    QCOMPARE(state.userPreferences().items()[1].id, QStringLiteral("p2"));

    QVERIFY(!state.feedbackSubmitted());
    // This event is a bare signal: its kind alone sets the flag, with no text to read.
    state.handleEngineEvent(VoiceEngineEvent{Kind::FeedbackSubmitted});
    QVERIFY(state.feedbackSubmitted());
  }

  void statisticsOfAPeriodAndOfAllTime() {
    AppStateRig rig;
    rig.storeSession();
    AppState& state = rig.start();
    auto& server = sharedServer();
    // A template whose %1 takes the period. The same figures serve for "all" and "week", so the
    // period is what tells the two results apart later.
    const std::string stats = R"({"period":"%1","total_sessions":4,"dictation_sessions":3,"assistant_requests":1,
        "dictation_seconds":12,"words_dictated":40,"time_saved_seconds":48.5,"money_saved":0.2})";
    server.answer("GET /v1/stats", {200, QString::fromStdString(stats).arg("all").toStdString()});
    server.answer("GET /v1/stats/daily", {200, R"({"period":"all","days":[{"date":"2026-12-16","dictation_sessions":3,
                           "assistant_requests":1,"dictation_seconds":12.5,"words_dictated":40}]})"});

    // One call for "all" fills three places: the current figures, the lifetime figures and, from a
    // second request, the daily list.
    state.fetchStats(QStringLiteral("all"));
    // The flag is set within the call itself, before any answer can have come, so it can be
    // checked without a wait.
    QVERIFY(state.statsIsLoading());
    QTRY_VERIFY(state.lifetimeStats().has_value());
    QVERIFY(!state.statsIsLoading());
    QCOMPARE(state.currentStats(), state.lifetimeStats());
    // The answer holds the whole number 12, which has to be accepted for a field that is read as a
    // floating-point value.
    QCOMPARE(state.lifetimeStats()->dictation_seconds, 12.0);
    QTRY_COMPARE(state.dailyStats().count(), 1);
    QCOMPARE(state.dailyStatsPeriod(), QStringLiteral("all"));

    // The dashboard asks for all-time figures only while it has none.
    const std::size_t from = server.requests().size();
    state.fetchLifetimeStats();
    QVERIFY(receivedNothingOn(from, "GET /v1/stats"));

    server.answer("GET /v1/stats", {200, QString::fromStdString(stats).arg("week").toStdString()});
    state.fetchStats(QStringLiteral("week"));
    // The current figures still hold "all" while this waits, so the pointer access is valid from
    // the first try. Only "all" may touch the lifetime figures, which therefore keep their period.
    QTRY_COMPARE(state.currentStats()->period, QStringLiteral("week"));
    QCOMPARE(state.lifetimeStats()->period, QStringLiteral("all"));

    // A count with a fraction, and most fields absent. The failed answer must end the loading
    // state and leave the earlier week in place.
    server.answer("GET /v1/stats", {200, R"({"period":"week","total_sessions":3.5})"});
    state.fetchStats(QStringLiteral("week"));
    QTRY_COMPARE(state.statsError(), std::optional(QStringLiteral("Failed to parse stats")));
    QVERIFY(!state.statsIsLoading());
    QCOMPARE(state.currentStats()->period, QStringLiteral("week"));
  }

  void deletionsRemoveEveryEntryWithTheId() {
    AppStateRig rig;
    rig.storeSession();
    AppState& state = rig.start();
    // The id "a" occurs twice, around "b". Removing only the first match would leave two entries;
    // the expected result is the single word "two".
    sharedServer().answer("GET /v1/dictionary", {200, R"({"entries":[{"id":"a","word":"one"},{"id":"b","word":"two"},
                                                                      {"id":"a","word":"three"}]})"});
    state.engineBridge()->vocabFetch();
    QTRY_COMPARE(state.vocabEntries().count(), 3);
    // The entries go when the engine reports the deletion, not at the call, hence the wait.
    state.engineBridge()->vocabDelete(QStringLiteral("a"));
    QTRY_COMPARE(state.vocabEntries().count(), 1);
    QCOMPARE(state.vocabEntries().items()[0].word, QStringLiteral("two"));
    state.handleEngineEvent(textEvent(Kind::VocabEntryDeleted, QStringLiteral("missing")));
    QCOMPARE(state.vocabEntries().count(), 1);
  }

  // Both ways of ending a session run through the same checks, so neither can forget less than the
  // other.
  void signOutAndExpiryForgetTheAccountsData_data() {
    QTest::addColumn<bool>("expired");
    QTest::newRow("sign-out") << false;
    QTest::newRow("session expired") << true;
  }
  void signOutAndExpiryForgetTheAccountsData() {
    QFETCH(bool, expired);
    AppStateRig rig;
    rig.storeSession();
    AppState& state = rig.start();
    auto& server = sharedServer();
    server.answer("GET /v1/dictionary", {200, R"({"entries":[{"id":"w1","word":"Murmurine"}]})"});
    server.answer("GET /v1/stats", {200, R"({"period":"all","total_sessions":1,"dictation_sessions":1,
        "assistant_requests":0,"dictation_seconds":1,"words_dictated":2,"time_saved_seconds":1,"money_saved":0})"});
    server.answer("GET /v1/actions", {200, R"({"actions":[{"id":"a1","name":"Open mail","enabled":true}]})"});
    state.engineBridge()->vocabFetch();
    state.engineBridge()->fetchActions();
    state.fetchStats(QStringLiteral("all"));
    // Handed in directly, to have an error text that the end of the session must clear along with
    // the lists.
    state.handleEngineEvent(textEvent(Kind::PreferencesError, QStringLiteral("Failed to load preferences (500)")));
    // Everything has to be loaded first. Otherwise the empty lists checked below would prove
    // nothing, or a late answer could fill one again.
    QTRY_VERIFY(state.vocabEntries().count() == 1 && state.serverActions().count() == 1 && state.lifetimeStats());

    const std::size_t from = server.requests().size();
    QSignalSpy expiredAlert(&state, &AppState::sessionExpired);
    if (expired) {
      // A 401 on an ordinary request is enough to end the session. Only this way raises
      // sessionExpired; a sign-out the user asked for must stay without the alert.
      server.answer("GET /v1/actions", {401, "{}"});
      state.engineBridge()->fetchActions();
      QTRY_COMPARE(expiredAlert.count(), 1);
    } else {
      state.logout();
      QVERIFY(received(from, "POST /api/auth/logout"));
      QCOMPARE(expiredAlert.count(), 0);
    }
    QVERIFY(!state.isAuthenticated());
    QVERIFY(!state.claimsBundle());
    QVERIFY(!state.isTokenRefreshScheduled());
    QCOMPARE(state.vocabEntries().count(), 0);
    QCOMPARE(state.serverActions().count(), 0);
    QCOMPARE(state.dailyStats().count(), 0);
    QVERIFY(!state.currentStats() && !state.lifetimeStats());
    QVERIFY(!state.preferencesError());
    // The store answers through a callback, so the flag starts as false and is waited for. An
    // empty result means that neither the device key nor the claims are left.
    bool storeEmpty = false;
    rig.secrets.read({AppState::kDeviceKeyAccount.toString(), AppState::kClaimsAccount.toString()},
                     [&](const QHash<QString, QString>& values) { storeEmpty = values.isEmpty(); });
    QTRY_VERIFY(storeEmpty);
    // The engine no longer holds a key: requests are dropped.
    const std::size_t afterEnd = server.requests().size();
    state.engineBridge()->vocabFetch();
    // The same fetch did reach the server earlier in this test, so its absence now comes from the
    // ended session and not from the call.
    QVERIFY(receivedNothingOn(afterEnd, "GET /v1/dictionary"));
  }

  // The message decides the reported error_kind: a text about a network error gives "network", and
  // "No speech detected" gives "no_speech".
  void anErrorEndsTheVisibleSessionAndIsReported_data() {
    QTest::addColumn<bool>("assistant");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("kind");
    QTest::newRow("dictation") << false << QStringLiteral("Network error: timed out") << QStringLiteral("network");
    QTest::newRow("assistant") << true << QStringLiteral("No speech detected") << QStringLiteral("no_speech");
  }
  void anErrorEndsTheVisibleSessionAndIsReported() {
    QFETCH(bool, assistant);
    QFETCH(QString, message);
    QFETCH(QString, kind);
    AppStateRig rig;
    AppState& state = rig.start();
    const std::size_t from = sharedServer().requests().size();
    // Sets up what a running session would show, without any real recording, so that the error has
    // a visible panel and set flags to clear.
    if (assistant) {
      state.setIsAssistantMode(true);
      state.assistantOverlay().showListening();
    } else {
      state.recordingOverlay().showPill();
    }
    state.setIsProcessing(true);

    state.handleEngineEvent(textEvent(Kind::Error, message));
    QCOMPARE(state.engineError(), std::optional(message));
    QVERIFY(!state.isProcessing());
    QVERIFY(!state.isAssistantMode());
    QVERIFY(!state.recordingOverlay().panel());
    // The assistant panel may outlive the event for a moment while it closes, so a panel whose
    // dismiss monitors are off is accepted. The recording panel has to be gone at once.
    QVERIFY(!state.assistantOverlay().panel() || !state.assistantOverlay().dismissMonitorsArmed());
    QVERIFY(state.errorToast().panel());
    const std::optional<QJsonObject> properties = waitForAnalytics(from, "dictation_failed");
    QVERIFY(properties);
    // The mode is the one from before the error. The event itself resets isAssistantMode, so the
    // report has to take the mode before that reset, or the assistant row would say "dictation".
    QCOMPARE(properties->value("mode").toString(), assistant ? "assistant" : "dictation");
    QCOMPARE(properties->value("error_kind").toString(), kind);
  }

  // The mode flag chooses the receiver. Outside assistant mode a reading goes to the pill; inside
  // it goes to the assistant's model, and the pill's 24 bands stay at zero. The state's own
  // spectrum follows in either case shown by the last check.
  void liveReadingsReachTheShowingPanel() {
    AppStateRig rig;
    AppState& state = rig.start();
    VoiceEngineEvent level{Kind::AudioLevel};
    level.level = 0.5f;
    state.handleEngineEvent(level);
    QCOMPARE(state.recordingOverlay().pillModel()->audioLevel(), 0.5f);
    state.setIsAssistantMode(true);
    VoiceEngineEvent spectrum{Kind::AudioSpectrum};
    spectrum.bands = QList<float>(24, 0.25f);
    state.handleEngineEvent(spectrum);
    QCOMPARE(state.assistantOverlay().model()->spectrumData(), spectrum.bands);
    QCOMPARE(state.recordingOverlay().pillModel()->spectrumData(), QList<float>(24, 0.0f));
    QCOMPARE(state.spectrumData(), spectrum.bands);
  }

  void stateEventsMoveTheSessionFlags() {
    AppStateRig rig;
    AppState& state = rig.start();
    // The test shows the pill itself, because the state events are only expected to take it down,
    // at Idle.
    state.recordingOverlay().showPill();
    state.handleEngineEvent(stateEvent(VoiceEngineState::Listening));
    QCOMPARE(state.dictationState(), DictationState::Listening);
    QVERIFY(state.isRecording() && !state.isProcessing());
    QVERIFY(state.recordingOverlay().panel());
    state.handleEngineEvent(stateEvent(VoiceEngineState::Processing));
    QVERIFY(!state.isRecording() && state.isProcessing());
    // Processing moves the two flags but not dictationState, which stays at Listening until Idle
    // ends the session. Code that needs to know whether recording goes on must ask isRecording().
    QCOMPARE(state.dictationState(), DictationState::Listening);
    state.handleEngineEvent(stateEvent(VoiceEngineState::Idle));
    QCOMPARE(state.dictationState(), DictationState::Idle);
    QVERIFY(!state.isRecording() && !state.isProcessing());
    QVERIFY(!state.recordingOverlay().panel());
  }

  void lateEventsOfAnEarlierCaptureLeaveTheNewerSessionAlone() {
    AppStateRig rig;
    AppState& state = rig.start();
    state.handleEngineEvent(stateEvent(VoiceEngineState::Listening, 1));  // the earlier capture
    // The second Listening makes capture 2 the current one. From here on, events numbered 1 belong
    // to a recording the user no longer sees.
    state.handleEngineEvent(stateEvent(VoiceEngineState::Listening, 2));  // the newer one
    state.recordingOverlay().showPill();
    // The earlier capture uploads and ends while the newer one listens.
    state.handleEngineEvent(stateEvent(VoiceEngineState::Processing, 1));
    state.handleEngineEvent(stateEvent(VoiceEngineState::Idle, 1));
    QCOMPARE(state.dictationState(), DictationState::Listening);
    QVERIFY(state.isRecording() && !state.isProcessing());
    QVERIFY(state.recordingOverlay().panel());
    // The same Idle with the number 2 does end the session, so events are told apart by capture
    // and not simply ignored.
    state.handleEngineEvent(stateEvent(VoiceEngineState::Idle, 2));
    QCOMPARE(state.dictationState(), DictationState::Idle);
    QVERIFY(!state.recordingOverlay().panel());
  }

  void anAssistantRequestWithoutAnswerEndsAtIdle() {
    AppStateRig rig;
    AppState& state = rig.start();
    state.setIsAssistantMode(true);
    state.assistantOverlay().showListening();
    state.handleEngineEvent(stateEvent(VoiceEngineState::Listening));
    // The flag and the processing view are set by hand, as if the request had been sent. Idle then
    // comes with no answer before it and has to clear both.
    state.setIsProcessing(true);
    state.assistantOverlay().showProcessing();
    state.handleEngineEvent(stateEvent(VoiceEngineState::Idle));
    QVERIFY(!state.isProcessing());
    QVERIFY(!state.isAssistantMode());
    // The flags drop within the event, but the panel closes a little later, so only this check
    // waits.
    QTRY_VERIFY(!state.assistantOverlay().panel());
  }

  void serverFailuresAndSignInFailures() {
    AppStateRig rig;
    AppState& state = rig.start();
    // Pairs each error kind with the getter that must show it. The getters are wrapped in
    // functions because they have to be read after the event, not when the table is built.
    const struct {
      Kind kind;
      std::function<std::optional<QString>()> read;
    } areas[] = {
        {Kind::DictionaryError, [&] { return state.dictionaryError(); }},
        {Kind::HistoryError, [&] { return state.serverHistoryError(); }},
        {Kind::PreferencesError, [&] { return state.preferencesError(); }},
        {Kind::ActionsError, [&] { return state.actionsError(); }},
        {Kind::FeedbackError, [&] { return state.feedbackError(); }},
        {Kind::VocabError, [&] { return state.vocabError(); }},
        {Kind::StatsError, [&] { return state.statsError(); }},
        {Kind::AuthFailure, [&] { return state.authError(); }},
    };
    // Puts the statistics into the loading state first, so that the check after the loop shows the
    // error ending it.
    state.fetchStats(QStringLiteral("today"));
    for (const auto& area : areas) {
      // The number of the kind is part of the message, so a text that landed in another area's
      // field would not match.
      state.handleEngineEvent(textEvent(area.kind, QStringLiteral("message %1").arg(int(area.kind))));
      QCOMPARE(area.read(), std::optional(QStringLiteral("message %1").arg(int(area.kind))));
    }
    QVERIFY(!state.statsIsLoading());
    QVERIFY(!state.authIsLoading());
    QVERIFY(!state.isAuthenticated());
  }

  void signInAnswers() {
    const std::size_t from = sharedServer().requests().size();
    AppStateRig rig;
    AppState& state = rig.start();
    // This answer has no expires_in, and its token does not decode. It must not sign anyone in
    // halfway: an error is set and the state remains signed out.
    state.handleEngineEvent(textEvent(Kind::AuthSuccess, QStringLiteral(R"({"device_key":"k","claims_jwt":"x"})")));
    QCOMPARE(state.authError(), std::optional(QStringLiteral("Unexpected server response.")));
    QVERIFY(!state.isAuthenticated());
    QVERIFY(waitForAnalytics(from, "auth_failed"));

    const QString token = murmurine::core::testing::makeToken(QStringLiteral("lin@example.com"));
    // A complete answer takes effect within the event. It also clears the error of the failed
    // attempt before it and schedules the token refresh.
    state.handleEngineEvent(textEvent(
        Kind::AuthSuccess, QStringLiteral(R"({"device_key":"k2","claims_jwt":"%1","expires_in":3600})").arg(token)));
    QVERIFY(state.isAuthenticated());
    QVERIFY(!state.authError());
    QCOMPARE(state.claimsBundle()->email, QStringLiteral("lin@example.com"));
    QVERIFY(state.isTokenRefreshScheduled());
    QVERIFY(waitForAnalytics(from, "signup_or_login"));

    const QString refreshed = murmurine::core::testing::makeToken(QStringLiteral("lin@example.org"));
    // The refreshed token carries a different email from the first, which makes the change of
    // claims visible.
    state.handleEngineEvent(
        textEvent(Kind::ClaimsRefreshed, QStringLiteral(R"({"claims_jwt":"%1","expires_in":60})").arg(refreshed)));
    QCOMPARE(state.claimsBundle()->email, QStringLiteral("lin@example.org"));
    // A refreshed token that does not decode replaces nothing.
    state.handleEngineEvent(
        textEvent(Kind::ClaimsRefreshed, QStringLiteral(R"({"claims_jwt":"not.a-token","expires_in":60})")));
    QCOMPARE(state.claimsBundle()->email, QStringLiteral("lin@example.org"));
    QString stored;
    // Read after the refused refresh, so this also shows that a token that does not decode is not
    // saved over the good one.
    rig.secrets.read({AppState::kClaimsAccount.toString()}, [&](const QHash<QString, QString>& values) {
      stored = values.value(AppState::kClaimsAccount.toString());
    });
    QTRY_COMPARE(stored, refreshed);
  }

  void webSignInExchangesOnlyTheLinkThatAnswersIt() {
    // Without a client id the web sign-in reports that it is not available, so one is set for this
    // test's scope.
    const ScopedEnv clientId("MURMURINE_GOOGLE_CLIENT_ID", "client-1");
    const QString token = murmurine::core::testing::makeToken(QStringLiteral("web@example.com"));
    sharedServer().answer(
        "POST /api/auth/google",
        {200, QStringLiteral(R"({"device_key":"dk","claims_jwt":"%1","expires_in":3600})").arg(token).toStdString()});
    const std::size_t from = sharedServer().requests().size();
    AppStateRig rig;
    AppState& state = rig.start();

    // Comes before any sign-in was started. It must neither cause an exchange, which the check
    // after the loop covers, nor leave an error once the sign-in starts.
    state.completeSignIn(QUrl(QStringLiteral("murmurine://auth?code=unsolicited")));
    state.signInWithGoogle();
    QCOMPARE(rig.openedUrls.size(), 1);
    const QString sent = stateSentWith(rig.openedUrls[0]);
    QVERIFY(!state.authError());
    // A wrong state, a missing state and no query at all. None of them uses up the pending
    // sign-in, since the genuine answer below is still accepted.
    for (const char* forged :
         {"murmurine://auth?code=forged&state=other", "murmurine://auth?code=forged", "murmurine://auth"}) {
      state.completeSignIn(QUrl(QString::fromLatin1(forged)));
      QCOMPARE(state.authError(), std::optional(kLinkRefused));
    }
    QVERIFY(receivedNothingOn(from, "POST /api/auth/google"));

    // arg() replaces the lowest marker, %1, and so leaves the "%2" of "%2F" alone; decoded, the
    // first code is "a/bc". The second code must be ignored.
    const QUrl answer(QStringLiteral("murmurine://auth?code=a%2Fbc&code=second&state=%1").arg(sent));
    state.completeSignIn(answer);
    QVERIFY(received(from, "POST /api/auth/google"));
    QTRY_VERIFY(state.isAuthenticated());
    QCOMPARE(state.claimsBundle()->email, QStringLiteral("web@example.com"));
    QVERIFY(!state.authError());
    // The state is good for one exchange. Following the same link again is refused, and the count
    // of exchanges stays at 1.
    state.completeSignIn(answer);
    QCOMPARE(state.authError(), std::optional(kLinkRefused));
    QCOMPARE(countOn(from, "POST /api/auth/google"), 1u);

    // Falls back to an empty request when none is found, so the comparison of the code below fails
    // cleanly.
    const ReceivedRequest exchange = [&] {
      for (const ReceivedRequest& request : requestsSince(from)) {
        if (request.route == "POST /api/auth/google") return request;
      }
      return ReceivedRequest{};
    }();
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(exchange.body)).object();
    QCOMPARE(body.value("code").toString(), QStringLiteral("a/bc"));
    QCOMPARE(body.value("machine_id").toString(), murmurine::platform::deviceIdentifier());
  }

  // Late answers of a session that has ended: a held claims refresh, a held
  // 401 and a held list of the first account, let go after its sign-out and
  // a second account's sign-in, change nothing.
  void answersOfAnEndedSessionChangeNothing() {
    const QString first = murmurine::core::testing::makeToken(QStringLiteral("first@example.com"));
    const QString second = murmurine::core::testing::makeToken(QStringLiteral("second@example.com"));
    sharedServer().answer(
        "GET /api/auth/claims",
        {.body = QStringLiteral(R"({"claims_jwt":"%1","expires_in":60})").arg(first).toStdString(), .held = true});
    sharedServer().answer("GET /v1/stats", {.status = 401, .body = R"({"error":"revoked"})", .held = true});
    sharedServer().answer("GET /v1/dictionary/replacements",
                          {.body = R"({"entries":[{"id":"r1","match_text":"a","replacement":"b"}]})", .held = true});
    const std::size_t from = sharedServer().requests().size();
    AppStateRig rig;
    rig.storeSession(QStringLiteral("first@example.com"));
    AppState& state = rig.start();
    QVERIFY(state.isAuthenticated());
    state.engineBridge()->authRefreshClaims();
    state.engineBridge()->fetchStats(QStringLiteral("week"));
    state.engineBridge()->dictionaryFetch();
    // All three requests must have reached the server before the sign-out. Afterwards the engine
    // has no key and drops requests, so there would be no late answers to test.
    QVERIFY(received(from, "GET /api/auth/claims"));
    QVERIFY(received(from, "GET /v1/stats"));
    QVERIFY(received(from, "GET /v1/dictionary/replacements"));

    state.logout();
    QSignalSpy expired(&state, &AppState::sessionExpired);
    QStringList emails;
    // Records every set of claims that appears after the sign-out. Even a brief return of the
    // first account would leave its email in the list, which a look at the final claims would
    // miss.
    connect(&state, &AppState::claimsBundleChanged, this, [&] {
      if (state.claimsBundle()) emails.append(state.claimsBundle()->email);
    });
    state.handleEngineEvent(
        textEvent(Kind::AuthSuccess,
                  QStringLiteral(R"({"device_key":"dk-second","claims_jwt":"%1","expires_in":3600})").arg(second)));
    QVERIFY(state.isAuthenticated());
    sharedServer().release_held();

    // The second session's own answer comes after the first's were let go.
    sharedServer().answer("GET /v1/dictionary", {.body = R"({"entries":[{"id":"v1","word":"Murmurine"}]})"});
    state.engineBridge()->vocabFetch();
    QTRY_COMPARE_WITH_TIMEOUT(state.vocabEntries().count(), 1, 10000);
    QVERIFY(state.isAuthenticated());
    // The held 401 was meant for the first account's key. It must not expire the second session,
    // just as the held list must not fill its dictionary.
    QCOMPARE(expired.count(), 0);
    QCOMPARE(emails, QStringList{QStringLiteral("second@example.com")});
    QCOMPARE(state.dictionaryEntries().count(), 0);
    QString stored;
    rig.secrets.read({AppState::kClaimsAccount.toString()}, [&](const QHash<QString, QString>& values) {
      stored = values.value(AppState::kClaimsAccount.toString());
    });
    QTRY_COMPARE(stored, second);
    // The server outlives this test, so the held answers are replaced with default ones to keep
    // them away from later tests.
    for (const char* route : {"GET /api/auth/claims", "GET /v1/stats", "GET /v1/dictionary/replacements"}) {
      sharedServer().answer(route, {});
    }
  }

  void webSignInFailures() {
    AppStateRig rig;
    AppState& state = rig.start();
    {
      // Lives only in this inner block. With an empty client id no page may be opened at all.
      const ScopedEnv noClient("MURMURINE_GOOGLE_CLIENT_ID", "");
      state.signInWithGoogle();
      QCOMPARE(state.authError(), std::optional(QStringLiteral("Google sign-in is not available.")));
      QVERIFY(rig.openedUrls.isEmpty());
    }
    const ScopedEnv clientId("MURMURINE_GOOGLE_CLIENT_ID", "client-1");
    // Now the client id is there but the browser does not open, which ends in the same text as a
    // missing id.
    rig.browserOpens = false;
    state.signInWithGoogle();
    QCOMPARE(state.authError(), std::optional(QStringLiteral("Google sign-in is not available.")));
    state.completeSignIn(QUrl(QStringLiteral("murmurine://auth")));
    QCOMPARE(state.authError(), std::optional(kLinkRefused));

    rig.browserOpens = true;
    // All three carry the right state, so they count as answers and get the general failure text.
    // What they lack is a code: one reports an error, one writes "Code" with a capital, one leaves
    // it empty.
    for (const QString& answer :
         {QStringLiteral("murmurine://auth?error=access_denied&state=%1"),
          QStringLiteral("murmurine://auth?Code=x&state=%1"), QStringLiteral("murmurine://auth?code=&state=%1")}) {
      // Each round needs a sign-in of its own, because an answer uses up its state. Starting it
      // also clears the error of the round before.
      state.signInWithGoogle();
      QVERIFY(!state.authError());
      state.completeSignIn(QUrl(answer.arg(stateSentWith(rig.openedUrls.last()))));
      QCOMPARE(state.authError(), std::optional(QStringLiteral("Google sign-in failed. Please try again.")));
    }
    QVERIFY(!state.authIsLoading());
    QVERIFY(!state.isAuthenticated());
  }
};

// The full QTEST_MAIN is needed because these tests show panels, which require a GUI application
// object.
QTEST_MAIN(AppStateTest)
#include "app_state_test.moc"
