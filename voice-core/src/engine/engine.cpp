/*
 * Sets up the engine and holds its settings and the values that other threads read. The callback,
 * base URL, device key and session generation live in shared slots, so a thread with a reference
 * to a slot sees later changes and may outlive the engine. The settings setters turn their
 * argument into a value first and then go through change_config, which applies it and saves the
 * file.
 */
#include "engine/engine.h"

#include "analytics/analytics.h"
#include "config/persistence.h"

namespace murmurine::engine {

using config::ActivationMode;
using config::AppearanceMode;

// The slots exist from the start but are empty, so readers must cope with a missing value, not
// with a missing slot.
Engine::Engine(AudioHostFactory audio_hosts)
    : config_(config::load_config()),
      callback_slot_(std::make_shared<events::SharedSlot<events::EventCallback>>()),
      base_url_slot_(std::make_shared<events::SharedSlot<std::string>>()),
      device_key_slot_(std::make_shared<events::SharedSlot<std::string>>()),
      session_generation_slot_(std::make_shared<events::SharedSlot<std::uint64_t>>()),
      vad_engine_(vad::VadEngine::load()),
      audio_hosts_(std::move(audio_hosts)) {
  analytics::init();
}

Engine::~Engine() {
  // A listening capture's thread is not waited for: the microphone stops with
  // capture_, and the closed signal channel tells the thread to end.
  if (capture_thread_.joinable()) capture_thread_.detach();
}

void Engine::set_event_callback(events::EventCallback callback) { callback_slot_->store(std::move(callback)); }

void Engine::set_api_base_url(std::string url) { base_url_slot_->store(std::move(url)); }

void Engine::set_cloud_device_key(std::optional<std::string> key) {
  // An empty text counts as no key, so that a reader has just one case of absence to test.
  if (key && key->empty()) key.reset();
  // Key and count change together under the generation slot; with_device_key reads both under it
  // and so never pairs a new key with an old count. Clearing the key, or storing the same one
  // again, also counts as a new session.
  session_generation_slot_->with([&](std::optional<std::uint64_t>& generation) {
    device_key_slot_->store(std::move(key));
    generation = generation.value_or(0) + 1;
  });
}

void Engine::set_session_language(std::optional<std::string> language) {
  if (language && language->empty()) language.reset();
  session_language_ = std::move(language);
}

std::string Engine::config_json() const {
  return config_.serialize(config::JsonLayout::Compact).value_or(std::string());
}

// Saves after each call, even if the value is the same as before. As a template defined here, it
// can be used only within this file.
void Engine::change_config(auto&& change) {
  change(config_);
  config::save_config(config_);
}

void Engine::set_config_activation_mode(std::string_view mode) {
  // Any unknown text, like "toggle" itself, selects Toggle and is saved; the earlier mode is not
  // kept.
  ActivationMode value = ActivationMode::Toggle;
  if (mode == "push_to_talk") value = ActivationMode::PushToTalk;
  if (mode == "voice_activated") value = ActivationMode::VoiceActivated;
  change_config([&](config::EngineConfig& c) { c.activation_mode = value; });
}

void Engine::set_config_appearance(std::string_view appearance) {
  // Unknown texts fall back to Auto in the same way.
  AppearanceMode value = AppearanceMode::Auto;
  if (appearance == "light") value = AppearanceMode::Light;
  if (appearance == "dark") value = AppearanceMode::Dark;
  change_config([&](config::EngineConfig& c) { c.appearance_mode = value; });
}

void Engine::set_config_input_device(std::string device_id) {
  change_config([&](config::EngineConfig& c) { c.input_device_id = std::move(device_id); });
}

void Engine::set_config_input_language(std::string language) {
  change_config([&](config::EngineConfig& c) { c.input_language = std::move(language); });
}

void Engine::set_config_sound_effect_style(std::string style) {
  change_config([&](config::EngineConfig& c) { c.sound_effect_style = std::move(style); });
}

void Engine::set_config_launch_at_login(bool enabled) {
  change_config([&](config::EngineConfig& c) { c.launch_at_login = enabled; });
}

void Engine::set_config_screen_capture(bool enabled) {
  change_config([&](config::EngineConfig& c) { c.screen_capture_enabled = enabled; });
}

void Engine::set_config_shortcut(std::string_view which, std::string shortcut) {
  // Points at the chosen field of the settings, and stays null for an unknown name, which returns
  // before anything is saved.
  std::string config::EngineConfig::*field = nullptr;
  if (which == "push_to_talk") field = &config::EngineConfig::shortcut_push_to_talk;
  if (which == "toggle") field = &config::EngineConfig::shortcut_toggle;
  if (which == "assistant") field = &config::EngineConfig::shortcut_assistant;
  if (field == nullptr) return;
  change_config([&](config::EngineConfig& c) { c.*field = std::move(shortcut); });
}

}  // namespace murmurine::engine
