// The chosen input on the test session's PulseAudio server: a second virtual
// microphone is added beside the default one, and a tone played into either
// is heard only by the captures that record from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "audio/capture/audio_capture.h"
#include "audio/capture/chosen_input_host.h"
#include "audio/capture/level.h"
#include "support/speech_file.h"

namespace murmurine::audio::capture {
namespace {

namespace fs = std::filesystem;
using murmurine::testing::SpeechFile;
using namespace std::chrono_literals;

constexpr const char* kSecondSink = "murmurine_second_spk";
constexpr const char* kSecondSource = "murmurine_second_mic";

// Loads a PulseAudio module with fixed arguments; unloads it with the object.
class PulseModule {
 public:
  // pactl prints the index of the module it loaded, which is needed to unload it. Without output
  // index_ stays -1, and a non-zero exit status sets it back to -1 even if a number was read.
  explicit PulseModule(const std::string& arguments) {
    if (FILE* pactl = ::popen(("pactl load-module " + arguments + " 2>/dev/null").c_str(), "r")) {
      char line[32] = {};
      if (std::fgets(line, sizeof line, pactl) != nullptr) index_ = std::atoi(line);
      if (::pclose(pactl) != 0) index_ = -1;
    }
  }
  ~PulseModule() {
    if (loaded()) SpeechFile::run("pactl unload-module " + std::to_string(index_));
  }
  // A copy would unload the same module a second time.
  PulseModule(const PulseModule&) = delete;
  PulseModule& operator=(const PulseModule&) = delete;
  bool loaded() const { return index_ >= 0; }

 private:
  int index_ = -1;
};

// A one-second 440 Hz tone at half scale, 16 kHz mono.
class ToneFile {
 public:
  ToneFile() {
    // mkdtemp replaces the X characters in place, so it needs a writable string of its own.
    std::string pattern = (fs::temp_directory_path() / "murmurine-tone.XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    path_ = dir_ / "tone.wav";
    made_ = SpeechFile::run("sox -n -r 16000 -c 1 '" + path_.string() + "' synth 1 sine 440 vol 0.5");
  }
  ~ToneFile() {
    // The overload with an error code reports a failed removal there instead of throwing, and an
    // exception leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  bool made() const { return made_; }
  const fs::path& path() const { return path_; }

 private:
  fs::path dir_;
  fs::path path_;
  bool made_ = false;
};

// A started capture whose samples the test collects.
class Recording {
 public:
  // A constructor cannot return a failure, so the text is kept for error(). Check that it is empty
  // first: after a failed create there is no capture_ for sample_rate(), and after a failed start
  // no consumer_ for drain().
  explicit Recording(const std::string& input_device_id) {
    auto created = AudioCapture::create(input_audio_host(input_device_id));
    if (!created) {
      error_ = created.error();
      return;
    }
    capture_.emplace(std::move(*created));
    if (auto started = capture_->start(); !started) {
      error_ = started.error();
      return;
    }
    consumer_ = capture_->take_consumer();
  }
  const std::string& error() const { return error_; }
  std::uint32_t sample_rate() const { return capture_->sample_rate(); }

  // Pops until the ring is empty. It has to be called well within two seconds of the last time, or
  // the full ring drops new samples.
  void drain() {
    std::vector<float> chunk(4096);
    while (std::size_t n = consumer_->pop(chunk)) samples_.insert(samples_.end(), chunk.begin(), chunk.begin() + n);
  }

  // The level of the loudest tenth of a second recorded.
  float loudest() const {
    // At 16000 Hz a window is 1600 samples. Taking the loudest window keeps the silence around the
    // tone from lowering the result; an incomplete window at the end is left out.
    const std::size_t window = sample_rate() / 10;
    const std::span<const float> samples(samples_);
    float loudest = 0.0f;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
      loudest = std::max(loudest, compute_rms(samples.subspan(at, window)));
    }
    return loudest;
  }
  std::size_t recorded() const { return samples_.size(); }

 private:
  std::string error_;
  std::optional<AudioCapture> capture_;
  std::optional<SampleConsumer> consumer_;
  std::vector<float> samples_;
};

class ChosenInputMicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("MURMURINE_TEST_VIRTUAL_MIC") == nullptr) {
      // A skip in SetUp also keeps the test body from running, so nothing below needs the server
      // to be there.
      GTEST_SKIP() << "no virtual microphone (run under scripts/with-test-session.sh)";
    }
    ASSERT_TRUE(tone_.made()) << "sox makes the tone";
  }

  // Records through every capture while the tone plays into `sink`, and for
  // half a second before and after.
  bool play_while_recording(const char* sink, std::initializer_list<Recording*> recordings) {
    auto drain_for = [&](auto duration) {
      const auto until = std::chrono::steady_clock::now() + duration;
      while (std::chrono::steady_clock::now() < until) {
        for (Recording* r : recordings) r->drain();
        std::this_thread::sleep_for(10ms);
      }
    };
    drain_for(500ms);
    // The player runs on a thread of its own because the command blocks until it ends, while the
    // rings must be drained all the time.
    auto played = std::async(std::launch::async, [&] {
      return SpeechFile::run("paplay -d " + std::string(sink) + " '" + tone_.path().string() + "'");
    });
    // The wait of 10 ms for the player is also the pause between two drains.
    while (played.wait_for(10ms) != std::future_status::ready) {
      for (Recording* r : recordings) r->drain();
    }
    drain_for(500ms);
    return played.get();
  }

  ToneFile tone_;
};

TEST_F(ChosenInputMicTest, APresentSourceIsRecordedInsteadOfTheDefault) {
  // What is played into the null sink comes out of its monitor, which the second source presents
  // as a microphone. The source depends on the sink, so it is loaded after it and, being destroyed
  // in reverse order, unloaded before it.
  PulseModule sink("module-null-sink sink_name=" + std::string(kSecondSink) + " rate=16000 channels=1");
  PulseModule source("module-remap-source master=" + std::string(kSecondSink) +
                     ".monitor source_name=" + std::string(kSecondSource));
  ASSERT_TRUE(sink.loaded() && source.loaded()) << "pactl adds the second microphone";

  Recording chosen(kSecondSource);
  Recording by_default("");
  ASSERT_EQ(chosen.error(), "");
  ASSERT_EQ(by_default.error(), "");
  EXPECT_EQ(chosen.sample_rate(), 16000u);

  ASSERT_TRUE(play_while_recording(kSecondSink, {&chosen, &by_default})) << "paplay into the second sink";
  // The tone lasts one second and recording goes on for half a second on either side, so more than
  // one second of samples must have arrived.
  EXPECT_GT(chosen.recorded(), 16000u);
  EXPECT_GT(by_default.recorded(), by_default.sample_rate());
  // A sine of amplitude 0.5 has a root mean square of about 0.35; times 5 that is over the cap, so
  // an undamped tone reads 1 and 0.3 leaves a wide margin.
  EXPECT_GT(chosen.loudest(), 0.3f);
  // The default input ran during the same tone and must stay almost silent, which shows that the
  // two captures have separate sources.
  EXPECT_LT(by_default.loudest(), 0.05f);
}

TEST_F(ChosenInputMicTest, AnAbsentSourceFallsBackToTheDefaultInput) {
  // This test loads no module, so the name matches no source and the capture must start on the
  // default input without an error.
  Recording vanished(kSecondSource);
  ASSERT_EQ(vanished.error(), "");

  ASSERT_TRUE(play_while_recording("virtspk", {&vanished})) << "paplay into the default sink";
  EXPECT_GT(vanished.loudest(), 0.3f);
}

}  // namespace
}  // namespace murmurine::audio::capture
