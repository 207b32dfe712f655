#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tl/expected.hpp>
#include <utility>

#include "audio/capture/audio_host.h"
#include "audio/capture/sample_ring.h"

namespace murmurine::audio::capture {

// One microphone capture: the host's default input device (for the engine,
// the chosen input while present) at its default configuration (at most 2
// channels), mixed to mono float samples at the device rate and handed over
// through a ring of two seconds.
// Threads: the object itself belongs to the thread that starts and stops the
// capture; the write end moves into the stream's handler (audio thread) at
// start, the read end to whoever takes it (the capture thread).
class AudioCapture {
 public:
  // Resolves the default input device and its configuration and makes the
  // ring; opens no stream.
  static tl::expected<AudioCapture, std::string> create(std::shared_ptr<AudioHost> host = default_audio_host());

  // Builds and starts the input stream on the default device, resolved again.
  // Once the write end has been consumed (even by a failed start), every
  // further start fails.
  tl::expected<void, std::string> start();

  // Drops the stream, if any: no sample arrives afterwards. Never fails.
  void stop() { stream_.reset(); }

  // The read end, once; empty afterwards.
  std::optional<SampleConsumer> take_consumer() { return std::exchange(consumer_, std::nullopt); }

  // Every sample in the ring is at this rate.
  std::uint32_t sample_rate() const { return sample_rate_; }

  // The stream configuration for a device: its default one with the channel
  // count capped at 2. A device reporting no channels or 0 Hz is refused.
  static tl::expected<InputConfig, std::string> input_config(InputDevice& device);

 private:
  AudioCapture(std::shared_ptr<AudioHost> host, std::uint32_t sample_rate);

  std::shared_ptr<AudioHost> host_;
  std::uint32_t sample_rate_;
  std::optional<SampleProducer> producer_;
  std::optional<SampleConsumer> consumer_;
  std::unique_ptr<InputStream> stream_;  // last member: stopped before the ends go
};

}  // namespace murmurine::audio::capture
