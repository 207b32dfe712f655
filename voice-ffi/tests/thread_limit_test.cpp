// Requests when the system refuses new threads: each ends as its failure
// event and the host process lives on.
#include "support/thread_limit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "murmurine/voice.h"
#include "support/event_recorder.h"
#include "support/test_env.h"
#include "support/voice_event_recorder.h"

namespace {

using murmurine::testing::EventRecorder;
using murmurine::testing::RecordedEvent;

// One request to try, along with the event it must end in when no thread can start.
struct Call {
  const char* name;
  void (*start)(VoiceEngine*, const char* base);
  uint32_t kind;
  bool network_error;  // the text is "Network error: ..."
};

// Lambdas without captures convert to the plain function pointer in `start`; voice_auth_logout
// already has that signature. Sign-out is expected to report VOICE_EVENT_LOGGED_OUT rather than an
// error, so its text is not checked.
const Call kCalls[] = {
    {"statistics", [](VoiceEngine* e, const char* b) { voice_fetch_stats(e, b, "week"); }, VOICE_EVENT_STATS_ERROR,
     true},
    {"sign-in exchange", [](VoiceEngine* e, const char* b) { voice_auth_google_exchange(e, b, "code", "m"); },
     VOICE_EVENT_AUTH_FAILURE, true},
    {"delete vocabulary", [](VoiceEngine* e, const char* b) { voice_vocab_delete(e, b, "w-1"); },
     VOICE_EVENT_VOCAB_ERROR, true},
    {"switch action", [](VoiceEngine* e, const char* b) { voice_toggle_action(e, b, "a-1", true); },
     VOICE_EVENT_ACTIONS_ERROR, true},
    {"sign-out", voice_auth_logout, VOICE_EVENT_LOGGED_OUT, false},
};

// Stands in for gtest assertions inside the child, whose failures would not reach the parent's
// test result; the parent sees only the wait status.
bool check(bool condition, const std::string& what) {
  if (!condition) std::fprintf(stderr, "child: %s\n", what.c_str());
  return condition;
}

TEST(ThreadLimit, RequestsEndAsFailureEventsAndTheProcessLives) {
  murmurine::testing::TempDataHome data;
  const int status = murmurine::testing::run_in_child([] {
    EventRecorder events;
    VoiceEngine* engine = voice_engine_create();
    voice_engine_set_event_callback(engine, murmurine::testing::record_voice_event, &events);
    voice_set_cloud_device_key(engine, "dk_live_0123456789");
    // Comes after the engine is created and configured, so that setup does not run under the
    // limit.
    if (!check(murmurine::testing::forbid_new_threads(), "threads can still start")) return false;

    bool passed = true;
    for (const Call& call : kCalls) {
      const std::size_t before = events.events().size();
      call.start(engine, "http://127.0.0.1:1");
      // Must add no event of its own: with 2 events before, the count has to be exactly 3 after
      // both calls.
      voice_analytics_capture("request_refused", "{}");
      const auto after = events.events();
      // Read straight after the calls without waiting, so an event delivered later would count as
      // missing.
      if (!check(after.size() == before + 1, std::string(call.name) + ": one event on the calling thread")) {
        passed = false;
        // Without a new event, back() would return an earlier call's event, or be undefined on an
        // empty list.
        continue;
      }
      const RecordedEvent& event = after.back();
      // check() stands before `&& passed` so that it still runs and prints after an earlier
      // failure.
      passed =
          check(event.kind == call.kind, std::string(call.name) + ": kind " + std::to_string(event.kind)) && passed;
      if (call.network_error) {
        const std::string text = event.text.value_or("");
        // rfind with position 0 matches only at the start, so this is a prefix test; a missing
        // text becomes "" and fails.
        passed = check(text.rfind("Network error: ", 0) == 0, std::string(call.name) + ": text " + text) && passed;
      }
    }
    voice_engine_destroy(engine);
    return passed;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
