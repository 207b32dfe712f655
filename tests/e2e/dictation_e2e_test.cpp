// One dictation on the real road: espeak-ng speech plays into the test
// session's virtual microphone, the engine records it through PortAudio, finds
// and trims the speech, encodes it and uploads it to a local API server, which
// decodes what it received.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "murmurine/voice.h"
#include "support/decoded_m4a.h"
#include "support/speech_file.h"
#include "support/test_api_server.h"
#include "support/test_env.h"
#include "support/voice_event_recorder.h"

namespace {

using namespace std::chrono_literals;
using murmurine::testing::ScriptedAnswer;
using murmurine::testing::SpeechFile;
using murmurine::testing::TestApiServer;

using murmurine::testing::EventRecorder;
using Event = murmurine::testing::RecordedEvent;

// Records every event, checking on the way that spectra carry their 24 bands.
void deliver(const VoiceEvent* event, void* recorder) {
  if (event->kind == VOICE_EVENT_AUDIO_SPECTRUM) {
    EXPECT_EQ(event->band_count, 24u);
  }
  murmurine::testing::record_voice_event(event, recorder);
}

std::size_t count(const std::vector<Event>& events, uint32_t kind) {
  return std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; });
}

bool is_idle(const Event& e) { return e.kind == VOICE_EVENT_STATE_CHANGED && e.value == 0.0f; }

// Seconds of audio in a 16 kHz mono 16-bit WAV file with a plain 44-byte header.
double wav_seconds(const std::filesystem::path& wav) {
  return static_cast<double>(std::filesystem::file_size(wav) - 44) / 2.0 / 16000.0;
}

TEST(DictationEndToEnd, SpokenPhraseBecomesTheServersText) {
  if (std::getenv("MURMURINE_TEST_VIRTUAL_MIC") == nullptr) {
    GTEST_SKIP() << "no virtual microphone (run under scripts/with-test-session.sh)";
  }
  SpeechFile speech("Please write this sentence down for me, and add a full stop at the end.");
  ASSERT_TRUE(speech.made()) << "espeak-ng and sox make the speech";
  const double spoken = wav_seconds(speech.path());

  murmurine::testing::TempDataHome data;
  TestApiServer server;
  server.answer("POST /v1/dictation", ScriptedAnswer{200, R"({"text":"Please write this sentence down for me."})"});
  EventRecorder events;
  VoiceEngine* engine = voice_engine_create();
  voice_engine_set_event_callback(engine, deliver, &events);
  voice_set_api_base_url(engine, server.base_url().c_str());
  voice_auth_set_device_key(engine, "dk_e2e");
  // NULL clears the session language, so no language is sent; only exactly
  // "assistant" selects the assistant.
  voice_set_session_language(engine, "fr");
  voice_set_session_language(engine, nullptr);
  voice_set_request_mode(engine, "assistant");
  voice_set_request_mode(engine, "Assistant");

  const uint8_t screenshot[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0xFF, 0xD9};
  ASSERT_TRUE(voice_engine_start_capture(engine, screenshot, sizeof screenshot, "clipboard text", nullptr));
  // About a second and a half of room noise first (levels come every 10 ms or
  // so), and over a second of it after the speech: each is longer than the
  // slack below, so keeping either would show.
  ASSERT_TRUE(events.wait_until([](auto& e) { return count(e, VOICE_EVENT_AUDIO_LEVEL) >= 150; }, 30s));
  ASSERT_TRUE(murmurine::testing::play_into_virtual_microphone(speech.path()));
  std::this_thread::sleep_for(1200ms);
  voice_engine_stop_capture(engine);
  ASSERT_TRUE(events.wait_until([](auto& e) { return !e.empty() && is_idle(e.back()); }, 30s));
  voice_engine_destroy(engine);

  // Listening, the meters, Processing, the text, Idle.
  std::vector<Event> states_and_results;
  for (const Event& e : events.events()) {
    if (e.kind != VOICE_EVENT_AUDIO_LEVEL && e.kind != VOICE_EVENT_AUDIO_SPECTRUM) states_and_results.push_back(e);
  }
  ASSERT_EQ(states_and_results.size(), 4u);
  EXPECT_EQ(states_and_results[0].kind, VOICE_EVENT_STATE_CHANGED);
  EXPECT_EQ(states_and_results[0].value, 1.0f);
  EXPECT_EQ(states_and_results[1].kind, VOICE_EVENT_STATE_CHANGED);
  EXPECT_EQ(states_and_results[1].value, 2.0f);
  EXPECT_EQ(states_and_results[2].kind, VOICE_EVENT_FINAL_TRANSCRIPTION);
  EXPECT_EQ(states_and_results[2].text, "Please write this sentence down for me.");
  EXPECT_TRUE(is_idle(states_and_results[3]));
  EXPECT_GE(count(events.events(), VOICE_EVENT_AUDIO_SPECTRUM), 100u);
  // The engine's first capture: every one of its events names it.
  for (const Event& e : events.events()) EXPECT_EQ(e.capture, 1u) << "kind " << e.kind;

  // What the server received: the fields in order, and the audio it can decode.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& fields = requests[0].fields;
  ASSERT_EQ(fields.size(), 5u);
  const char* names[] = {"mode", "audio_duration_secs", "audio", "screenshot", "clipboard"};
  for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].name, names[i]);
  EXPECT_EQ(fields[0].content, "dictation");
  EXPECT_EQ(fields[3].content, std::string(reinterpret_cast<const char*>(screenshot), sizeof screenshot));
  EXPECT_EQ(fields[4].content, "clipboard text");

  murmurine::testing::Decoded decoded;
  decode(murmurine::audio::m4a::Bytes(fields[2].content.begin(), fields[2].content.end()), decoded);
  EXPECT_EQ(decoded.codec, AV_CODEC_ID_AAC);
  EXPECT_EQ(decoded.sample_rate, 16000);
  EXPECT_EQ(decoded.channels, 1);
  // The spoken span, not the noise before it nor the pause after. The slack
  // covers the windows kept around the speech and a playback that a busy
  // machine stretched with gaps.
  const double uploaded = static_cast<double>(decoded.samples.size()) / 16000.0;
  EXPECT_NEAR(uploaded, spoken, 0.9) << "spoken " << spoken << " s, uploaded " << uploaded << " s";
  // Whole seconds rounded up; the decoder adds at most one AAC frame.
  EXPECT_NEAR(std::stod(fields[1].content), uploaded, 1.0);
}

}  // namespace
