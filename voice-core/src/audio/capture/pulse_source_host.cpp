#include <pulse/pulseaudio.h>

#include <optional>

#include "audio/capture/audio_host.h"

namespace murmurine::audio::capture {

namespace {

// Short fragments keep the level events as lively as on the default input;
// PulseAudio's own default would deliver about two seconds at once.
constexpr pa_usec_t kFragmentUsec = 20 * PA_USEC_PER_MSEC;

// A connection to the PulseAudio server with its own event thread, which runs
// every callback with the loop's lock held. Other threads take that lock
// (LoopLock) for every call into libpulse.
class PulseConnection {
 public:
  // Null when no server answers; a server is never spawned for this.
  static std::shared_ptr<PulseConnection> open() {
    auto connection = std::shared_ptr<PulseConnection>(new PulseConnection());
    return connection->connect() ? connection : nullptr;
  }

  ~PulseConnection() {
    if (loop_ == nullptr) return;
    if (context_ != nullptr) {
      pa_threaded_mainloop_lock(loop_);
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      pa_threaded_mainloop_unlock(loop_);
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  pa_threaded_mainloop* loop() const { return loop_; }
  pa_context* context() const { return context_; }
  std::string error_text() const { return pa_strerror(pa_context_errno(context_)); }

  // With the lock held: sleeps until a callback signals the loop.
  void wait() const { pa_threaded_mainloop_wait(loop_); }
  static void signal(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }

  // With the lock held: waits for an operation to end, then releases it.
  // False when libpulse could not even start it.
  bool finish(pa_operation* operation) const {
    if (operation == nullptr) return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) wait();
    pa_operation_unref(operation);
    return true;
  }

 private:
  PulseConnection() : loop_(pa_threaded_mainloop_new()) {}

  bool connect() {
    if (loop_ == nullptr) return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Murmurine");
    if (context_ == nullptr) return false;
    pa_context_set_state_callback(
        context_, [](pa_context*, void* loop) { signal(static_cast<pa_threaded_mainloop*>(loop)); }, loop_);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    if (pa_threaded_mainloop_start(loop_) < 0) return false;
    pa_threaded_mainloop_lock(loop_);
    pa_context_state_t state;
    while ((state = pa_context_get_state(context_)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) wait();
    pa_threaded_mainloop_unlock(loop_);
    return state == PA_CONTEXT_READY;
  }

  pa_threaded_mainloop* loop_;
  pa_context* context_ = nullptr;
};

class LoopLock {
 public:
  explicit LoopLock(const PulseConnection& connection) : loop_(connection.loop()) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

// The sample format and rate of the named source; nothing when it is absent.
std::optional<pa_sample_spec> source_spec(const PulseConnection& connection, const std::string& name) {
  struct Lookup {
    pa_threaded_mainloop* loop;
    std::optional<pa_sample_spec> spec;
  } lookup{connection.loop(), std::nullopt};
  LoopLock lock(connection);
  auto on_info = [](pa_context*, const pa_source_info* info, int end, void* user) {
    auto* found = static_cast<Lookup*>(user);
    if (end == 0 && info != nullptr) found->spec = info->sample_spec;
    PulseConnection::signal(found->loop);
  };
  connection.finish(pa_context_get_source_info_by_name(connection.context(), name.c_str(), on_info, &lookup));
  return lookup.spec;
}

// A record stream on one source, in 32-bit float at the requested channel
// count and rate (PulseAudio converts). Should the source go away while it
// runs, PulseAudio moves the stream to the default source.
// Threads: the event thread runs the callbacks under the loop's lock; every
// member is touched by the owner only under that lock, after `open`.
class PulseStream final : public InputStream {
 public:
  PulseStream(std::shared_ptr<PulseConnection> connection, std::unique_ptr<InputHandler> handler)
      : connection_(std::move(connection)), handler_(std::move(handler)) {}

  ~PulseStream() override {
    if (stream_ == nullptr) return;
    LoopLock lock(*connection_);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }

  // Connects the stream paused; play() starts it.
  tl::expected<void, std::string> open(const std::string& source, const InputConfig& config) {
    LoopLock lock(*connection_);
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, config.sample_rate, static_cast<std::uint8_t>(config.channels)};
    stream_ = pa_stream_new(connection_->context(), "Murmurine microphone", &spec, nullptr);
    if (stream_ == nullptr) return tl::unexpected(connection_->error_text());
    pa_stream_set_state_callback(stream_, &PulseStream::on_state, this);
    pa_stream_set_read_callback(stream_, &PulseStream::on_read, this);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUsec, &spec));
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_record(stream_, source.c_str(), &attributes, flags) < 0) {
      return tl::unexpected(connection_->error_text());
    }
    pa_stream_state_t state;
    while ((state = pa_stream_get_state(stream_)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(state)) {
      connection_->wait();
    }
    if (state != PA_STREAM_READY) return tl::unexpected(connection_->error_text());
    return {};
  }

  tl::expected<void, std::string> play() override {
    LoopLock lock(*connection_);
    struct Uncork {
      pa_threaded_mainloop* loop;
      bool succeeded = false;
    } uncork{connection_->loop()};
    auto on_done = [](pa_stream*, int success, void* user) {
      auto* result = static_cast<Uncork*>(user);
      result->succeeded = success != 0;
      PulseConnection::signal(result->loop);
    };
    if (!connection_->finish(pa_stream_cork(stream_, 0, on_done, &uncork)) || !uncork.succeeded) {
      return tl::unexpected(connection_->error_text());
    }
    playing_ = true;
    return {};
  }

 private:
  static void on_state(pa_stream* stream, void* user) {
    auto* self = static_cast<PulseStream*>(user);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (self->playing_ && !PA_STREAM_IS_GOOD(state)) self->handler_->on_error(self->connection_->error_text());
    PulseConnection::signal(self->connection_->loop());
  }

  // Hands every fragment that has arrived to the handler; a hole in the data
  // (null data of some length) is skipped, but still dropped.
  static void on_read(pa_stream* stream, std::size_t, void* user) {
    auto* self = static_cast<PulseStream*>(user);
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0) {
      if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) return;
      if (data != nullptr) self->handler_->on_data(data, bytes / sizeof(float));
      pa_stream_drop(stream);
    }
  }

  std::shared_ptr<PulseConnection> connection_;
  std::unique_ptr<InputHandler> handler_;
  pa_stream* stream_ = nullptr;
  bool playing_ = false;
};

class PulseSourceDevice final : public InputDevice {
 public:
  PulseSourceDevice(std::shared_ptr<PulseConnection> connection, std::string source)
      : connection_(std::move(connection)), source_(std::move(source)) {}

  // The source's own channel count and rate, in PulseAudio's float format.
  tl::expected<InputConfig, std::string> default_input_config() override {
    const auto spec = source_spec(*connection_, source_);
    if (!spec) return tl::unexpected<std::string>("the device is no longer available");
    return InputConfig{spec->channels, spec->rate, SampleFormat::F32};
  }

  tl::expected<std::unique_ptr<InputStream>, std::string> build_input_stream(
      const InputConfig& config, std::unique_ptr<InputHandler> handler) override {
    auto stream = std::make_unique<PulseStream>(connection_, std::move(handler));
    if (auto opened = stream->open(source_, config); !opened) return tl::unexpected(opened.error());
    return stream;
  }

 private:
  std::shared_ptr<PulseConnection> connection_;
  std::string source_;
};

class PulseSourceHost final : public AudioHost {
 public:
  explicit PulseSourceHost(std::string source) : source_(std::move(source)) {}

  std::unique_ptr<InputDevice> default_input_device() override {
    auto connection = PulseConnection::open();
    if (!connection || !source_spec(*connection, source_)) return nullptr;
    return std::make_unique<PulseSourceDevice>(std::move(connection), source_);
  }

 private:
  std::string source_;
};

}  // namespace

std::shared_ptr<AudioHost> pulse_source_host(std::string source_name) {
  return std::make_shared<PulseSourceHost>(std::move(source_name));
}

}  // namespace murmurine::audio::capture
