// The real microphone path against the test session's virtual microphone:
// PortAudio's default input, the ring and the recording loop, while synthetic
// speech plays into the sink that feeds the microphone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/capture/audio_capture.h"
#include "audio/capture/level.h"
#include "engine/capture_recorder.h"
#include "support/speech_file.h"

namespace murmurine::audio::capture {
namespace {

namespace fs = std::filesystem;
using engine::CaptureRecorder;
using engine::CaptureSignal;
using events::EngineEvent;
using events::EventKind;
using testing::SpeechFile;

// Levels reported by the recording loop, in order.
class LevelLog {
 public:
  void add(const EngineEvent& event) {
    if (event.kind() != EventKind::AudioLevel) return;
    std::lock_guard lock(mutex_);
    levels_.push_back(*event.level());
  }
  std::vector<float> snapshot() {
    std::lock_guard lock(mutex_);
    return levels_;
  }

 private:
  std::mutex mutex_;
  std::vector<float> levels_;  // guarded by mutex_
};

TEST(VirtualMicrophoneTest, SpeechPlayedIntoTheSinkRaisesTheLevelOnlyWhileItPlays) {
  const char* source = std::getenv("MURMURINE_TEST_VIRTUAL_MIC");
  if (source == nullptr) GTEST_SKIP() << "no virtual microphone (run under scripts/with-test-session.sh)";
  SpeechFile speech("Murmurine is listening to the virtual microphone.");
  ASSERT_TRUE(speech.made()) << "espeak-ng and sox make the speech";

  auto capture = AudioCapture::create();
  ASSERT_TRUE(capture) << capture.error();
  auto started = capture->start();
  ASSERT_TRUE(started) << started.error();
  auto consumer = capture->take_consumer();

  LevelLog log;
  auto slot = std::make_shared<events::SharedSlot<events::EventCallback>>();
  slot->store([&log](EngineEvent event) { log.add(event); });
  auto [sender, receiver] = engine::make_capture_signal_channel();
  std::optional<std::vector<float>> recording;
  std::thread capture_thread([&, &receiver = receiver] {
    CaptureRecorder recorder(capture->sample_rate(), slot);
    recording = recorder.record(*consumer, receiver);
  });

  // Quiet for a second of delivered audio (levels come about every 10 ms).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (log.snapshot().size() < 100 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::size_t quiet_levels = log.snapshot().size();
  const bool played = testing::play_into_virtual_microphone(speech.path());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  capture->stop();
  sender.send(CaptureSignal::Stop);
  capture_thread.join();
  ASSERT_TRUE(played) << "paplay into the sink virtspk";

  const std::vector<float> levels = log.snapshot();
  ASSERT_GE(quiet_levels, 100u) << "the default input delivers audio";
  ASSERT_GT(levels.size(), quiet_levels + 50);
  const float quiet_peak = *std::max_element(levels.begin(), levels.begin() + quiet_levels);
  const float speech_peak = *std::max_element(levels.begin() + quiet_levels, levels.end());
  EXPECT_LT(quiet_peak, 0.05f);
  EXPECT_GT(speech_peak, 0.3f);

  // The 16 kHz recording shows the same: silence for its first 0.8 s, speech later.
  ASSERT_TRUE(recording);
  ASSERT_GT(recording->size(), 16000u * 2);
  const std::span<const float> samples(*recording);
  EXPECT_LT(compute_rms(samples.first(12800)), 0.05f);
  float loudest = 0.0f;
  for (std::size_t start = 16000; start + 1600 <= samples.size(); start += 1600) {
    loudest = std::max(loudest, compute_rms(samples.subspan(start, 1600)));
  }
  EXPECT_GT(loudest, 0.3f);
}

}  // namespace
}  // namespace murmurine::audio::capture
