#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "audio/capture/audio_host.h"

namespace murmurine::audio::capture::testing {

// An audio host that plays a script instead of a sound card: the default
// device's configuration and each step's failure, and a stream whose handler
// the test calls as the audio thread would.
struct DeviceScript {
  InputConfig config{1, 48000, SampleFormat::F32};
  std::optional<std::string> config_error;
  std::optional<std::string> build_error;
  std::optional<std::string> play_error;
};

// Test-thread only.
class ScriptedAudioHost final : public AudioHost, public std::enable_shared_from_this<ScriptedAudioHost> {
 public:
  std::optional<DeviceScript> device = DeviceScript{};  // nullopt: no default input device

  // The configuration the last stream was built with.
  std::optional<InputConfig> built;
  // The handler of the live stream; null before the first build and once the
  // stream is gone.
  InputHandler* live_handler = nullptr;

  // One buffer from the audio thread, in the live stream's format.
  template <class Sample>
  void deliver(std::span<const Sample> samples) {
    live_handler->on_data(samples.data(), samples.size());
  }

  std::unique_ptr<InputDevice> default_input_device() override {
    if (!device) return nullptr;
    return std::make_unique<Device>(shared_from_this(), *device);
  }

 private:
  class Stream final : public InputStream {
   public:
    Stream(std::shared_ptr<ScriptedAudioHost> host, std::unique_ptr<InputHandler> handler,
           std::optional<std::string> play_error)
        : host_(std::move(host)), handler_(std::move(handler)), play_error_(std::move(play_error)) {
      host_->live_handler = handler_.get();
    }
    ~Stream() override {
      if (host_->live_handler == handler_.get()) host_->live_handler = nullptr;
    }
    tl::expected<void, std::string> play() override {
      if (play_error_) return tl::unexpected(*play_error_);
      return {};
    }

   private:
    std::shared_ptr<ScriptedAudioHost> host_;
    std::unique_ptr<InputHandler> handler_;
    std::optional<std::string> play_error_;
  };

  class Device final : public InputDevice {
   public:
    Device(std::shared_ptr<ScriptedAudioHost> host, DeviceScript script)
        : host_(std::move(host)), script_(std::move(script)) {}
    tl::expected<InputConfig, std::string> default_input_config() override {
      if (script_.config_error) return tl::unexpected(*script_.config_error);
      return script_.config;
    }
    tl::expected<std::unique_ptr<InputStream>, std::string> build_input_stream(
        const InputConfig& config, std::unique_ptr<InputHandler> handler) override {
      if (script_.build_error) return tl::unexpected(*script_.build_error);
      host_->built = config;
      return std::make_unique<Stream>(host_, std::move(handler), script_.play_error);
    }

   private:
    std::shared_ptr<ScriptedAudioHost> host_;
    DeviceScript script_;
  };
};

}  // namespace murmurine::audio::capture::testing
