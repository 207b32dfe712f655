#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace murmurine::config {

enum class ActivationMode { PushToTalk, Toggle, VoiceActivated };
enum class AppearanceMode { Light, Dark, Auto };

// Both layouts hold the same ten members in declaration order.
enum class JsonLayout {
  Pretty,   // the file: two-space indent, ": ", no final newline
  Compact,  // what the application reads: no white space at all
};

// The engine settings, persisted as config.json. Owned by the engine and
// touched only by the thread that calls the C interface.
struct EngineConfig {
  bool launch_at_login = false;
  ActivationMode activation_mode = ActivationMode::Toggle;
  AppearanceMode appearance_mode = AppearanceMode::Auto;
  std::string sound_effect_style = "gentle";
  std::string input_device_id;
  std::string input_language;
  bool screen_capture_enabled = true;
  std::string shortcut_push_to_talk = "\u2318\u21e7D";
  std::string shortcut_toggle = "\u2303\\";
  std::string shortcut_assistant = "\u2325Space";

  // The JSON text; fails with the writer's message when a text is not UTF-8.
  tl::expected<std::string, std::string> serialize(JsonLayout layout) const;

  // A record read by the file's rules: the ten keys of an object (or the
  // elements of an array in member order), absent ones at their defaults.
  // Nothing when any rule fails: a file is never partly applied.
  static std::optional<EngineConfig> deserialize(std::string_view json);

  bool operator==(const EngineConfig&) const = default;
};

std::string_view to_text(ActivationMode mode);
std::string_view to_text(AppearanceMode mode);

}  // namespace murmurine::config
