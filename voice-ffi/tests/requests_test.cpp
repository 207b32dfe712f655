// Every server request through the C interface, against a local API server.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "murmurine/voice.h"
#include "support/event_recorder.h"
#include "support/test_api_server.h"
#include "support/test_env.h"
#include "support/voice_event_recorder.h"

namespace {

using namespace std::chrono_literals;
using murmurine::testing::EventRecorder;
using murmurine::testing::ReceivedRequest;
using murmurine::testing::RecordedEvent;
using murmurine::testing::ScopedEnv;
using murmurine::testing::ScriptedAnswer;
using murmurine::testing::TestApiServer;

// The fixture sets this key before each test; keyed requests must show it as "Bearer " plus this
// text.
constexpr const char* kDeviceKey = "dk_live_0123456789";
// Put into the environment by the fixture and expected back as redirect_uri in the sign-in body,
// which shows that the value comes from the variable.
constexpr const char* kRedirect = "https://murmurine.test/auth/google";

// Where a success event gets its text: the server's answer, the identifier the caller passed, or
// nowhere, in which case the event has no text.
enum class SuccessText { Body, Id, None };

// One kind of request: how the application starts it, what must reach the
// server, and which events come back.
struct RequestKind {
  const char* name;
  void (*call)(VoiceEngine*, const char* base);
  // Method, a space and the path pattern, with {id} for a variable segment. The same string
  // scripts the server's answer and is compared with the route it matched, so the spelling must
  // agree in both uses.
  const char* route;
  const char* target;  // path and query as sent
  // Null also means that no Content-Type header may be sent.
  const char* body;    // nullptr: no body
  // Whether the request needs the device key. Without a key such a request is dropped silently,
  // with no event; an unkeyed one goes out without an Authorization header.
  bool keyed;
  uint32_t success;
  SuccessText success_text;
  uint32_t failure;
  // Null for sign-out, which reports the same textless event whether the server accepts it or not.
  const char* failed;  // the failure text before " (<status>)"
};

// Order matters: tests use entry 0 as the sign-in and entry 3 as the statistics request. Calls on
// a single entry pass "w-1", the identifier expected back when the success text is Id.
const RequestKind kKinds[] = {
    {"sign-in exchange", [](VoiceEngine* e, const char* b) { voice_auth_google_exchange(e, b, "4/code", "machine-1"); },
     "POST /api/auth/google", "/api/auth/google",
     R"({"code":"4/code","machine_id":"machine-1","redirect_uri":"https://murmurine.test/auth/google"})", false,
     VOICE_EVENT_AUTH_SUCCESS, SuccessText::Body, VOICE_EVENT_AUTH_FAILURE, "Authentication failed"},
    {"claims refresh", voice_auth_refresh_claims, "GET /api/auth/claims", "/api/auth/claims", nullptr, true,
     VOICE_EVENT_CLAIMS_REFRESHED, SuccessText::Body, VOICE_EVENT_AUTH_FAILURE, "Claims refresh failed"},
    {"sign-out", voice_auth_logout, "POST /api/auth/logout", "/api/auth/logout", nullptr, true, VOICE_EVENT_LOGGED_OUT,
     SuccessText::None, VOICE_EVENT_LOGGED_OUT, nullptr},
    {"statistics", [](VoiceEngine* e, const char* b) { voice_fetch_stats(e, b, "week"); }, "GET /v1/stats",
     "/v1/stats?period=week", nullptr, true, VOICE_EVENT_STATS_LOADED, SuccessText::Body, VOICE_EVENT_STATS_ERROR,
     "Failed to load stats"},
    {"daily statistics", [](VoiceEngine* e, const char* b) { voice_fetch_daily_stats(e, b, "today"); },
     "GET /v1/stats/daily", "/v1/stats/daily?period=today", nullptr, true, VOICE_EVENT_DAILY_STATS_LOADED,
     SuccessText::Body, VOICE_EVENT_STATS_ERROR, "Failed to load daily stats"},
    {"history page", [](VoiceEngine* e, const char* b) { voice_fetch_history(e, b, "c-9", "assistant", 20); },
     "GET /v1/history", "/v1/history?limit=20&cursor=c-9&mode=assistant", nullptr, true, VOICE_EVENT_HISTORY_LOADED,
     SuccessText::Body, VOICE_EVENT_HISTORY_ERROR, "Failed to load history"},
    {"feedback", [](VoiceEngine* e, const char* b) { voice_submit_feedback(e, b, "req-1", "wrong_intent"); },
     "POST /v1/feedback", "/v1/feedback", R"({"issue":"wrong_intent","request_id":"req-1"})", true,
     VOICE_EVENT_FEEDBACK_SUBMITTED, SuccessText::None, VOICE_EVENT_FEEDBACK_ERROR, "Failed to submit feedback"},
    {"list vocabulary", voice_vocab_fetch, "GET /v1/dictionary", "/v1/dictionary", nullptr, true,
     VOICE_EVENT_VOCAB_LOADED, SuccessText::Body, VOICE_EVENT_VOCAB_ERROR, "Failed to load vocabulary hints"},
    {"add vocabulary", [](VoiceEngine* e, const char* b) { voice_vocab_add(e, b, "Murmurine"); }, "POST /v1/dictionary",
     "/v1/dictionary", R"({"word":"Murmurine"})", true, VOICE_EVENT_VOCAB_ENTRY_ADDED, SuccessText::Body,
     VOICE_EVENT_VOCAB_ERROR, "Failed to add vocabulary hint"},
    {"delete vocabulary", [](VoiceEngine* e, const char* b) { voice_vocab_delete(e, b, "w-1"); },
     "DELETE /v1/dictionary/{id}", "/v1/dictionary/w-1", nullptr, true, VOICE_EVENT_VOCAB_ENTRY_DELETED,
     SuccessText::Id, VOICE_EVENT_VOCAB_ERROR, "Failed to delete vocabulary hint"},
    {"list rules", voice_dictionary_fetch, "GET /v1/dictionary/replacements", "/v1/dictionary/replacements", nullptr,
     true, VOICE_EVENT_DICTIONARY_LOADED, SuccessText::Body, VOICE_EVENT_DICTIONARY_ERROR, "Failed to load dictionary"},
    {"add rule", [](VoiceEngine* e, const char* b) { voice_dictionary_add(e, b, "murmur in", "Murmurine"); },
     "POST /v1/dictionary/replacements", "/v1/dictionary/replacements",
     R"({"match_text":"murmur in","replacement":"Murmurine"})", true, VOICE_EVENT_DICTIONARY_ENTRY_ADDED,
     SuccessText::Body, VOICE_EVENT_DICTIONARY_ERROR, "Failed to add entry"},
    {"delete rule", [](VoiceEngine* e, const char* b) { voice_dictionary_delete(e, b, "w-1"); },
     "DELETE /v1/dictionary/replacements/{id}", "/v1/dictionary/replacements/w-1", nullptr, true,
     VOICE_EVENT_DICTIONARY_ENTRY_DELETED, SuccessText::Id, VOICE_EVENT_DICTIONARY_ERROR, "Failed to delete entry"},
    {"list preferences", voice_fetch_preferences, "GET /v1/preferences", "/v1/preferences", nullptr, true,
     VOICE_EVENT_PREFERENCES_LOADED, SuccessText::Body, VOICE_EVENT_PREFERENCES_ERROR, "Failed to load preferences"},
    {"save preference", [](VoiceEngine* e, const char* b) { voice_save_preference(e, b, "tone", "formal"); },
     "POST /v1/preferences", "/v1/preferences", R"({"key":"tone","value":"formal"})", true,
     VOICE_EVENT_PREFERENCE_SAVED, SuccessText::Body, VOICE_EVENT_PREFERENCES_ERROR, "Failed to save preference"},
    {"delete preference", [](VoiceEngine* e, const char* b) { voice_delete_preference(e, b, "w-1"); },
     "DELETE /v1/preferences/{id}", "/v1/preferences/w-1", nullptr, true, VOICE_EVENT_PREFERENCE_DELETED,
     SuccessText::Id, VOICE_EVENT_PREFERENCES_ERROR, "Failed to delete preference"},
    {"switch preference", [](VoiceEngine* e, const char* b) { voice_toggle_preference(e, b, "w-1", false); },
     "PATCH /v1/preferences/{id}/toggle", "/v1/preferences/w-1/toggle", R"({"enabled":false})", true,
     VOICE_EVENT_PREFERENCE_TOGGLED, SuccessText::Body, VOICE_EVENT_PREFERENCES_ERROR, "Failed to toggle preference"},
    {"list actions", voice_fetch_actions, "GET /v1/actions", "/v1/actions", nullptr, true, VOICE_EVENT_ACTIONS_LOADED,
     SuccessText::Body, VOICE_EVENT_ACTIONS_ERROR, "Failed to load actions"},
    // A successful switch is followed by a list request; its event is the list's.
    {"switch action", [](VoiceEngine* e, const char* b) { voice_toggle_action(e, b, "w-1", true); },
     "PUT /v1/actions/{id}", "/v1/actions/w-1", R"({"enabled":true})", true, VOICE_EVENT_ACTIONS_LOADED,
     SuccessText::Body, VOICE_EVENT_ACTIONS_ERROR, "Failed to toggle action"},
};

// Compares the characters; comparing two const char pointers would compare addresses.
bool is(const RequestKind& kind, const char* name) { return std::string(kind.name) == name; }

// The path and query as sent.
std::string target_of(const ReceivedRequest& request) {
  // The query is stored without its question mark, so "/v1/stats" and "period=week" become
  // "/v1/stats?period=week", and an empty query adds nothing.
  return request.path + (request.query.empty() ? "" : "?" + request.query);
}

// The body every route answers with in these tests, distinct per route.
std::string body_of(const std::string& route) { return R"({"route":")" + route + R"("})"; }

// Ties an engine to a local server and a recorder. TearDown destroys the engine before any member
// goes, so the server, the recorder and the redirect variable are still there while the engine
// shuts down.
class ServerRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    // The redirect variable is already set here, since members are built before SetUp runs.
    engine_ = voice_engine_create();
    voice_engine_set_event_callback(engine_, murmurine::testing::record_voice_event, &events_);
    voice_set_cloud_device_key(engine_, kDeviceKey);
  }
  void TearDown() override { voice_engine_destroy(engine_); }

  // The list of actions is itself one of the kinds, so the request that follows an action switch
  // gets this answer too.
  void answer_every_route(ScriptedAnswer answer) {
    for (const auto& kind : kKinds) server_.answer(kind.route, answer);
  }
  // Starts one request and returns its one event.
  RecordedEvent run(const RequestKind& kind, const std::string& base) {
    // The count before the call is the index of the event the call will cause. This holds as long
    // as all events of earlier calls have arrived, so calls must not overlap.
    const std::size_t before = events_.events().size();
    kind.call(engine_, base.c_str());
    EXPECT_TRUE(events_.wait_for(before + 1)) << kind.name;
    const auto events = events_.events();
    // The wait can fail without ending this function, because ASSERT macros need a void return.
    // The made-up kind ~0u then fails the caller's comparison and avoids an index past the end.
    return events.size() > before ? events[before] : RecordedEvent{~0u, std::nullopt};
  }
  std::string base() const { return server_.base_url(); }
  // Makes one call that sends one request; returns that request and the
  // call's first event.
  std::pair<ReceivedRequest, RecordedEvent> send(const std::function<void()>& call) {
    // Both counts are taken before the call so that the first new request and the first new event
    // can be picked out. A call that sends two requests, such as a successful action switch,
    // returns the first.
    const std::size_t before = server_.requests().size();
    const std::size_t events_before = events_.events().size();
    call();
    EXPECT_TRUE(events_.wait_for(events_before + 1));
    const auto requests = server_.requests();
    const auto events = events_.events();
    return {requests.size() > before ? requests[before] : ReceivedRequest{},
            events.size() > events_before ? events[events_before] : RecordedEvent{~0u, std::nullopt}};
  }

  murmurine::testing::TempDataHome data_;
  ScopedEnv redirect_{"MURMURINE_AUTH_REDIRECT_URI", kRedirect};
  TestApiServer server_;
  EventRecorder events_;
  VoiceEngine* engine_ = nullptr;
};

TEST_F(ServerRequests, EachSendsItsMethodPathHeadersAndBodyAndReportsSuccess) {
  // Each body names its route, so the text of an event shows which route's answer it came from.
  for (const auto& kind : kKinds) server_.answer(kind.route, {.status = 200, .body = body_of(kind.route)});
  // These two replace answers set by the loop above, so they must come after it. They show that
  // 204 and 201 count as success, that a delete's text does not come from the body, and that
  // feedback ignores the body.
  server_.answer("DELETE /v1/dictionary/{id}", {.status = 204, .body = ""});
  server_.answer("POST /v1/feedback", {.status = 201, .body = R"({"ok":true})"});
  for (const auto& kind : kKinds) {
    const std::size_t before = server_.requests().size();
    const RecordedEvent event = run(kind, base());
    const auto requests = server_.requests();
    // Guards the index below: with nothing sent, requests[before] would be past the end.
    ASSERT_GT(requests.size(), before) << kind.name;
    const auto& request = requests[before];
    const std::string route(kind.route);
    EXPECT_EQ(request.route, route) << kind.name;
    // The method is what stands before the space, so "POST /v1/feedback" gives "POST".
    EXPECT_EQ(request.method, route.substr(0, route.find(' '))) << kind.name;
    EXPECT_EQ(target_of(request), kind.target) << kind.name;
    EXPECT_EQ(request.body, kind.body ? kind.body : "") << kind.name;
    // An absent header is nullopt, not an empty string. Sign-out is a POST without a body and so
    // must send no Content-Type.
    EXPECT_EQ(request.header("Content-Type"), kind.body ? std::optional<std::string>("application/json") : std::nullopt)
        << kind.name;
    // Sign-out comes early in the table, and the requests after it still carry the key, so signing
    // out does not clear it in the engine.
    EXPECT_EQ(request.header("Authorization"),
              kind.keyed ? std::optional<std::string>(std::string("Bearer ") + kDeviceKey) : std::nullopt)
        << kind.name;

    EXPECT_EQ(event.kind, kind.success) << kind.name;
    // The event of a successful action switch is raised by the follow-up list, so its text is the
    // list's body and not the answer to the PUT.
    const std::string answered_by = is(kind, "switch action") ? "GET /v1/actions" : route;
    std::optional<std::string> text;
    if (kind.success_text == SuccessText::Body) text = body_of(answered_by);
    if (kind.success_text == SuccessText::Id) text = "w-1";
    EXPECT_EQ(event.text, text) << kind.name;
    if (is(kind, "switch action")) {
      // The switch's event comes after the list was answered, so both requests are recorded by
      // now: the PUT at before and the GET right after it.
      ASSERT_EQ(server_.requests().size(), before + 2);
      EXPECT_EQ(server_.requests()[before + 1].route, "GET /v1/actions");
    }
  }
  EXPECT_EQ(events_.events().size(), std::size(kKinds)) << "exactly one event per request";
}

TEST_F(ServerRequests, FailureStatusesNameTheStatusLine) {
  // A status with no known reason phrase, 599, gets a placeholder, and a redirect status is a
  // failure like the rest.
  for (const auto& [status, line] : {std::pair{404, "404 Not Found"},
                                     {599, "599 <unknown status code>"},
                                     {500, "500 Internal Server Error"},
                                     {302, "302 Found"}}) {
    answer_every_route({.status = status, .body = "oops", .content_type = "text/plain"});
    for (const auto& kind : kKinds) {
      const RecordedEvent event = run(kind, base());
      EXPECT_EQ(event.kind, kind.failure) << kind.name << " " << status;
      std::optional<std::string> text;
      // For statistics and 404 this gives "Failed to load stats (404 Not Found)". Sign-out has no
      // failure text, so nullopt is expected.
      if (kind.failed) text = std::string(kind.failed) + " (" + line + ")";
      // The action switch alone adds the answer's body, as in "Failed to toggle action (404 Not
      // Found): oops". The dereference is fine because this kind has a failure text.
      if (is(kind, "switch action")) *text += ": oops";
      EXPECT_EQ(event.text, text) << kind.name << " " << status;
    }
  }
}

TEST_F(ServerRequests, Answer401EndsTheSessionForKeyedRequestsOnly) {
  // The body has no error message in it, so the sign-in falls back to the status line.
  answer_every_route({.status = 401, .body = "{}"});
  for (const auto& kind : kKinds) {
    const RecordedEvent event = run(kind, base());
    // The sign-in carries no key, so a 401 means bad credentials and not an ended session.
    if (is(kind, "sign-in exchange")) {
      EXPECT_EQ(event.kind, VOICE_EVENT_AUTH_FAILURE);
      EXPECT_EQ(event.text, "Authentication failed (401 Unauthorized)");
    } else if (is(kind, "sign-out")) {
      EXPECT_EQ(event.kind, VOICE_EVENT_LOGGED_OUT);
    } else {
      // Replaces the kind's own failure event. The key stays set afterwards, since the keyed
      // requests that follow in the loop still reach the server.
      EXPECT_EQ(event.kind, VOICE_EVENT_AUTH_SESSION_EXPIRED) << kind.name;
      EXPECT_EQ(event.text, std::nullopt) << kind.name;
    }
  }
  // One request per kind. A switch that was followed by its list would make one more.
  EXPECT_EQ(server_.requests().size(), std::size(kKinds)) << "a refused switch starts no list request";
}

TEST_F(ServerRequests, WithoutADeviceKeyOnlyTheSignInGoesOut) {
  voice_set_cloud_device_key(engine_, nullptr);
  for (const auto& kind : kKinds) {
    // These calls are expected to leave neither a request nor an event, so there is nothing to
    // wait for here.
    if (kind.keyed) kind.call(engine_, base().c_str());
  }
  // Keyed calls start no thread, so once the sign-in's event is in nothing else can come.
  const RecordedEvent event = run(kKinds[0], base());
  EXPECT_EQ(event.kind, VOICE_EVENT_AUTH_SUCCESS);
  EXPECT_EQ(events_.events().size(), 1u);
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].route, "POST /api/auth/google");
  EXPECT_EQ(server_.requests()[0].header("Authorization"), std::nullopt);
}

TEST_F(ServerRequests, NoAnswerIsANetworkError) {
  const std::string authority = base().substr(std::string("http://").size());
  // In turn: no address, a scheme that is not accepted, no scheme, a port where nothing is
  // expected to listen, and text that is not UTF-8.
  for (const std::string& unusable : {std::string(), "ftp://" + authority, std::string("127.0.0.1"),
                                      std::string("http://127.0.0.1:1"), std::string("\xFF")}) {
    for (const auto& kind : kKinds) {
      const RecordedEvent event = run(kind, unusable);
      // Signing out succeeds for the application even when the server cannot be reached.
      if (is(kind, "sign-out")) {
        EXPECT_EQ(event.kind, VOICE_EVENT_LOGGED_OUT);
        continue;
      }
      EXPECT_EQ(event.kind, kind.failure) << kind.name << " " << unusable;
      // rfind with position 0 tests for a prefix: it gives 0 if the text starts with it and npos
      // otherwise. A missing text becomes "" and fails too.
      EXPECT_EQ(event.text.value_or("").rfind("Network error: ", 0), 0u) << event.text.value_or("(none)");
      // Some reason must follow the prefix, though its wording is left open.
      EXPECT_GT(event.text.value_or("").size(), std::string("Network error: ").size());
    }
  }
  EXPECT_TRUE(server_.requests().empty());
}

// The paths are appended as they are, so a base ending in "/" gives "//v1/stats". Callers must
// pass the base without a final slash.
TEST_F(ServerRequests, BaseEndingInASlashDoublesIt) {
  for (const auto& kind : kKinds) {
    const std::size_t before = server_.requests().size();
    run(kind, base() + "/");
    ASSERT_GT(server_.requests().size(), before);
    // Cuts the query from the expected target: "/v1/stats?period=week" becomes "/v1/stats".
    // Without a question mark, find returns npos and substr keeps the whole text.
    EXPECT_EQ(server_.requests()[before].path,
              "/" + std::string(kind.target).substr(0, std::string(kind.target).find('?')))
        << kind.name;
  }
}

TEST_F(ServerRequests, QueryValuesAndIdentifiersAreEscaped) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* target;
  };
  // Separators, spaces and non-ASCII bytes are percent-encoded, a space as %20 and not "+". An
  // empty period is sent as it is, but an invalid one becomes "month"; an empty or null cursor or
  // mode is left out. Dots are encoded only where they are the whole segment: ".." becomes %2E%2E,
  // since a URL library would otherwise resolve it away, while "../admin" keeps its dots because
  // its slash is already encoded.
  const Case cases[] = {
      {"period with separators", [&] { voice_fetch_stats(engine_, base().c_str(), "a&b=c d/\xC3\xA9"); },
       "/v1/stats?period=a%26b%3Dc%20d%2F%C3%A9"},
      {"empty period", [&] { voice_fetch_daily_stats(engine_, base().c_str(), ""); }, "/v1/stats/daily?period="},
      {"invalid period asks for month", [&] { voice_fetch_stats(engine_, base().c_str(), "\xFF"); },
       "/v1/stats?period=month"},
      {"first page", [&] { voice_fetch_history(engine_, base().c_str(), "", "", 20); }, "/v1/history?limit=20"},
      {"NULL cursor and mode", [&] { voice_fetch_history(engine_, base().c_str(), nullptr, nullptr, 0); },
       "/v1/history?limit=0"},
      {"cursor only", [&] { voice_fetch_history(engine_, base().c_str(), "c&d=e", nullptr, 4294967295u); },
       "/v1/history?limit=4294967295&cursor=c%26d%3De"},
      {"mode only", [&] { voice_fetch_history(engine_, base().c_str(), nullptr, "dictation", 5); },
       "/v1/history?limit=5&mode=dictation"},
      {"id with slash and query", [&] { voice_vocab_delete(engine_, base().c_str(), "a/b c?#"); },
       "/v1/dictionary/a%2Fb%20c%3F%23"},
      {"id in the switch path", [&] { voice_toggle_preference(engine_, base().c_str(), "x/y z", true); },
       "/v1/preferences/x%2Fy%20z/toggle"},
      {"id of an action", [&] { voice_toggle_action(engine_, base().c_str(), "../admin", false); },
       "/v1/actions/..%2Fadmin"},
      {"dot segments stay segments", [&] { voice_vocab_delete(engine_, base().c_str(), ".."); },
       "/v1/dictionary/%2E%2E"},
      {"single dot in the switch path", [&] { voice_toggle_preference(engine_, base().c_str(), ".", true); },
       "/v1/preferences/%2E/toggle"},
  };
  for (const auto& c : cases) {
    const auto request = send(c.call).first;
    EXPECT_EQ(target_of(request), c.target) << c.name;
    // The server found a matching route, so an encoded slash did not split the identifier into
    // further segments.
    EXPECT_NE(request.route, "") << c.name << ": reached its route";
  }
  // Index 7 is the case "id with slash and query", as each case raises one event in order. A case
  // added before it shifts the number. The text is the caller's identifier, not its encoded form.
  EXPECT_EQ(events_.events()[7].text, "a/b c?#") << "the delete reports the identifier as passed";
}

TEST_F(ServerRequests, JsonBodiesKeepTextsUnchanged) {
  // Covers a quote, a backslash, a newline, a two-byte letter and a tab. The letter goes out as
  // raw UTF-8, the others as JSON escapes.
  voice_vocab_add(engine_, base().c_str(), "say \"hi\"\\\n\xC3\xA9\t");
  // Waiting between the two calls fixes the order of the requests, so that at(0) and at(1) below
  // are the right ones.
  ASSERT_TRUE(events_.wait_for(1));
  // An empty text in a body is sent like any other, unlike an empty identifier in a path. The
  // invalid one is sent as empty.
  voice_dictionary_add(engine_, base().c_str(), "", "\xFF");
  ASSERT_TRUE(events_.wait_for(2));
  EXPECT_EQ(server_.requests().at(0).body, "{\"word\":\"say \\\"hi\\\"\\\\\\n\xC3\xA9\\t\"}");
  EXPECT_EQ(server_.requests().at(1).body, R"({"match_text":"","replacement":""})");
}

TEST_F(ServerRequests, InvalidUtf8TakesEachFunctionsSubstitute) {
  // An opening byte of a two-byte sequence followed by "(", which cannot complete it.
  constexpr const char* kBad = "\xC3(";
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* target;
    const char* body;
    std::optional<std::string> event_text;  // checked when set
  };
  // The substitute depends on the place: body texts become empty strings, the period becomes
  // "month", and the cursor and mode vanish from the query.
  const Case cases[] = {
      {"sign-in texts", [&] { voice_auth_google_exchange(engine_, base().c_str(), kBad, kBad); }, "/api/auth/google",
       R"({"code":"","machine_id":"","redirect_uri":"https://murmurine.test/auth/google"})", std::nullopt},
      {"daily period asks for month", [&] { voice_fetch_daily_stats(engine_, base().c_str(), kBad); },
       "/v1/stats/daily?period=month", "", std::nullopt},
      {"cursor and mode left out", [&] { voice_fetch_history(engine_, base().c_str(), kBad, kBad, 3); },
       "/v1/history?limit=3", "", std::nullopt},
      {"feedback texts", [&] { voice_submit_feedback(engine_, base().c_str(), kBad, kBad); }, "/v1/feedback",
       R"({"issue":"","request_id":""})", std::nullopt},
      {"preference texts", [&] { voice_save_preference(engine_, base().c_str(), kBad, kBad); }, "/v1/preferences",
       R"({"key":"","value":""})", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto [request, event] = send(c.call);
    EXPECT_EQ(target_of(request), c.target) << c.name;
    EXPECT_EQ(request.body, c.body) << c.name;
    if (c.event_text) {
      EXPECT_EQ(event.text, c.event_text) << c.name;
    }
  }
}

// An empty identifier would make the path name the collection itself.
TEST_F(ServerRequests, EmptyIdentifiersAreNeverSent) {
  struct Case {
    void (*call)(VoiceEngine*, const char* base, const char* id);
    uint32_t failure;
    const char* text;
  };
  // The two switches take a further flag, so small lambdas bring them to the signature of the
  // delete functions.
  const Case cases[] = {
      {voice_vocab_delete, VOICE_EVENT_VOCAB_ERROR, "Failed to delete vocabulary hint (empty identifier)"},
      {voice_dictionary_delete, VOICE_EVENT_DICTIONARY_ERROR, "Failed to delete entry (empty identifier)"},
      {voice_delete_preference, VOICE_EVENT_PREFERENCES_ERROR, "Failed to delete preference (empty identifier)"},
      {[](VoiceEngine* e, const char* b, const char* id) { voice_toggle_preference(e, b, id, true); },
       VOICE_EVENT_PREFERENCES_ERROR, "Failed to toggle preference (empty identifier)"},
      {[](VoiceEngine* e, const char* b, const char* id) { voice_toggle_action(e, b, id, false); },
       VOICE_EVENT_ACTIONS_ERROR, "Failed to toggle action (empty identifier)"},
  };
  // Invalid UTF-8 is replaced by an empty identifier and so meets the same refusal.
  for (const char* id : {"", "\xC3("}) {
    for (const auto& c : cases) {
      const std::size_t before = events_.events().size();
      c.call(engine_, base().c_str(), id);
      // The refusal is still reported as an event, unlike a request dropped for want of a key, so
      // the application gets an answer.
      ASSERT_TRUE(events_.wait_for(before + 1)) << c.text;
      const RecordedEvent event = events_.events()[before];
      EXPECT_EQ(event.kind, c.failure) << c.text;
      EXPECT_EQ(event.text, c.text);
    }
  }
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ServerRequests, SignInAndClaimsReportTheServersMessage) {
  struct Case {
    void (*call)(VoiceEngine*, const char*);
    int status;
    const char* body;
    std::string text;
  };
  // The message is taken from error.message or from error itself when it is a string. An empty
  // message is still a message and is reported as "". A number, a missing member or a body that is
  // not JSON falls back to the status line. The claims cases use 403 and 500 because a 401 there
  // would end the session instead.
  const Case cases[] = {
      {kKinds[0].call, 401, R"({"error":{"message":"Code expired"}})", "Code expired"},
      {kKinds[0].call, 400, R"({"error":"invalid_grant"})", "invalid_grant"},
      {kKinds[0].call, 500, "<html>down</html>", "Authentication failed (500 Internal Server Error)"},
      {kKinds[0].call, 400, R"({"error":{"message":""}})", ""},
      {kKinds[0].call, 400, R"({"error":{"message":3}})", "Authentication failed (400 Bad Request)"},
      {voice_auth_refresh_claims, 403, R"({"error":{"message":"Account suspended"}})", "Account suspended"},
      {voice_auth_refresh_claims, 500, R"({"error":{"code":1}})", "Claims refresh failed (500 Internal Server Error)"},
  };
  for (const auto& c : cases) {
    // Both routes get the same answer, so the loop need not know which of the two requests the
    // case starts.
    server_.answer("POST /api/auth/google", {.status = c.status, .body = c.body});
    server_.answer("GET /api/auth/claims", {.status = c.status, .body = c.body});
    const std::size_t before = events_.events().size();
    c.call(engine_, base().c_str());
    ASSERT_TRUE(events_.wait_for(before + 1));
    const RecordedEvent event = events_.events()[before];
    EXPECT_EQ(event.kind, VOICE_EVENT_AUTH_FAILURE) << c.body;
    EXPECT_EQ(event.text, c.text) << c.body;
  }
}

// The list that follows an action switch goes with the switch's own key, and
// reaches the callback only while the session that sent the switch lasts:
// once the key changed, the late answers of the old one (the list, a 401)
// are dropped while the new session's own answers still come.
TEST_F(ServerRequests, ActionSwitchFollowUpUsesTheSwitchesKey) {
  // Held answers keep the requests open until release_held, which lets the key change while both
  // are still in flight.
  server_.answer("PUT /v1/actions/{id}", {.held = true});
  server_.answer("GET /v1/actions", {.body = R"({"actions":[]})"});
  server_.answer("GET /v1/stats", {.status = 401, .body = "", .held = true});
  voice_toggle_action(engine_, base().c_str(), "a-1", true);
  voice_fetch_stats(engine_, base().c_str(), "week");
  // Both requests must have arrived before the key changes, so that they belong to the old
  // session.
  ASSERT_TRUE(server_.wait_for_requests(2));
  voice_set_cloud_device_key(engine_, "dk_next_session");
  server_.release_held();
  // The third request is the list started by the released switch. It is sent although the key has
  // changed; what gets dropped is its event.
  ASSERT_TRUE(server_.wait_for_requests(3));
  const std::vector<ReceivedRequest> sent = server_.requests();
  EXPECT_EQ(sent[2].route, "GET /v1/actions");
  // The follow-up keeps the key the switch was sent with, not the one now set in the engine.
  EXPECT_EQ(sent[2].header("Authorization"), std::string("Bearer ") + kDeviceKey);

  server_.answer("PUT /v1/actions/{id}", {.status = 400, .body = ""});
  voice_toggle_action(engine_, base().c_str(), "a-1", false);
  // The first event the recorder sees comes from the new session, which shows that neither the old
  // list nor the old 401 got through before it.
  ASSERT_TRUE(events_.wait_for(1));
  // The body is always added after the colon, so an empty one leaves ": " at the end.
  EXPECT_EQ(events_.events()[0].text, "Failed to toggle action (400 Bad Request): ");
  EXPECT_EQ(server_.requests().back().header("Authorization"), std::string("Bearer dk_next_session"));

  // The same switch within one session delivers its list.
  server_.answer("PUT /v1/actions/{id}", {});
  voice_toggle_action(engine_, base().c_str(), "a-1", true);
  ASSERT_TRUE(events_.wait_for(2));
  EXPECT_EQ(events_.events()[1].kind, VOICE_EVENT_ACTIONS_LOADED);
  EXPECT_EQ(events_.events()[1].text, R"({"actions":[]})");
  // Two events in total, both of the new session. A late delivery from the old one would show up
  // here.
  EXPECT_EQ(events_.events().size(), 2u);
}

TEST_F(ServerRequests, AwkwardAnswerBodies) {
  // Set after SetUp created the engine, so the limit has to be read later than that to take
  // effect. At 300 ms, the 10 s delays below run into it.
  ScopedEnv time_out("MURMURINE_REQUEST_TIMEOUT_MS", "300");
  // Sent 100 times over, this block makes a body of 6,553,600 bytes for the "huge" case.
  const std::string block(64 * 1024, 'z');
  struct Case {
    const char* name;
    ScriptedAnswer answer;
    uint32_t kind;
    std::optional<std::string> text;  // nullopt: any "Network error: " text
  };
  // Once a success status has arrived, trouble with the body no longer makes the request fail: an
  // oversized, broken or late body gives the loaded event with empty text. Without a status in
  // time it is a network error. Bytes that are not UTF-8 become U+FFFD each, and a declared
  // charset is converted, so E9 becomes C3 A9. The literal before "b" is split because the hex
  // escape would otherwise swallow the letter.
  const Case cases[] = {
      {"empty", {.status = 204, .body = ""}, VOICE_EVENT_STATS_LOADED, ""},
      {"not JSON", {.body = "<html>", .content_type = "text/html"}, VOICE_EVENT_STATS_LOADED, "<html>"},
      {"invalid UTF-8",
       {.body = "a\xFF\xFE"
                "b"},
       VOICE_EVENT_STATS_LOADED,
       "a\uFFFD\uFFFDb"},
      {"latin-1",
       {.body = "caf\xE9", .content_type = "text/plain; charset=iso-8859-1"},
       VOICE_EVENT_STATS_LOADED,
       "caf\xC3\xA9"},
      {"huge", {.body = block, .body_repeat = 100}, VOICE_EVENT_STATS_LOADED, ""},
      {"dropped half-way", {.body = block, .drop_body = true}, VOICE_EVENT_STATS_LOADED, ""},
      {"body past the time-out", {.body = "{}", .body_delay = 10s}, VOICE_EVENT_STATS_LOADED, ""},
      {"head past the time-out", {.head_delay = 10s}, VOICE_EVENT_STATS_ERROR, std::nullopt},
      {"server error",
       {.status = 500, .body = "{\"detail\":\"x\"}"},
       VOICE_EVENT_STATS_ERROR,
       "Failed to load stats (500 Internal Server Error)"},
  };
  for (const auto& c : cases) {
    server_.answer("GET /v1/stats", c.answer);
    // Entry 3 is the statistics request, the one whose route was just scripted.
    const RecordedEvent event = run(kKinds[3], base());
    EXPECT_EQ(event.kind, c.kind) << c.name;
    if (c.text) {
      // Compares inside EXPECT_TRUE and prints at most 80 characters, so that a failure in the
      // "huge" case does not fill the log with megabytes.
      EXPECT_TRUE(event.text == c.text) << c.name << ": " << event.text.value_or("(none)").substr(0, 80);
    } else {
      EXPECT_EQ(event.text, "Network error: Timeout was reached") << c.name;
    }
  }
  // A body that breaks off or comes late must not raise a second event after the first.
  EXPECT_EQ(events_.events().size(), std::size(cases)) << "one event each";
}

TEST_F(ServerRequests, ManyRequestsInFlightEachReportOnce) {
  constexpr int kCount = 200;
  // Deletes of vocabulary succeed and deletes of preferences fail, so both outcomes are mixed
  // among the requests in flight.
  server_.answer("DELETE /v1/dictionary/{id}", {.status = 204, .body = ""});
  server_.answer("DELETE /v1/preferences/{id}", {.status = 500});
  for (int i = 0; i < kCount; ++i) {
    const std::string id = "id-" + std::to_string(i);
    // Even numbers go to the vocabulary and odd ones to the preferences, 100 each.
    if (i % 2 == 0) {
      // The id string is gone at the end of this pass, possibly before its request is sent, so the
      // test relies on the call copying the text before it returns.
      voice_vocab_delete(engine_, base().c_str(), id.c_str());
    } else {
      voice_delete_preference(engine_, base().c_str(), id.c_str());
    }
  }
  // Allows more time than the default wait, as all 200 answers have to come in.
  ASSERT_TRUE(events_.wait_for(kCount, 60s));
  std::map<std::string, int> deleted;
  int failures = 0;
  for (const auto& event : events_.events()) {
    // A success carries its identifier, so events can be counted per request: 100 different keys,
    // each with count 1, mean none was lost or doubled.
    if (event.kind == VOICE_EVENT_VOCAB_ENTRY_DELETED) ++deleted[event.text.value_or("")];
    // Failure texts do not name the identifier, so these can just be counted.
    if (event.kind == VOICE_EVENT_PREFERENCES_ERROR) ++failures;
  }
  EXPECT_EQ(deleted.size(), kCount / 2u);
  for (const auto& [id, count] : deleted) EXPECT_EQ(count, 1) << id;
  EXPECT_EQ(failures, kCount / 2);
  // With 100 successes and 100 failures found, a total of 200 leaves no room for an event of any
  // other kind.
  EXPECT_EQ(events_.events().size(), static_cast<std::size_t>(kCount));
}

}  // namespace
