/*
 * Connects the default input device to a ring of samples. create checks the device and sizes the
 * ring from its sample rate; start asks for the device and its configuration again, hands the
 * producing end to a stream handler and keeps the stream once it plays. Failures come back as
 * texts, not exceptions.
 */
#include "audio/capture/audio_capture.h"

#include <algorithm>

#include "audio/capture/capture_stream_handler.h"

namespace murmurine::audio::capture {

namespace {

constexpr std::uint16_t kMaxChannels = 2;
constexpr std::size_t kRingSeconds = 2;

tl::unexpected<std::string> no_input_device() { return tl::unexpected<std::string>("No input device available"); }

tl::unexpected<std::string> config_failure(std::string_view why) {
  return tl::unexpected("Failed to get input config: " + std::string(why));
}

}  // namespace

AudioCapture::AudioCapture(std::shared_ptr<AudioHost> host, std::uint32_t sample_rate)
    : host_(std::move(host)), sample_rate_(sample_rate) {
  // The capacity follows the rate: 48,000 Hz asks for a ring of 96,000.
  auto [producer, consumer] = make_sample_ring(kRingSeconds * sample_rate);
  producer_.emplace(std::move(producer));
  consumer_.emplace(std::move(consumer));
}

tl::expected<InputConfig, std::string> AudioCapture::input_config(InputDevice& device) {
  auto config = device.default_input_config();
  if (!config) return config_failure(config.error());
  // Both would reach a division in the audio thread (the frame size, the ring
  // capacity): refuse the device here instead.
  if (config->channels == 0) return config_failure("the device reports no input channels");
  if (config->sample_rate == 0) return config_failure("the device reports a sample rate of 0 Hz");
  // A device with 8 channels is opened with 2, while a mono device stays at 1.
  config->channels = std::min(config->channels, kMaxChannels);
  return config;
}

tl::expected<AudioCapture, std::string> AudioCapture::create(std::shared_ptr<AudioHost> host) {
  auto device = host->default_input_device();
  if (!device) return no_input_device();
  auto config = input_config(*device);
  if (!config) return tl::unexpected(config.error());
  return AudioCapture(std::move(host), config->sample_rate);
}

tl::expected<void, std::string> AudioCapture::start() {
  auto device = host_->default_input_device();
  if (!device) return no_input_device();
  auto config = input_config(*device);
  if (!config) return tl::unexpected(config.error());
  // Exchanged and not just moved from, because a moved-from optional still holds a value; the
  // empty one is how a second start is recognised.
  auto producer = std::exchange(producer_, std::nullopt);
  if (!producer) return tl::unexpected<std::string>("Stream already started");
  if (config->format != SampleFormat::F32 && config->format != SampleFormat::I16) {
    return tl::unexpected("Unsupported sample format: " + std::string(short_name(config->format)));
  }
  auto handler = std::make_unique<CaptureStreamHandler>(std::move(*producer), config->channels, config->format);
  auto stream = device->build_input_stream(*config, std::move(handler));
  if (!stream) return tl::unexpected("Failed to build input stream: " + stream.error());
  if (auto played = (*stream)->play(); !played) return tl::unexpected("Failed to start stream: " + played.error());
  // Stored only after play succeeds; on the failure returns above, the local owner releases the
  // stream.
  stream_ = std::move(*stream);
  return {};
}

}  // namespace murmurine::audio::capture
