// A dictation and an assistant request from the virtual microphone, through
// the real engine, to the reference server: it answers each with what it
// received and keeps them in the account's history and statistics.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "murmurine/voice.h"
#include "reference_server.h"
#include "support/speech_file.h"
#include "support/test_env.h"
#include "support/voice_event_recorder.h"

namespace {

using namespace std::chrono_literals;
using murmurine::reference::ReferenceServer;
using murmurine::testing::EventRecorder;
using murmurine::testing::RecordedEvent;
using nlohmann::json;

// Speaks `speech` into a capture and returns its result event.
std::optional<RecordedEvent> capture(VoiceEngine* engine, EventRecorder& events,
                                     const murmurine::testing::SpeechFile& speech, const char* clipboard,
                                     const char* selected) {
  // The recorder keeps the events of earlier captures too, so both searches below start at this
  // index. Otherwise the second capture would return the first one's result.
  const std::size_t before = events.events().size();
  auto levels_since_start = [before](const std::vector<RecordedEvent>& e) {
    return std::count_if(e.begin() + before, e.end(), [](auto& x) { return x.kind == VOICE_EVENT_AUDIO_LEVEL; });
  };
  if (!voice_engine_start_capture(engine, nullptr, 0, clipboard, selected)) return std::nullopt;
  // Fifty level events show that audio is flowing before the speech is played; words played
  // earlier could be missed.
  if (!events.wait_until([&](auto& e) { return levels_since_start(e) >= 50; }, 30s)) return std::nullopt;
  if (!murmurine::testing::play_into_virtual_microphone(speech.path())) return std::nullopt;
  // The capture stays open for another 600 ms after the playback call returns, which leaves room
  // for the end of the sentence to arrive.
  std::this_thread::sleep_for(600ms);
  voice_engine_stop_capture(engine);
  // An error counts as a result, so a failed request ends the wait at once and the caller can
  // print its text instead of running into the 30 second limit.
  auto result = [before](const std::vector<RecordedEvent>& e) {
    return std::find_if(e.begin() + before, e.end(), [](auto& x) {
      return x.kind == VOICE_EVENT_FINAL_TRANSCRIPTION || x.kind == VOICE_EVENT_ASSISTANT_RESPONSE ||
             x.kind == VOICE_EVENT_ERROR;
    });
  };
  if (!events.wait_until([&](auto& e) { return result(e) != e.end(); }, 30s)) return std::nullopt;
  // A named copy, because the iterator that result() returns must point into a vector that is
  // still alive when it is dereferenced.
  const auto all = events.events();
  return *result(all);
}

TEST(ReferenceServerEndToEnd, SpokenRequestsAreAnsweredWithWhatWasReceived) {
  if (std::getenv("MURMURINE_TEST_VIRTUAL_MIC") == nullptr) {
    GTEST_SKIP() << "no virtual microphone (run under scripts/with-test-session.sh)";
  }
  murmurine::testing::SpeechFile speech("Please write this sentence down for me.");
  ASSERT_TRUE(speech.made()) << "espeak-ng and sox make the speech";
  murmurine::testing::TempDataHome data;
  ReferenceServer server((data.path() / "reference.json").string(), 0);

  // Signed in through the page and the exchange, as the program does.
  httplib::Client browser(server.base_url());
  // The form is posted directly, with %40 standing for the @ of the address. The client does not
  // follow redirects by default, so the 303 and its Location can be read here.
  const auto sent = browser.Post(ReferenceServer::kSignInPath, "email=ada%40example.com&state=s",
                                 "application/x-www-form-urlencoded");
  ASSERT_TRUE(sent && sent->status == 303);
  const std::string location = sent->get_header_value("Location");
  const std::string code = location.substr(location.find("code=") + 5, location.find('&') - location.find("code=") - 5);

  EventRecorder events;
  VoiceEngine* engine = voice_engine_create();
  voice_engine_set_event_callback(engine, murmurine::testing::record_voice_event, &events);
  voice_set_api_base_url(engine, server.base_url().c_str());
  voice_auth_google_exchange(engine, server.base_url().c_str(), code.c_str(), "m-1");
  ASSERT_TRUE(events.wait_until([](auto& e) { return !e.empty() && e.back().kind == VOICE_EVENT_AUTH_SUCCESS; }));
  const json signed_in = json::parse(*events.events().back().text);
  // The exchange only reports the key in its event. It has to be handed to the engine before the
  // first capture, whose request is made for the signed-in account.
  voice_auth_set_device_key(engine, signed_in["device_key"].get<std::string>().c_str());

  const auto dictated = capture(engine, events, speech, "clipboard text", nullptr);
  ASSERT_TRUE(dictated);
  ASSERT_EQ(dictated->kind, VOICE_EVENT_FINAL_TRANSCRIPTION) << dictated->text.value_or("");
  EXPECT_NE(dictated->text->find("The reference server received "), std::string::npos) << *dictated->text;
  // "clipboard text" has 9 + 1 + 4 = 14 bytes, so the count shows that the clipboard reached the
  // server whole.
  EXPECT_NE(dictated->text->find("clipboard text of 14 bytes"), std::string::npos) << *dictated->text;
  EXPECT_NE(dictated->text->find("It transcribes nothing."), std::string::npos) << *dictated->text;
  // Waits until the newest event is a state change to 0. Events of this capture that came later
  // would fall behind the index from which the next one counts.
  ASSERT_TRUE(
      events.wait_until([](auto& e) { return e.back().kind == VOICE_EVENT_STATE_CHANGED && e.back().value == 0; }));

  voice_set_request_mode(engine, "assistant");
  const auto answered = capture(engine, events, speech, nullptr, "the selection");
  ASSERT_TRUE(answered);
  ASSERT_EQ(answered->kind, VOICE_EVENT_ASSISTANT_RESPONSE) << answered->text.value_or("");
  const json answer = json::parse(*answered->text);
  EXPECT_EQ(answer["intent"], "display");
  // The selection travels in place of the clipboard this time: "the selection" has 3 + 1 + 9 = 13
  // bytes.
  EXPECT_NE(answer["display"]["content"].get<std::string>().find("selected text of 13 bytes"), std::string::npos);
  ASSERT_TRUE(
      events.wait_until([](auto& e) { return e.back().kind == VOICE_EVENT_STATE_CHANGED && e.back().value == 0; }));

  const std::size_t before = events.events().size();
  voice_fetch_stats(engine, server.base_url().c_str(), "today");
  ASSERT_TRUE(events.wait_for(before + 1));
  const RecordedEvent loaded = events.events()[before];
  ASSERT_EQ(loaded.kind, VOICE_EVENT_STATS_LOADED) << loaded.text.value_or("");
  const json stats = json::parse(*loaded.text);
  // The data file is new, so exact counts can be expected, and each kind of request must be
  // counted apart from the other.
  EXPECT_EQ(stats["dictation_sessions"], 1);
  EXPECT_EQ(stats["assistant_requests"], 1);
  EXPECT_GT(stats["dictation_seconds"].get<double>(), 0);
  // The engine holds the address of the recorder as its callback data, so it goes before the
  // recorder leaves scope.
  voice_engine_destroy(engine);
}

}  // namespace
