#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tl/expected.hpp>
#include <vector>

#include "audio/capture/audio_capture.h"
#include "audio/capture/chosen_input_host.h"
#include "config/settings.h"
#include "engine/capture_recorder.h"
#include "engine/request_mode.h"
#include "events/emit.h"
#include "vad/vad.h"

namespace murmurine::engine {

// Where captures come from: a fresh audio host per capture for the input
// device id configured at its start, so that the device is resolved anew each
// time.
using AudioHostFactory = std::function<std::shared_ptr<audio::capture::AudioHost>(const std::string& input_device_id)>;

// The capture control state. `Stopped` allows a start like `Idle`; the thread
// of a stopped capture may still be uploading.
enum class CaptureState { Idle = 0, Listening = 1, Stopped = 2 };

// The object behind the C interface's handle.
//
// Threads: the engine's own fields are touched only by the thread that calls
// the C interface, one call at a time. The three slots are shared with the
// threads the engine starts, each under its own mutex.
class Engine {
 public:
  // Reads config.json (defaults when unusable) and loads the voice-activity
  // model; never fails.
  explicit Engine(AudioHostFactory audio_hosts = audio::capture::input_audio_host);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Replaces the callback; a delivery in progress finishes first.
  void set_event_callback(events::EventCallback callback);

  // The base URL of the dictation upload; an empty text is stored as such.
  void set_api_base_url(std::string url);
  // The device key sent with server requests; nothing (or an empty text) clears it.
  void set_cloud_device_key(std::optional<std::string> key);
  void auth_set_device_key(std::optional<std::string> key) { set_cloud_device_key(std::move(key)); }
  // The language of the next captures, ahead of the configured one.
  void set_session_language(std::optional<std::string> language);

  // Takes effect at the next capture start.
  void set_request_mode(RequestMode mode) { request_mode_ = mode; }
  RequestMode request_mode() const { return request_mode_; }

  // The settings as compact JSON; empty when a text cannot be serialised.
  std::string config_json() const;
  const config::EngineConfig& config() const { return config_; }

  // Settings setters: each changes one field and saves config.json.
  void set_config_activation_mode(std::string_view mode);
  void set_config_appearance(std::string_view appearance);
  void set_config_input_device(std::string device_id);
  void set_config_input_language(std::string language);
  void set_config_sound_effect_style(std::string style);
  void set_config_launch_at_login(bool enabled);
  void set_config_screen_capture(bool enabled);
  // which: "push_to_talk", "toggle" or "assistant"; any other which changes
  // and saves nothing.
  void set_config_shortcut(std::string_view which, std::string shortcut);

  // Server requests (engine_requests.cpp). Each copies its texts, starts one
  // request thread and returns at once; the outcome arrives as one event. Every
  // request but the sign-in exchange carries the device key, and is dropped
  // without a thread or an event while the engine holds none.
  void auth_google_exchange(std::string base, std::string code, std::string machine_id);
  void auth_refresh_claims(std::string base);
  void auth_logout(std::string base);
  void fetch_stats(std::string base, std::string period);
  void fetch_daily_stats(std::string base, std::string period);
  void fetch_history(std::string base, std::string cursor, std::string mode, std::uint32_t limit);
  void submit_feedback(std::string base, std::string request_id, std::string issue);
  void fetch_vocab(std::string base);
  void add_vocab_entry(std::string base, std::string word);
  void delete_vocab_entry(std::string base, std::string id);
  void dictionary_fetch(std::string base);
  void dictionary_add(std::string base, std::string match_text, std::string replacement);
  void dictionary_delete(std::string base, std::string id);
  void fetch_preferences(std::string base);
  void save_preference(std::string base, std::string key, std::string value);
  void delete_preference(std::string base, std::string id);
  void toggle_preference(std::string base, std::string id, bool enabled);
  void fetch_actions(std::string base);
  void toggle_action(std::string base, std::string id, bool enabled);

  // Capture control (capture_control.cpp). Each takes the capture lock, so a
  // stop may come from another thread than the start. The Listening event of a
  // start and the Idle event of a cancel are delivered inside the call.
  //
  // Opens the configured input device (the default one when it is unset or
  // absent) and starts a capture thread; fails with
  // "Already listening" or the microphone's error text, changing nothing.
  tl::expected<void, std::string> start_capture(std::optional<std::vector<std::uint8_t>> screenshot,
                                                std::optional<std::string> clipboard,
                                                std::optional<std::string> selected_text);
  // Finishes the capture and hands it to a watchdog that reports Idle after
  // the upload; within half a second of the start it cancels instead.
  void stop_capture();
  // Discards the capture, waiting for its thread to end.
  void cancel_capture();
  CaptureState capture_state();

  const events::CallbackSlot& callback_slot() const { return callback_slot_; }
  const events::TextSlot& base_url_slot() const { return base_url_slot_; }
  const events::TextSlot& device_key_slot() const { return device_key_slot_; }
  // Counts the changes of the device key: each one starts a new session.
  // Taken before the key slot whenever both are; never held during a callback.
  const events::SlotRef<std::uint64_t>& session_generation_slot() const { return session_generation_slot_; }
  const std::optional<std::string>& session_language() const { return session_language_; }
  // The voice-activity detector, absent when its model failed to load; captures
  // open their sessions from it.
  const std::optional<vad::VadEngine>& vad_engine() const { return vad_engine_; }

 private:
  void change_config(auto&& change);
  void cancel_capture_locked();

  config::EngineConfig config_;
  std::optional<std::string> session_language_;  // never empty
  RequestMode request_mode_ = RequestMode::Dictation;
  events::CallbackSlot callback_slot_;
  events::TextSlot base_url_slot_;
  events::TextSlot device_key_slot_;  // never holds an empty text
  events::SlotRef<std::uint64_t> session_generation_slot_;
  std::optional<vad::VadEngine> vad_engine_;  // loaded once, shared read-only with the sessions

  // Capture control; guarded by capture_mutex_.
  std::mutex capture_mutex_;
  AudioHostFactory audio_hosts_;
  CaptureState capture_state_ = CaptureState::Idle;
  std::optional<audio::capture::AudioCapture> capture_;  // the listening capture's microphone
  std::optional<CaptureSignalSender> capture_signals_;
  std::chrono::steady_clock::time_point capture_start_;
  // The identity of the newest capture, which every event of it carries; 0
  // before the first.
  std::uint32_t last_capture_identity_ = 0;
  std::thread capture_thread_;  // the listening capture's thread; released unjoined with the engine
};

}  // namespace murmurine::engine
