// Starting, stopping and cancelling captures.

#include <system_error>

#include "engine/capture_thread.h"
#include "engine/engine.h"

namespace murmurine::engine {
namespace {

// A stop sooner than this after the start is taken as a change of mind.
constexpr auto kShortestUpload = std::chrono::milliseconds(500);

}  // namespace

tl::expected<void, std::string> Engine::start_capture(std::optional<std::vector<std::uint8_t>> screenshot,
                                                      std::optional<std::string> clipboard,
                                                      std::optional<std::string> selected_text) {
  std::lock_guard lock(capture_mutex_);
  if (capture_state_ == CaptureState::Listening) return tl::unexpected<std::string>("Already listening");

  auto created = audio::capture::AudioCapture::create(audio_hosts_(config_.input_device_id));
  if (!created) return tl::unexpected(created.error());
  audio::capture::AudioCapture capture = std::move(*created);
  if (auto started = capture.start(); !started) return tl::unexpected(started.error());

  // Everything is prepared in locals and kept by the engine only once the
  // thread runs, so a thread that cannot start leaves the engine as it was.
  const auto started_at = std::chrono::steady_clock::now();
  const std::uint32_t identity = last_capture_identity_ + 1;
  auto [signals_out, signals_in] = make_capture_signal_channel();
  std::optional<std::string> language = session_language_;
  if (!language && !config_.input_language.empty()) language = config_.input_language;

  CaptureJob job{
      .samples = std::move(*capture.take_consumer()),
      .sample_rate = capture.sample_rate(),
      .signals = std::move(signals_in),
      .vad_session = vad_engine_ ? std::optional(vad_engine_->open_session()) : std::nullopt,
      .upload = {.callback_slot = callback_slot_,
                 .base_url_slot = base_url_slot_,
                 .device_key_slot = device_key_slot_,
                 .mode = request_mode_,
                 .language = std::move(language),
                 .screenshot = std::move(screenshot),
                 .clipboard = std::move(clipboard),
                 .selected_text = std::move(selected_text),
                 .capture = identity},
  };
  std::thread thread;
  try {
    thread = std::thread([job = std::move(job)]() mutable {
      // A failure of the capture thread ends that capture only; its watchdog
      // still reports the idle state.
      try {
        capture_thread(std::move(job));
      } catch (...) {
      }
    });
  } catch (const std::system_error& failure) {
    return tl::unexpected("Could not start the capture thread: " + failure.code().message());
  }

  capture_start_ = started_at;
  last_capture_identity_ = identity;
  capture_signals_ = std::move(signals_out);
  capture_ = std::move(capture);
  if (capture_thread_.joinable()) capture_thread_.detach();
  capture_thread_ = std::move(thread);
  capture_state_ = CaptureState::Listening;
  events::emit_event(callback_slot_, events::EngineEvent::state(events::EngineState::Listening).of_capture(identity));
  return {};
}

void Engine::stop_capture() {
  std::lock_guard lock(capture_mutex_);
  if (capture_state_ != CaptureState::Listening) return;
  if (std::chrono::steady_clock::now() - capture_start_ < kShortestUpload) {
    cancel_capture_locked();
    return;
  }
  // The stream stops before the signal, so no sample arrives after it.
  capture_->stop();
  if (capture_signals_) capture_signals_->send(CaptureSignal::Stop);
  capture_signals_.reset();
  if (capture_thread_.joinable())
    start_capture_watchdog(std::move(capture_thread_), last_capture_identity_, callback_slot_);
  capture_state_ = CaptureState::Stopped;
  capture_.reset();
}

void Engine::cancel_capture() {
  std::lock_guard lock(capture_mutex_);
  cancel_capture_locked();
}

void Engine::cancel_capture_locked() {
  if (capture_state_ != CaptureState::Listening) return;
  capture_->stop();
  if (capture_signals_) capture_signals_->send(CaptureSignal::Cancel);
  capture_signals_.reset();
  // The thread ends at its next look at the channel: one pause or one batch.
  if (capture_thread_.joinable()) capture_thread_.join();
  capture_.reset();
  capture_state_ = CaptureState::Idle;
  events::emit_event(callback_slot_,
                     events::EngineEvent::state(events::EngineState::Idle).of_capture(last_capture_identity_));
}

CaptureState Engine::capture_state() {
  std::lock_guard lock(capture_mutex_);
  return capture_state_;
}

}  // namespace murmurine::engine
