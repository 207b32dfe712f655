#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "audio/capture/resampler.h"
#include "audio/capture/sample_ring.h"
#include "audio/spectrum/spectrum_analyzer.h"
#include "common/bounded_channel.h"
#include "events/emit.h"

namespace murmurine::engine {

// What the engine tells a capture thread: finish and upload, or discard.
enum class CaptureSignal { Stop, Cancel };
using CaptureSignalSender = ChannelSender<CaptureSignal>;
using CaptureSignalReceiver = ChannelReceiver<CaptureSignal>;

// Each capture gets a new channel with room for the one signal it is sent.
inline std::pair<CaptureSignalSender, CaptureSignalReceiver> make_capture_signal_channel() {
  return make_bounded_channel<CaptureSignal>(1);
}

// Receives every run of samples appended to the recording, once and in
// recording order (the voice-activity session).
using RecordingSink = std::function<void(std::span<const float>)>;

// The recording loop of a capture thread: drains the microphone ring, reports
// level and spectrum for the meters, and keeps the capture at 16 kHz until the
// engine signals.
// Threads: belongs to the capture thread; only the callback slot is shared.
class CaptureRecorder {
 public:
  static constexpr std::size_t kBatchSamples = 1024;
  static constexpr std::size_t kSpectrumWindow = 4096;
  static constexpr std::size_t kInitialRecordingRoom = 30 * audio::capture::kRecordingRate;

  // `capture`: the identity the meter events carry (0: none).
  CaptureRecorder(std::uint32_t sample_rate, events::CallbackSlot callback_slot, RecordingSink on_recorded = {},
                  std::uint32_t capture = 0);

  // Records until a signal. After a stop: the 16 kHz recording (samples still
  // in the ring are left there). After a cancel, or once the sender is gone
  // without a signal (the engine was released): nothing.
  std::optional<std::vector<float>> record(audio::capture::SampleConsumer& samples, CaptureSignalReceiver& signals);

  // One batch of device-rate samples: an `audioLevel` and then an
  // `audioSpectrum` event, then the 16 kHz samples it yields.
  void process(std::span<const float> batch);

  const std::vector<float>& recording() const { return recording_; }

 private:
  events::CallbackSlot callback_slot_;
  std::uint32_t capture_;
  RecordingSink on_recorded_;
  audio::spectrum::SpectrumAnalyzer analyzer_;
  audio::capture::Resampler resampler_;
  std::vector<float> spectrum_window_;  // the newest device samples, at most kSpectrumWindow
  std::vector<float> recording_;
};

}  // namespace murmurine::engine
