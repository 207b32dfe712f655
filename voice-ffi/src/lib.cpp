// The lifecycle, callback, settings and session functions of the C interface.

#include <cstdlib>
#include <cstring>

#include "build_settings_values.h"
#include "common/utf8.h"
#include "event_conversion.h"
#include "guard.h"
#include "handle.h"
#include "murmurine/voice.h"

using murmurine::non_empty_utf8;
using murmurine::utf8_or;
using murmurine::ffi::guarded;

namespace {

// Copies a text into memory that the C caller owns and hands back through voice_string_free. It
// uses malloc because that function calls free, so the two must change together. The extra byte
// holds the terminating NUL: a text of 5 characters takes 6 bytes.
char* new_c_string(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  // malloc reports exhaustion by returning NULL, not by throwing, so the guard around the callers
  // would not notice it without this check.
  if (copy == nullptr) murmurine::fatal_error("out of memory");
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

extern "C" {

VoiceEngine* voice_engine_create(void) {
  // A failed allocation or constructor throws into the guard and ends the process, so callers do
  // not get NULL back.
  return guarded(__func__, [] { return new VoiceEngine{}; });
}

// Deleting NULL does nothing. Any other handle must come from voice_engine_create and must not be
// used again afterwards.
void voice_engine_destroy(VoiceEngine* engine) {
  guarded(__func__, [&] { delete engine; });
}

// Each call makes a new copy, which the caller releases with voice_string_free.
char* voice_engine_version(void) {
  return guarded(__func__, [] { return new_c_string(MURMURINE_VERSION); });
}

// For texts returned by this interface only, since they come from malloc. NULL is allowed, as free
// ignores it.
void voice_string_free(char* text) { std::free(text); }

// The callback must be a real function, because the wrapper calls it for each event without a
// check. The context pointer is stored and passed back untouched, so what it points to must stay
// valid for as long as events can arrive.
void voice_engine_set_event_callback(VoiceEngine* engine, VoiceEventCallback callback, void* context) {
  guarded(__func__,
          [&] { engine->engine.set_event_callback(murmurine::ffi::make_forwarding_callback(callback, context)); });
}

char* voice_config_get(VoiceEngine* engine) {
  return guarded(__func__, [&] {
    std::string json = engine->engine.config_json();
    // C would read a text with a NUL inside only up to that byte. Clearing it gives the caller an
    // empty string, which is easier to recognise than JSON cut off in the middle.
    if (json.find('\0') != std::string::npos) json.clear();
    return new_c_string(json);
  });
}

void voice_config_set_activation_mode(VoiceEngine* engine, const char* mode) {
  // The fallback replaces text that is not valid UTF-8. A valid but unknown word goes to the
  // engine as it is, and the same holds for the appearance and the sound effect style below.
  guarded(__func__, [&] { engine->engine.set_config_activation_mode(utf8_or(mode, "toggle")); });
}

void voice_config_set_appearance(VoiceEngine* engine, const char* appearance) {
  guarded(__func__, [&] { engine->engine.set_config_appearance(utf8_or(appearance, "auto")); });
}

void voice_config_set_input_device(VoiceEngine* engine, const char* device_id) {
  guarded(__func__, [&] { engine->engine.set_config_input_device(utf8_or(device_id, "")); });
}

void voice_config_set_input_language(VoiceEngine* engine, const char* language) {
  guarded(__func__, [&] { engine->engine.set_config_input_language(utf8_or(language, "")); });
}

void voice_config_set_launch_at_login(VoiceEngine* engine, bool enabled) {
  guarded(__func__, [&] { engine->engine.set_config_launch_at_login(enabled); });
}

void voice_config_set_screen_capture(VoiceEngine* engine, bool enabled) {
  guarded(__func__, [&] { engine->engine.set_config_screen_capture(enabled); });
}

void voice_config_set_shortcut(VoiceEngine* engine, const char* which, const char* shortcut) {
  guarded(__func__, [&] { engine->engine.set_config_shortcut(utf8_or(which, ""), utf8_or(shortcut, "")); });
}

void voice_config_set_sound_effect_style(VoiceEngine* engine, const char* style) {
  guarded(__func__, [&] { engine->engine.set_config_sound_effect_style(utf8_or(style, "gentle")); });
}

void voice_set_api_base_url(VoiceEngine* engine, const char* url) {
  guarded(__func__, [&] { engine->engine.set_api_base_url(utf8_or(url, "")); });
}

// The key travels as an optional, so the engine can be told that there is none. The other device
// key and the session language work the same way.
void voice_set_cloud_device_key(VoiceEngine* engine, const char* key) {
  guarded(__func__, [&] { engine->engine.set_cloud_device_key(non_empty_utf8(key)); });
}

void voice_auth_set_device_key(VoiceEngine* engine, const char* key) {
  guarded(__func__, [&] { engine->engine.auth_set_device_key(non_empty_utf8(key)); });
}

void voice_set_request_mode(VoiceEngine* engine, const char* mode) {
  guarded(__func__, [&] {
    using murmurine::engine::RequestMode;
    // The comparison is exact, so "Assistant" with a capital selects dictation, as does any other
    // word. The mode must not be NULL, because strcmp reads it directly.
    engine->engine.set_request_mode(std::strcmp(mode, "assistant") == 0 ? RequestMode::Assistant
                                                                        : RequestMode::Dictation);
  });
}

void voice_set_session_language(VoiceEngine* engine, const char* language) {
  guarded(__func__, [&] { engine->engine.set_session_language(non_empty_utf8(language)); });
}

void voice_auth_set_claims_jwt(VoiceEngine*, const char*) {}

}  // extern "C"
