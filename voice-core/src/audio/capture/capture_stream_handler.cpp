/*
 * Turns the buffers of an input stream into mono floats in the ring. on_data picks the typed
 * handler by the stored format. Mono float needs no conversion and is written in bulk; everything
 * else goes through push_frames, one averaged sample at a time.
 */
#include "audio/capture/capture_stream_handler.h"

#include <algorithm>
#include <string>

#include "common/log.h"

namespace murmurine::audio::capture {

void CaptureStreamHandler::on_data(const void* samples, std::size_t sample_count) {
  if (format_ == SampleFormat::I16) {
    on_input_i16({static_cast<const std::int16_t*>(samples), sample_count});
  } else {
    on_input_f32({static_cast<const float*>(samples), sample_count});
  }
}

void CaptureStreamHandler::on_error(std::string_view message) {
  log_line("Audio stream error: " + std::string(message));
}

void CaptureStreamHandler::on_input_f32(std::span<const float> samples) {
  if (samples.empty()) return;
  if (channels_ == 1) {
    producer_.push_slice(samples);
    return;
  }
  push_frames(samples, [](float sample) { return sample; });
}

void CaptureStreamHandler::on_input_i16(std::span<const std::int16_t> samples) {
  push_frames(samples, [](std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
}

template <class Sample, class ToFloat>
void CaptureStreamHandler::push_frames(std::span<const Sample> samples, ToFloat to_float) {
  const auto divisor = static_cast<float>(channels_);
  // The step is the channel count, so a count of 0 would never advance.
  for (std::size_t start = 0; start < samples.size(); start += channels_) {
    // Three stereo samples make frames of two and one; the bound keeps the last frame from reading
    // past the buffer.
    const std::size_t end = std::min(start + channels_, samples.size());
    float sum = 0.0f;
    for (std::size_t i = start; i < end; ++i) sum += to_float(samples[i]);
    producer_.push(sum / divisor);
  }
}

}  // namespace murmurine::audio::capture
