/*
 * Converts the engine settings to and from JSON. Writing builds an ordered object and prints it;
 * reading checks the text, parses it and sends the values found to `read_field` by member number.
 * That number ties together the key table, the switch and the array form, so all three must keep
 * the same order. A value of the wrong kind throws `InvalidConfig`, which `deserialize` catches
 * and turns into an empty result.
 */
#include "config/settings.h"

#include <array>
#include <nlohmann/json.hpp>

#include "common/json_parse.h"
#include "common/utf8.h"

namespace murmurine::config {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The position is the enumerator's value: "toggle" at 1 is `ActivationMode::Toggle`. Reordering
// either side alone would change what saved files mean. The table below follows the same rule.
constexpr std::array<std::string_view, 3> kActivationTexts = {"push_to_talk", "toggle", "voice_activated"};
constexpr std::array<std::string_view, 3> kAppearanceTexts = {"light", "dark", "auto"};

// A key's position is its case in `read_field` and its index in the array form.
constexpr std::array<std::string_view, 10> kKeys = {
    "launch_at_login", "activation_mode",        "appearance_mode",       "sound_effect_style", "input_device_id",
    "input_language",  "screen_capture_enabled", "shortcut_push_to_talk", "shortcut_toggle",    "shortcut_assistant"};

// Reading a value of the wrong kind throws; deserialize turns that into "invalid".
struct InvalidConfig {};

bool read_bool(const json& value) {
  // No conversion is attempted: the string "true" or the number 1 is refused.
  if (!value.is_boolean()) throw InvalidConfig{};
  return value.get<bool>();
}

std::string read_text(const json& value) {
  if (!value.is_string()) throw InvalidConfig{};
  return value.get<std::string>();
}

// An enumeration is its case text, or an object with that text as its only key
// and null as its value.
template <class Enum, size_t N>
Enum read_enum(const json& value, const std::array<std::string_view, N>& texts) {
  std::string text;
  if (value.is_string()) {
    text = value.get<std::string>();
  } else if (value.is_object() && value.size() == 1 && value.begin().value().is_null()) {
    text = value.begin().key();
  } else {
    throw InvalidConfig{};
  }
  for (size_t i = 0; i < N; ++i) {
    // The comparison is exact, so "Toggle" matches nothing and falls through to the throw.
    if (texts[i] == text) return static_cast<Enum>(i);
  }
  throw InvalidConfig{};
}

void read_field(EngineConfig& config, size_t index, const json& value) {
  // There is no default case: the callers keep `index` below `kKeys.size()`, and a new key needs
  // its own case here.
  switch (index) {
    case 0:
      config.launch_at_login = read_bool(value);
      break;
    case 1:
      config.activation_mode = read_enum<ActivationMode>(value, kActivationTexts);
      break;
    case 2:
      config.appearance_mode = read_enum<AppearanceMode>(value, kAppearanceTexts);
      break;
    case 3:
      config.sound_effect_style = read_text(value);
      break;
    case 4:
      config.input_device_id = read_text(value);
      break;
    case 5:
      config.input_language = read_text(value);
      break;
    case 6:
      config.screen_capture_enabled = read_bool(value);
      break;
    case 7:
      config.shortcut_push_to_talk = read_text(value);
      break;
    case 8:
      config.shortcut_toggle = read_text(value);
      break;
    case 9:
      config.shortcut_assistant = read_text(value);
      break;
  }
}

}  // namespace

// The mode indexes the table unchecked, so it must be one of the declared enumerators.
std::string_view to_text(ActivationMode mode) { return kActivationTexts[static_cast<size_t>(mode)]; }
std::string_view to_text(AppearanceMode mode) { return kAppearanceTexts[static_cast<size_t>(mode)]; }

tl::expected<std::string, std::string> EngineConfig::serialize(JsonLayout layout) const {
  // `ordered_json` keeps insertion order, whereas plain `json` would sort the keys, so these
  // assignments fix the order in the file.
  ordered_json object;
  object["launch_at_login"] = launch_at_login;
  object["activation_mode"] = to_text(activation_mode);
  object["appearance_mode"] = to_text(appearance_mode);
  object["sound_effect_style"] = sound_effect_style;
  object["input_device_id"] = input_device_id;
  object["input_language"] = input_language;
  object["screen_capture_enabled"] = screen_capture_enabled;
  object["shortcut_push_to_talk"] = shortcut_push_to_talk;
  object["shortcut_toggle"] = shortcut_toggle;
  object["shortcut_assistant"] = shortcut_assistant;
  try {
    // An indent of -1 prints everything on one line without spaces. `dump` throws when a string is
    // not valid UTF-8.
    return object.dump(layout == JsonLayout::Pretty ? 2 : -1);
  } catch (const json::exception& error) {
    return tl::unexpected(std::string(error.what()));
  }
}

std::optional<EngineConfig> EngineConfig::deserialize(std::string_view text) {
  // A byte-order mark is not white space: the text must be one JSON value.
  if (!is_valid_utf8(text) || text.starts_with("\xEF\xBB\xBF")) return std::nullopt;

  const std::optional<json> parsed = parse_json_without_duplicates(text);
  if (!parsed) return std::nullopt;
  const json& root = *parsed;

  // Starts from the defaults, so a key or array element that is absent leaves its member
  // untouched.
  EngineConfig config;
  try {
    if (root.is_object()) {
      for (size_t i = 0; i < kKeys.size(); ++i) {
        // Looks up the known keys rather than walking the object, so unknown members are ignored
        // whatever their value.
        if (auto member = root.find(std::string(kKeys[i])); member != root.end()) read_field(config, i, *member);
      }
    } else if (root.is_array()) {
      if (root.size() > kKeys.size()) return std::nullopt;
      // A shorter array is accepted: [true] sets `launch_at_login` and nothing else.
      for (size_t i = 0; i < root.size(); ++i) read_field(config, i, root[i]);
    } else {
      return std::nullopt;
    }
  } catch (const InvalidConfig&) {
    // Members read before the bad value are lost with the local `config`.
    return std::nullopt;
  }
  return config;
}

}  // namespace murmurine::config
