/*
 * Turns the microphone's samples into a 16 kHz recording while feeding the meters. The loop in
 * record polls the signal channel, pops a batch and hands it to process, which emits the level and
 * spectrum events, resamples into recording_ and passes the new tail to the sink. A stop moves the
 * recording out, so a recorder serves one capture.
 */
#include "engine/capture_recorder.h"

#include <array>
#include <chrono>
#include <thread>

#include "audio/capture/level.h"

namespace murmurine::engine {

static_assert(audio::spectrum::kBandCount == events::kSpectrumBands);

namespace {
constexpr auto kIdlePause = std::chrono::milliseconds(10);
}

CaptureRecorder::CaptureRecorder(std::uint32_t sample_rate, events::CallbackSlot callback_slot,
                                 RecordingSink on_recorded, std::uint32_t capture)
    : callback_slot_(std::move(callback_slot)),
      capture_(capture),
      on_recorded_(std::move(on_recorded)),
      analyzer_(sample_rate),
      resampler_(sample_rate) {
  // A batch is inserted before the oldest samples are erased, so the window briefly holds up to
  // 4096 + 1024 = 5120 samples.
  spectrum_window_.reserve(kSpectrumWindow + kBatchSamples);
  recording_.reserve(kInitialRecordingRoom);
}

std::optional<std::vector<float>> CaptureRecorder::record(audio::capture::SampleConsumer& samples,
                                                          CaptureSignalReceiver& signals) {
  std::array<float, kBatchSamples> batch;
  while (true) {
    const Received<CaptureSignal> received = signals.try_receive();
    // Checked before sender_gone, so a stop that was sent just before the sender went away still
    // yields the recording.
    if (received.message == CaptureSignal::Stop) return std::move(recording_);
    if (received.message == CaptureSignal::Cancel || received.sender_gone) return std::nullopt;

    const std::size_t taken = samples.pop(batch);
    if (taken == 0) {
      std::this_thread::sleep_for(kIdlePause);
      continue;
    }
    process(std::span(batch).first(taken));
  }
}

void CaptureRecorder::process(std::span<const float> batch) {
  events::emit_event(callback_slot_,
                     events::EngineEvent::level(audio::capture::compute_rms(batch)).of_capture(capture_));

  spectrum_window_.insert(spectrum_window_.end(), batch.begin(), batch.end());
  if (spectrum_window_.size() > kSpectrumWindow) {
    spectrum_window_.erase(spectrum_window_.begin(),
                           spectrum_window_.end() - static_cast<std::ptrdiff_t>(kSpectrumWindow));
  }
  events::emit_event(callback_slot_,
                     events::EngineEvent::spectrum(analyzer_.analyze(spectrum_window_)).of_capture(capture_));

  const std::size_t appended = resampler_.append(batch, recording_);
  // The span is built after the append, which may reallocate recording_; the next append may do so
  // again, so the sink must not keep it.
  if (on_recorded_ && appended > 0) on_recorded_(std::span(recording_).last(appended));
}

}  // namespace murmurine::engine
