#pragma once

#include <cstdint>
#include <span>

#include "audio/capture/audio_host.h"
#include "audio/capture/sample_ring.h"

namespace murmurine::audio::capture {

// The handlers of a capture's input stream: mixes every frame of interleaved
// device samples down to one mono float and writes it into the ring, dropping
// what does not fit.
// Threads: the data handlers run on the audio thread only and own the write
// end; the error handler may run on any thread and touches nothing else.
class CaptureStreamHandler final : public InputHandler {
 public:
  // format: F32 or I16; channels: at least 1.
  CaptureStreamHandler(SampleProducer producer, std::uint16_t channels, SampleFormat format)
      : producer_(std::move(producer)), channels_(channels), format_(format) {}

  void on_data(const void* samples, std::size_t sample_count) override;
  void on_error(std::string_view message) override;

  // Mono: one bulk write. More channels: each frame's sum divided by the
  // channel count (also for a shorter last frame).
  void on_input_f32(std::span<const float> samples);
  // Every channel count: sample / 32768, then as above.
  void on_input_i16(std::span<const std::int16_t> samples);

 private:
  template <class Sample, class ToFloat>
  void push_frames(std::span<const Sample> samples, ToFloat to_float);

  SampleProducer producer_;
  const std::uint16_t channels_;
  const SampleFormat format_;
};

}  // namespace murmurine::audio::capture
