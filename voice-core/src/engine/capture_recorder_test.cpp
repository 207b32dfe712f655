/*
 * Drives the recorder without an engine: tests fill a sample ring, run record on the test's own
 * thread and inspect the events and the samples that come back. Since record blocks until it gets
 * a signal, the fixture's callback can send the stop from inside the loop after a chosen number of
 * spectra. The sink test calls process directly and needs neither ring nor channel.
 */
#include "engine/capture_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "audio/capture/level.h"

namespace murmurine::engine {
namespace {

using audio::capture::make_sample_ring;
using ::testing::Each;
using ::testing::ElementsAreArray;

std::vector<float> sine(std::size_t count) {
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = 0.1f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / 48000);
  return out;
}

// Collects the events a recorder emits, and can signal the recorder from
// inside the callback once a number of spectra has arrived.
class RecorderFixture : public ::testing::Test {
 protected:
  RecorderFixture() : slot_(std::make_shared<events::SharedSlot<events::EventCallback>>()) {
    slot_->store([this](events::EngineEvent event) {
      events_.push_back(std::move(event));
      // Equality makes the stop go out once, and the default of -1 is never reached because the
      // count rises from 1. The batch whose spectrum triggers the stop is still resampled and
      // recorded, since the signal is read on the loop's next round.
      if (events_.back().kind() == events::EventKind::AudioSpectrum && ++spectra_ == stop_after_spectra_ && sender_) {
        sender_->send(CaptureSignal::Stop);
      }
    });
  }

  events::CallbackSlot slot_;
  std::vector<events::EngineEvent> events_;
  int spectra_ = 0;
  int stop_after_spectra_ = -1;
  // Borrowed from the running test, which owns the channel; null while no stop from the callback
  // is wanted.
  CaptureSignalSender* sender_ = nullptr;
};

TEST_F(RecorderFixture, EachBatchEmitsLevelThenSpectrumAndTheStopReturnsThe16kHzRecording) {
  const std::vector<float> input = sine(3 * 1024);
  auto [producer, consumer] = make_sample_ring(96000);
  ASSERT_EQ(producer.push_slice(input), input.size());
  auto [sender, receiver] = make_capture_signal_channel();
  sender_ = &sender;
  stop_after_spectra_ = 3;

  CaptureRecorder recorder(48000, slot_);
  const std::optional<std::vector<float>> recording = recorder.record(consumer, receiver);

  ASSERT_TRUE(recording);
  // Three batches of 1024 samples at 48 kHz are 3072 samples, a third of which remain at 16 kHz.
  ASSERT_EQ(recording->size(), 1024u);
  // Of each three input samples the last is kept: output 0 is input 2, output 1 is input 5.
  for (std::size_t j = 0; j < recording->size(); ++j) ASSERT_EQ((*recording)[j], input[3 * j + 2]);

  ASSERT_EQ(events_.size(), 6u);
  for (std::size_t batch = 0; batch < 3; ++batch) {
    const events::EngineEvent& level = events_[2 * batch];
    ASSERT_EQ(level.kind(), events::EventKind::AudioLevel);
    EXPECT_FLOAT_EQ(*level.level(), audio::capture::compute_rms(std::span(input).subspan(batch * 1024, 1024)));
    ASSERT_EQ(events_[2 * batch + 1].kind(), events::EventKind::AudioSpectrum);
  }
  // Under 2,048 samples seen the spectrum only decays from zero.
  EXPECT_THAT(*events_[1].spectrum(), Each(0.0f));
  EXPECT_GT(*std::max_element(events_[3].spectrum()->begin(), events_[3].spectrum()->end()), 0.1f);
}

TEST_F(RecorderFixture, EndsWithoutEventsOrRecordingOnCancelOrWhenTheSenderIsGone) {
  for (bool cancel : {true, false}) {
    auto [producer, consumer] = make_sample_ring(96000);
    const std::vector<float> input = sine(2048);
    producer.push_slice(input);
    auto [sender, receiver] = make_capture_signal_channel();
    if (cancel) {
      // Queued before record runs. The loop looks at signals ahead of the ring, so the 2048
      // waiting samples are not touched and no event goes out.
      sender.send(CaptureSignal::Cancel);
    } else {
      // The engine released during a capture: the sender goes without a word.
      { auto gone = std::move(sender); }
    }
    CaptureRecorder recorder(48000, slot_);
    EXPECT_EQ(recorder.record(consumer, receiver), std::nullopt) << (cancel ? "cancel" : "sender gone");
    EXPECT_TRUE(events_.empty());
  }
}

TEST_F(RecorderFixture, StopBeforeAnySampleLeavesAnEmptyRecording) {
  auto [producer, consumer] = make_sample_ring(96000);
  auto [sender, receiver] = make_capture_signal_channel();
  sender.send(CaptureSignal::Stop);
  CaptureRecorder recorder(48000, slot_);
  // An empty recording, not nullopt: a stop always returns what was recorded, while nullopt stands
  // for a discarded capture.
  EXPECT_EQ(recorder.record(consumer, receiver), std::vector<float>{});
}

TEST_F(RecorderFixture, WaitsForSamplesWhileTheRingIsEmpty) {
  auto [producer, consumer] = make_sample_ring(96000);
  auto [sender, receiver] = make_capture_signal_channel();
  sender_ = &sender;
  stop_after_spectra_ = 1;
  const std::vector<float> input = sine(300);
  // The ring stays empty for about 50 ms, so the loop goes through several 10 ms pauses before the
  // 300 samples arrive and give 100 at 16 kHz.
  std::thread late_audio([&producer, &input] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    producer.push_slice(input);
  });
  CaptureRecorder recorder(48000, slot_);
  const auto recording = recorder.record(consumer, receiver);
  late_audio.join();
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->size(), 100u);
}

TEST_F(RecorderFixture, FeedsTheSinkExactlyTheSamplesJustRecorded) {
  std::vector<float> sunk;
  int pushes = 0;
  CaptureRecorder recorder(48000, slot_, [&](std::span<const float> samples) {
    sunk.insert(sunk.end(), samples.begin(), samples.end());
    ++pushes;
  });
  const std::vector<float> input = sine(1000);
  recorder.process(input);
  EXPECT_TRUE(sunk.size() == 333 || sunk.size() == 334);
  EXPECT_THAT(sunk, ElementsAreArray(recorder.recording()));
  // The first call took inputs 0 to 999 and kept index 998 last; the next one kept is 1001, so
  // this single sample, index 1000, adds nothing and the sink is not called.
  recorder.process(std::span(input).first(1));  // yields no 16 kHz sample: no push
  recorder.process(input);
  EXPECT_EQ(pushes, 2);
  EXPECT_THAT(sunk, ElementsAreArray(recorder.recording()));
}

}  // namespace
}  // namespace murmurine::engine
