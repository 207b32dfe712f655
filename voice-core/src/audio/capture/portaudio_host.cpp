#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "audio/capture/audio_host.h"

namespace murmurine::audio::capture {

namespace {

// ALSA and JACK print their probing of every configured device to standard
// error while PortAudio starts (missing cards, no JACK server). None of it
// concerns the user, so both are given handlers that drop it. JACK is reached
// through the symbols PortAudio already loaded, when it was built with JACK.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}
void quiet_jack(const char*) {}

void silence_audio_system_chatter() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(quiet_alsa);
    using SetJackOutput = void (*)(void (*)(const char*));
    for (const char* name : {"jack_set_error_function", "jack_set_info_function"}) {
      if (auto set = reinterpret_cast<SetJackOutput>(::dlsym(RTLD_DEFAULT, name))) set(quiet_jack);
    }
  });
}

// PortAudio's initialisation is counted but not thread-safe.
std::mutex portaudio_init_mutex;

// Keeps PortAudio initialised while any host, device or stream holds it.
class PortAudioLibrary {
 public:
  PortAudioLibrary() {
    silence_audio_system_chatter();
    std::lock_guard lock(portaudio_init_mutex);
    error_ = Pa_Initialize();
  }
  ~PortAudioLibrary() {
    std::lock_guard lock(portaudio_init_mutex);
    if (error_ == paNoError) Pa_Terminate();
  }
  PortAudioLibrary(const PortAudioLibrary&) = delete;
  PortAudioLibrary& operator=(const PortAudioLibrary&) = delete;

  bool ready() const { return error_ == paNoError; }

 private:
  PaError error_;
};

std::string error_text(PaError error) {
  if (error == paUnanticipatedHostError) {
    if (const PaHostErrorInfo* info = Pa_GetLastHostErrorInfo(); info && info->errorText) return info->errorText;
  }
  return Pa_GetErrorText(error);
}

// The capture opens streams only in the two formats it converts; PortAudio
// refuses the 0 of any other.
PaSampleFormat portaudio_format(SampleFormat format) {
  if (format == SampleFormat::F32) return paFloat32;
  if (format == SampleFormat::I16) return paInt16;
  return 0;
}

// Threads: PortAudio calls `on_buffer` on its audio thread and `on_finished`
// on the audio thread or in Pa_StopStream; `stopping_` is set by the owner
// before it stops the stream. Everything else belongs to the owner.
class PortAudioStream final : public InputStream {
 public:
  PortAudioStream(std::shared_ptr<PortAudioLibrary> library, std::unique_ptr<InputHandler> handler,
                  std::uint16_t channels)
      : library_(std::move(library)), handler_(std::move(handler)), channels_(channels) {}

  ~PortAudioStream() override {
    if (stream_ == nullptr) return;
    stopping_.store(true, std::memory_order_release);
    Pa_StopStream(stream_);
    Pa_CloseStream(stream_);
  }

  PaError open(const PaStreamParameters& parameters, double sample_rate) {
    PaError error = Pa_OpenStream(&stream_, &parameters, nullptr, sample_rate, paFramesPerBufferUnspecified, paNoFlag,
                                  &PortAudioStream::on_buffer, this);
    if (error != paNoError) {
      stream_ = nullptr;
      return error;
    }
    return Pa_SetStreamFinishedCallback(stream_, &PortAudioStream::on_finished);
  }

  tl::expected<void, std::string> play() override {
    if (PaError error = Pa_StartStream(stream_); error != paNoError) return tl::unexpected(error_text(error));
    return {};
  }

 private:
  static int on_buffer(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                       PaStreamCallbackFlags, void* user) {
    auto* self = static_cast<PortAudioStream*>(user);
    if (input != nullptr) self->handler_->on_data(input, frames * self->channels_);
    return paContinue;
  }

  // A stream that ends without being stopped has lost its device.
  static void on_finished(void* user) {
    auto* self = static_cast<PortAudioStream*>(user);
    if (!self->stopping_.load(std::memory_order_acquire))
      self->handler_->on_error("the input stream ended unexpectedly");
  }

  std::shared_ptr<PortAudioLibrary> library_;
  std::unique_ptr<InputHandler> handler_;
  const std::uint16_t channels_;
  PaStream* stream_ = nullptr;
  std::atomic<bool> stopping_{false};
};

class PortAudioDevice final : public InputDevice {
 public:
  PortAudioDevice(std::shared_ptr<PortAudioLibrary> library, PaDeviceIndex index)
      : library_(std::move(library)), index_(index) {}

  // PortAudio converts whatever the hardware delivers to 32-bit float, its
  // native format, so that is every device's default.
  tl::expected<InputConfig, std::string> default_input_config() override {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index_);
    if (info == nullptr) return tl::unexpected<std::string>("the device is no longer available");
    InputConfig config;
    config.channels = static_cast<std::uint16_t>(std::max(info->maxInputChannels, 0));
    config.sample_rate = static_cast<std::uint32_t>(std::max(info->defaultSampleRate, 0.0));
    config.format = SampleFormat::F32;
    return config;
  }

  tl::expected<std::unique_ptr<InputStream>, std::string> build_input_stream(
      const InputConfig& config, std::unique_ptr<InputHandler> handler) override {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index_);
    if (info == nullptr) return tl::unexpected<std::string>("the device is no longer available");
    PaStreamParameters parameters{};
    parameters.device = index_;
    parameters.channelCount = config.channels;
    parameters.sampleFormat = portaudio_format(config.format);
    parameters.suggestedLatency = info->defaultHighInputLatency;
    auto stream = std::make_unique<PortAudioStream>(library_, std::move(handler), config.channels);
    if (PaError error = stream->open(parameters, config.sample_rate); error != paNoError) {
      return tl::unexpected(error_text(error));
    }
    return stream;
  }

 private:
  std::shared_ptr<PortAudioLibrary> library_;
  PaDeviceIndex index_;
};

// PortAudio stays initialised from the first capture on: its initialisation
// probes every ALSA and JACK device, which took most of a capture's start.
// The default input it opens is ALSA's "default" device, resolved by name at
// each open, so a capture still records from whatever is the default then.
// A failed initialisation is tried again by the next capture.
std::shared_ptr<PortAudioLibrary> initialised_library() {
  static std::mutex mutex;
  static std::shared_ptr<PortAudioLibrary>* kept = nullptr;  // never freed: no Pa_Terminate at exit
  std::lock_guard lock(mutex);
  if (kept != nullptr) return *kept;
  auto library = std::make_shared<PortAudioLibrary>();
  if (library->ready()) kept = new std::shared_ptr<PortAudioLibrary>(library);
  return library;
}

class PortAudioHost final : public AudioHost {
 public:
  PortAudioHost() : library_(initialised_library()) {}

  std::unique_ptr<InputDevice> default_input_device() override {
    if (!library_->ready()) return nullptr;
    PaDeviceIndex index = Pa_GetDefaultInputDevice();
    if (index == paNoDevice) return nullptr;
    return std::make_unique<PortAudioDevice>(library_, index);
  }

 private:
  std::shared_ptr<PortAudioLibrary> library_;
};

}  // namespace

std::shared_ptr<AudioHost> default_audio_host() { return std::make_shared<PortAudioHost>(); }

}  // namespace murmurine::audio::capture
