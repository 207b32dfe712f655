#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

#include "audio/capture/sample_format.h"

namespace murmurine::audio::capture {

// The small face of the audio system that the capture needs: the default input
// device, its default configuration, and input streams. PortAudio serves it in
// the product; tests script it.

// A device's default input configuration, and the configuration a stream is
// opened with (its buffer size is always the system's default).
struct InputConfig {
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  SampleFormat format = SampleFormat::F32;
};

// Receives what a running input stream delivers.
class InputHandler {
 public:
  virtual ~InputHandler() = default;
  // Audio thread: one buffer of interleaved samples in the stream's format.
  // Must not allocate, lock, block or write output.
  virtual void on_data(const void* samples, std::size_t sample_count) = 0;
  // The audio system reports a failure of the running stream.
  virtual void on_error(std::string_view message) = 0;
};

// A built input stream. Destroying it stops the stream; its handler is
// destroyed with it and is never called afterwards.
class InputStream {
 public:
  virtual ~InputStream() = default;
  virtual tl::expected<void, std::string> play() = 0;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual tl::expected<InputConfig, std::string> default_input_config() = 0;
  virtual tl::expected<std::unique_ptr<InputStream>, std::string> build_input_stream(
      const InputConfig& config, std::unique_ptr<InputHandler> handler) = 0;
};

class AudioHost {
 public:
  virtual ~AudioHost() = default;
  // Null when the system has no default input device.
  virtual std::unique_ptr<InputDevice> default_input_device() = 0;
};

// The system's audio host: PortAudio over ALSA, whose default device is
// PulseAudio's default source where PulseAudio runs. A new host each call.
std::shared_ptr<AudioHost> default_audio_host();

// The PulseAudio source of that name as a host whose default input device it
// is: none when the source is absent or no PulseAudio server runs. Each call
// for the device looks the source up anew.
std::shared_ptr<AudioHost> pulse_source_host(std::string source_name);

}  // namespace murmurine::audio::capture
