// Whole captures through the engine: a scripted microphone feeds recorded
// speech, the real voice-activity model trims it, and a local API server
// answers the upload.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "audio/capture/scripted_audio_host.h"
#include "engine/engine.h"
#include "support/s16_samples.h"
#include "support/test_api_server.h"
#include "support/test_env.h"
#include "support/thread_limit.h"

namespace murmurine::engine {
namespace {

using namespace std::chrono_literals;
using audio::capture::testing::ScriptedAudioHost;
using testing::ScriptedAnswer;

constexpr const char* kDictation = "POST /v1/dictation";

// An event as the tests compare them: levels and spectra are only counted.
struct Seen {
  events::EventKind kind;
  std::string payload;  // the text, or the state's name
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << static_cast<int>(seen.kind) << ":" << seen.payload;
}

const Seen kListening{events::EventKind::StateChanged, "listening"};
const Seen kProcessing{events::EventKind::StateChanged, "processing"};
const Seen kIdle{events::EventKind::StateChanged, "idle"};

// Events arrive on the capture thread, on the watchdog thread and on the thread that calls the
// engine, so one mutex guards the list and the count, and the condition variable wakes a waiting
// test.
class EventLog {
 public:
  void record(const events::EngineEvent& event) {
    std::lock_guard lock(mutex_);
    if (event.kind() == events::EventKind::AudioLevel) ++levels_;
    // Meter events stay out of seen_, because their number depends on how the capture thread
    // splits the audio into batches, and the lists the tests compare must be exact.
    if (event.kind() == events::EventKind::AudioLevel || event.kind() == events::EventKind::AudioSpectrum) {
      changed_.notify_all();
      return;
    }
    std::string payload = event.text() ? *event.text() : "";
    if (const events::EngineState* state = event.state()) {
      // The state's numeric value is the index, so the names must stand in the order of
      // EngineState, and a new state needs an entry here.
      constexpr const char* kNames[] = {"idle", "listening", "processing", "error"};
      payload = kNames[static_cast<int>(*state)];
    }
    seen_.push_back({event.kind(), payload});
    changed_.notify_all();
  }

  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::size_t levels() {
    std::lock_guard lock(mutex_);
    return levels_;
  }
  bool wait_for_levels(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return levels_ >= count; });
  }
  // Counts matches over the whole log, so an event from before the call satisfies it at once.
  // Tests with several captures pass a running total, such as 2 for the second idle.
  bool wait_for(const Seen& event, std::size_t times = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(
        lock, 20s, [&] { return static_cast<std::size_t>(std::count(seen_.begin(), seen_.end(), event)) >= times; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Seen> seen_;
  std::size_t levels_ = 0;
};

std::vector<float> fixture(const char* name) {
  return testing::read_s16_samples(std::filesystem::path(MURMURINE_TEST_DATA_DIR) / "vad-golden" / name);
}

// Members are built in declaration order and destroyed in reverse. The engine stands after the
// host its initialiser copies and after the log its callback writes to, so it is built later than
// both and destroyed before them.
class CaptureControl : public ::testing::Test {
 protected:
  CaptureControl() {
    // One channel at 16 kHz already matches the rate of the recording, so a window of 512 fixture
    // samples is still 512 samples when recorded.
    host_->device->config = {1, 16000, audio::capture::SampleFormat::F32};
    engine_.set_event_callback([this](events::EngineEvent event) { log_.record(event); });
    engine_.set_api_base_url(server_.base_url());
    engine_.set_cloud_device_key("dk_capture");
  }

  void start() {
    ASSERT_TRUE(engine_.start_capture(std::nullopt, std::nullopt, std::nullopt));
    // Taken after the start has returned, so the capture is at least this old and a sleep measured
    // from here cannot fall short.
    started_at_ = std::chrono::steady_clock::now();
  }

  // Plays samples into the microphone as the audio thread would, one batch
  // at a time once the capture thread has taken the one before, so the ring
  // never overflows.
  void speak(const std::vector<float>& samples) {
    for (std::size_t at = 0; at < samples.size(); at += 1024) {
      const std::size_t count = std::min<std::size_t>(1024, samples.size() - at);
      // Read before the delivery, because the level event may arrive before deliver returns; a
      // count read afterwards could wait for one more event that never comes.
      const std::size_t levels = log_.levels();
      host_->deliver(std::span<const float>(samples).subspan(at, count));
      // The level event goes out before the batch is stored, yet a stop sent right after it loses
      // nothing: the recorder looks for signals between batches, once the current one is finished.
      ASSERT_TRUE(log_.wait_for_levels(levels + 1));
    }
  }

  // Stops once the capture is old enough to be uploaded, and waits for it to end.
  std::vector<Seen> stop_and_finish() {
    std::this_thread::sleep_until(started_at_ + 550ms);
    engine_.stop_capture();
    // Satisfied by the first idle in the log, so this helper suits a test's first capture; later
    // ones need a running count.
    EXPECT_TRUE(log_.wait_for(kIdle));
    return log_.seen();
  }

  testing::TempDataHome data_;
  testing::ScopedEnv time_out_{"MURMURINE_REQUEST_TIMEOUT_MS", "1000"};
  testing::TestApiServer server_;
  std::shared_ptr<ScriptedAudioHost> host_ = std::make_shared<ScriptedAudioHost>();
  EventLog log_;
  Engine engine_{[host = host_](const std::string&) { return host; }};
  std::chrono::steady_clock::time_point started_at_;
};

TEST_F(CaptureControl, SpeechIsTrimmedEncodedAndTranscribed) {
  server_.answer(kDictation, {200, R"({"text":"Hello, this is a short test."})"});
  engine_.set_session_language("de");
  start();
  speak(fixture("mixed_100w.s16"));
  const auto seen = stop_and_finish();
  EXPECT_EQ(
      seen,
      (std::vector<Seen>{
          kListening, kProcessing, {events::EventKind::FinalTranscription, "Hello, this is a short test."}, kIdle}));
  // The fixture's 100 windows of 512 samples make 51,200 samples, or 50 deliveries of 1024, and
  // speak waits for a new level after each.
  EXPECT_GE(log_.levels(), 50u);
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  // Speech from window 12 to the end: windows 10 to 99 are kept, 2.88 s.
  EXPECT_EQ(requests[0].fields.at(1).content, "3");
  EXPECT_EQ(requests[0].fields.at(3).name, "language");
  EXPECT_EQ(requests[0].fields.at(3).content, "de");
}

struct Road {
  const char* name;
  // A function rather than the samples, so the fixture file is read when the road runs and not
  // while the table is initialised.
  std::vector<float> (*audio)();
  std::optional<ScriptedAnswer> answer;
  bool device_key;
  RequestMode mode;
  std::vector<Seen> between;  // what comes between listening and idle
  bool uploads;
};

std::vector<float> speech() { return fixture("mixed_100w.s16"); }
std::vector<float> silence() { return fixture("silence_20w.s16"); }

// The silent road has no processing event, because the voice check ends it before the upload
// begins. A missing key and a 401 answer give the same events, processing and then
// AuthSessionExpired; the uploads flag tells them apart, false for the first and true for the
// second.
const Road kRoads[] = {
    {"silence",
     silence,
     std::nullopt,
     true,
     RequestMode::Dictation,
     {{events::EventKind::Error, "No speech detected"}},
     false},
    {"no device key",
     speech,
     std::nullopt,
     false,
     RequestMode::Dictation,
     {kProcessing, {events::EventKind::AuthSessionExpired, ""}},
     false},
    {"expired session",
     speech,
     ScriptedAnswer{401, "{}"},
     true,
     RequestMode::Dictation,
     {kProcessing, {events::EventKind::AuthSessionExpired, ""}},
     true},
    {"server failure",
     speech,
     ScriptedAnswer{500, "oops", "text/plain"},
     true,
     RequestMode::Dictation,
     {kProcessing, {events::EventKind::Error, "Server error (500 Internal Server Error): oops"}},
     true},
    {"answer without text",
     speech,
     ScriptedAnswer{200, R"({"words":[]})"},
     true,
     RequestMode::Dictation,
     {kProcessing, {events::EventKind::Error, "Invalid dictation response from server"}},
     true},
    {"assistant",
     speech,
     ScriptedAnswer{200, R"({"intent":"display"})"},
     true,
     RequestMode::Assistant,
     {kProcessing, {events::EventKind::AssistantResponse, R"({"intent":"display"})"}},
     true},
};

TEST_F(CaptureControl, EveryRoadEndsInOneResultThenIdle) {
  std::size_t idles = 0;
  for (const Road& road : kRoads) {
    const std::size_t before = log_.seen().size();
    const std::size_t requests_before = server_.requests().size();
    if (road.answer) server_.answer(kDictation, *road.answer);
    // Set on each pass, since the road without a key removes it and the next one needs it back.
    engine_.set_cloud_device_key(road.device_key ? std::optional<std::string>("dk_capture") : std::nullopt);
    engine_.set_request_mode(road.mode);

    start();
    speak(road.audio());
    std::this_thread::sleep_until(started_at_ + 550ms);
    engine_.stop_capture();
    // The log keeps the idles of earlier roads, so the third road waits for the third idle.
    // Waiting for one would return at once, with the capture unfinished.
    ASSERT_TRUE(log_.wait_for(kIdle, ++idles)) << road.name;

    std::vector<Seen> expected{kListening};
    expected.insert(expected.end(), road.between.begin(), road.between.end());
    expected.push_back(kIdle);
    const auto seen = log_.seen();
    EXPECT_EQ(std::vector<Seen>(seen.begin() + before, seen.end()), expected) << road.name;
    EXPECT_EQ(server_.requests().size(), requests_before + (road.uploads ? 1 : 0)) << road.name;
  }
}

// The microphone hears 20 windows of silence, 2 of speech and 10 of zeros: 32 * 512 = 16,384
// samples, just over a second. The capture is old enough when stopped, so it is the trimmed speech
// that counts as too short, which leaves a log line but no error event.
TEST_F(CaptureControl, ShortSpeechIsDiscardedWithoutAnEvent) {
  std::vector<float> audio = fixture("silence_20w.s16");
  const std::vector<float> words = fixture("speech_20w.s16");
  audio.insert(audio.end(), words.begin() + 2 * 512, words.begin() + 4 * 512);  // two windows of speech
  audio.insert(audio.end(), 10 * 512, 0.0f);
  start();
  ::testing::internal::CaptureStderr();
  speak(audio);
  const auto seen = stop_and_finish();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(seen, (std::vector<Seen>{kListening, kIdle}));
  EXPECT_NE(log.find("[Murmurine] Audio too short ("), std::string::npos) << log;
  EXPECT_TRUE(server_.requests().empty());
}

// The passes discard for different reasons. The first stops right after its ten deliveries, before
// the capture is half a second old; the second waits past that age, so the cancel alone causes the
// discard. Neither waits for an event, because idle must be in the log when the call returns.
TEST_F(CaptureControl, EarlyStopAndCancelDiscardOnTheCallersThread) {
  for (bool cancel : {false, true}) {
    const std::size_t before = log_.seen().size();
    start();
    speak(fixture("speech_20w.s16"));
    if (cancel) {
      std::this_thread::sleep_until(started_at_ + 550ms);
      engine_.cancel_capture();
    } else {
      engine_.stop_capture();  // well within half a second
    }
    // Idle arrived inside the call, with nothing after the capture's levels.
    const auto seen = log_.seen();
    EXPECT_EQ(std::vector<Seen>(seen.begin() + before, seen.end()), (std::vector<Seen>{kListening, kIdle}))
        << (cancel ? "cancel" : "early stop");
    EXPECT_EQ(engine_.capture_state(), CaptureState::Idle);
  }
  EXPECT_TRUE(server_.requests().empty());
}

// Stop and cancel are tried before the first capture and again after a finished one. The state
// stays Stopped even after the idle event, and the failed start must leave it there.
TEST_F(CaptureControl, WithoutAListeningCaptureStopCancelAndAFailedStartChangeNothing) {
  engine_.stop_capture();
  engine_.cancel_capture();
  start();
  speak(fixture("mixed_100w.s16"));
  stop_and_finish();
  const std::size_t events = log_.seen().size();
  engine_.stop_capture();
  engine_.cancel_capture();
  host_->device->play_error = "device busy";
  EXPECT_FALSE(engine_.start_capture(std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(log_.seen().size(), events);
  EXPECT_EQ(engine_.capture_state(), CaptureState::Stopped);
}

TEST_F(CaptureControl, StartWhileListeningOrWithoutMicrophoneChangesNothing) {
  start();
  const auto again = engine_.start_capture(std::nullopt, std::nullopt, std::nullopt);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "Already listening");
  EXPECT_EQ(engine_.capture_state(), CaptureState::Listening);
  engine_.cancel_capture();

  host_->device->play_error = "device busy";
  const auto failed = engine_.start_capture(std::nullopt, std::nullopt, std::nullopt);
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("device busy"), std::string::npos) << failed.error();
  EXPECT_EQ(engine_.capture_state(), CaptureState::Idle);
  // One listening and one idle, both from the first capture: neither refused start reported
  // anything.
  EXPECT_EQ(log_.seen(), (std::vector<Seen>{kListening, kIdle}));
}

TEST_F(CaptureControl, NewCaptureStartsWhileThePreviousOneStillUploads) {
  server_.answer(kDictation, {.status = 200, .body = R"({"text":"first"})", .held = true});
  start();
  speak(fixture("mixed_100w.s16"));
  std::this_thread::sleep_until(started_at_ + 550ms);
  engine_.stop_capture();
  // Without this wait the second start could come before the first capture's processing event, and
  // the order checked below would not be fixed.
  ASSERT_TRUE(server_.wait_for_requests(1));

  start();  // the first upload is still waiting for its answer
  EXPECT_EQ(engine_.capture_state(), CaptureState::Listening);
  server_.release_held();
  // This idle belongs to the first capture and follows its answer; the second is still listening
  // until the cancel.
  ASSERT_TRUE(log_.wait_for(kIdle));
  EXPECT_EQ(log_.seen(),
            (std::vector<Seen>{
                kListening, kProcessing, kListening, {events::EventKind::FinalTranscription, "first"}, kIdle}));
  engine_.cancel_capture();
}

// The value of a text field of the last upload, nothing when it was not sent.
std::optional<std::string> last_upload_field(testing::TestApiServer& server, std::string_view name) {
  const auto requests = server.requests();
  // No upload at all looks the same as an upload without the field, so callers wait for the
  // request before they ask.
  if (requests.empty()) return std::nullopt;
  for (const auto& field : requests.back().fields) {
    if (field.name == name) return field.content;
  }
  return std::nullopt;
}

TEST_F(CaptureControl, CaptureLanguageComesFromTheSessionThenTheSettings) {
  struct LanguageCase {
    std::optional<std::string> session;
    std::string configured;
    std::optional<std::string> sent;
  };
  // The session's language wins over the configured one (de over fr), the configured one serves
  // when the session has none, and an empty setting counts as none, so no field is sent.
  const LanguageCase cases[] = {{"de", "fr", "de"}, {std::nullopt, "fr", "fr"}, {std::nullopt, "", std::nullopt}};
  std::size_t uploads = 0;
  for (const LanguageCase& c : cases) {
    engine_.set_session_language(c.session);
    engine_.set_config_input_language(c.configured);
    start();
    speak(fixture("mixed_100w.s16"));
    std::this_thread::sleep_until(started_at_ + 550ms);
    engine_.stop_capture();
    ASSERT_TRUE(server_.wait_for_requests(++uploads));
    EXPECT_EQ(last_upload_field(server_, "language"), c.sent) << c.configured;
  }
  EXPECT_TRUE(log_.wait_for(kIdle, uploads));
}

// Mode and language are fixed when a capture starts. The first upload still says dictation and has
// no language, although both change before any sample is spoken; the second start picks up the new
// values.
TEST_F(CaptureControl, ModeAndLanguageChangedWhileListeningApplyToTheNextCapture) {
  start();
  engine_.set_request_mode(RequestMode::Assistant);
  engine_.set_session_language("it");
  speak(fixture("mixed_100w.s16"));
  std::this_thread::sleep_until(started_at_ + 550ms);
  engine_.stop_capture();
  ASSERT_TRUE(server_.wait_for_requests(1));
  EXPECT_EQ(last_upload_field(server_, "mode"), "dictation");
  EXPECT_EQ(last_upload_field(server_, "language"), std::nullopt);

  start();
  speak(fixture("mixed_100w.s16"));
  std::this_thread::sleep_until(started_at_ + 550ms);
  engine_.stop_capture();
  ASSERT_TRUE(server_.wait_for_requests(2));
  EXPECT_EQ(last_upload_field(server_, "mode"), "assistant");
  EXPECT_EQ(last_upload_field(server_, "language"), "it");
  EXPECT_TRUE(log_.wait_for(kIdle, 2));
}

// The factory is called at each start with the device id configured at that moment. The first
// start sees the empty default, the second sees usb_mic set during the first capture, and the
// third sees the empty id set during the second; the final usb_mic is set but not opened.
TEST(CaptureInputDevice, EachCaptureOpensTheInputDeviceConfiguredAtItsStart) {
  testing::TempDataHome data;
  auto host = std::make_shared<ScriptedAudioHost>();
  std::vector<std::string> opened;
  Engine engine([&](const std::string& input_device_id) {
    opened.push_back(input_device_id);
    return host;
  });
  ASSERT_TRUE(engine.start_capture(std::nullopt, std::nullopt, std::nullopt));
  engine.set_config_input_device("usb_mic");  // while listening: for the next capture
  engine.cancel_capture();
  for (const char* next : {"", "usb_mic"}) {
    ASSERT_TRUE(engine.start_capture(std::nullopt, std::nullopt, std::nullopt));
    engine.set_config_input_device(next);
    engine.cancel_capture();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"", "usb_mic", ""}));
}

// Runs in a child process, so the ban on new threads does not reach the other tests. The child
// reports through its return value, with details on stderr.
TEST(CaptureWithoutThreads, StopWaitsForTheCaptureAndAStartIsRefused) {
  testing::TempDataHome data;
  const int status = testing::run_in_child([] {
    auto host = std::make_shared<ScriptedAudioHost>();
    host->device->config = {1, 16000, audio::capture::SampleFormat::F32};
    EventLog log;
    Engine engine([host](const std::string&) { return host; });
    engine.set_event_callback([&log](events::EngineEvent event) { log.record(event); });
    if (!engine.start_capture(std::nullopt, std::nullopt, std::nullopt)) return false;
    const auto started_at = std::chrono::steady_clock::now();
    const std::vector<float> silence = fixture("silence_20w.s16");
    host->deliver(std::span<const float>(silence).first(1024));
    // The ban comes after the capture thread has shown itself running and before the stop, so it
    // is the watchdog that gets no thread.
    if (!log.wait_for_levels(1) || !testing::forbid_new_threads()) return false;
    std::this_thread::sleep_until(started_at + 550ms);
    // With no thread for the watchdog, the wait and the idle report happen inside this call, so
    // the log can be compared right after it.
    engine.stop_capture();
    const std::vector<Seen> expected{kListening, {events::EventKind::Error, "No speech detected"}, kIdle};
    const auto refused = engine.start_capture(std::nullopt, std::nullopt, std::nullopt);
    const bool start_refused = !refused && refused.error().rfind("Could not start the capture thread: ", 0) == 0;
    if (log.seen() == expected && start_refused && engine.capture_state() == CaptureState::Stopped) return true;
    if (!start_refused) std::fprintf(stderr, "child: the start was not refused for want of a thread\n");
    for (const Seen& seen : log.seen()) {
      std::fprintf(stderr, "child saw %d:%s\n", static_cast<int>(seen.kind), seen.payload.c_str());
    }
    return false;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace murmurine::engine
