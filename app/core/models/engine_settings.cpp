/*
 * Maps the engine's settings JSON to the application's record, all or nothing: one missing or
 * mistyped key discards the whole document, and the record's own defaults never fill the gap.
 */
#include "core/models/engine_settings.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

EngineSettings readEngineSettings(JsonObjectReader& reader) {
  return {
      .launchAtLogin = reader.required<bool>("launch_at_login"),
      .activationMode = reader.required<QString>("activation_mode"),
      .appearanceMode = reader.required<QString>("appearance_mode"),
      .soundEffectStyle = reader.required<QString>("sound_effect_style"),
      .inputDeviceId = reader.required<QString>("input_device_id"),
      .inputLanguage = reader.required<QString>("input_language"),
      .screenCaptureEnabled = reader.required<bool>("screen_capture_enabled"),
      .shortcutPushToTalk = reader.required<QString>("shortcut_push_to_talk"),
      .shortcutToggle = reader.required<QString>("shortcut_toggle"),
      .shortcutAssistant = reader.required<QString>("shortcut_assistant"),
  };
}

}  // namespace

std::optional<EngineSettings> decodeEngineSettings(const QByteArray& json) {
  return decodeJsonRecord(json, readEngineSettings);
}

}  // namespace murmurine::core
