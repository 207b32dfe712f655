// The server request functions of the C interface: each copies its texts
// (invalid UTF-8 becomes its substitute) and forwards them to the engine.

#include <string>

#include "common/utf8.h"
#include "guard.h"
#include "handle.h"
#include "murmurine/voice.h"

using murmurine::utf8_or;
using murmurine::ffi::guarded;

namespace {

// For parameters the caller must supply: the pointer goes straight to utf8_or. The result is a
// std::string of its own, so the engine is not handed the caller's buffer.
std::string text(const char* value) { return utf8_or(value, ""); }

// For parameters that may be left out: NULL is caught before utf8_or sees it and becomes an empty
// string. Only the history request uses it.
std::string text_or_empty(const char* value) { return value != nullptr ? text(value) : std::string(); }

}  // namespace

extern "C" {

// As in the other requests here, the server's base address comes with each call, and nothing is
// returned to the caller. An exception thrown while the request is handed over ends the process
// through the guard.
void voice_auth_google_exchange(VoiceEngine* engine, const char* base, const char* code, const char* machine_id) {
  guarded(__func__, [&] { engine->engine.auth_google_exchange(text(base), text(code), text(machine_id)); });
}

void voice_auth_refresh_claims(VoiceEngine* engine, const char* base) {
  guarded(__func__, [&] { engine->engine.auth_refresh_claims(text(base)); });
}

void voice_auth_logout(VoiceEngine* engine, const char* base) {
  guarded(__func__, [&] { engine->engine.auth_logout(text(base)); });
}

void voice_fetch_stats(VoiceEngine* engine, const char* base, const char* period) {
  // A period that is not valid UTF-8 becomes "month"; other words are passed on unchecked. The
  // daily figures follow the same rule, so keep the two defaults alike.
  guarded(__func__, [&] { engine->engine.fetch_stats(text(base), utf8_or(period, "month")); });
}

void voice_fetch_daily_stats(VoiceEngine* engine, const char* base, const char* period) {
  guarded(__func__, [&] { engine->engine.fetch_daily_stats(text(base), utf8_or(period, "month")); });
}

// Cursor and mode may be NULL, which the engine receives as empty strings. The limit is passed on
// without a range check here, 0 included.
void voice_fetch_history(VoiceEngine* engine, const char* base, const char* cursor, const char* mode, uint32_t limit) {
  guarded(__func__,
          [&] { engine->engine.fetch_history(text(base), text_or_empty(cursor), text_or_empty(mode), limit); });
}

void voice_submit_feedback(VoiceEngine* engine, const char* base, const char* request_id, const char* issue) {
  guarded(__func__, [&] { engine->engine.submit_feedback(text(base), text(request_id), text(issue)); });
}

// The analytics test shows that this call sends GET /v1/dictionary, so the route does not follow
// the function's name. voice_dictionary_fetch goes through a different engine method.
void voice_vocab_fetch(VoiceEngine* engine, const char* base) {
  guarded(__func__, [&] { engine->engine.fetch_vocab(text(base)); });
}

void voice_vocab_add(VoiceEngine* engine, const char* base, const char* word) {
  guarded(__func__, [&] { engine->engine.add_vocab_entry(text(base), text(word)); });
}

void voice_vocab_delete(VoiceEngine* engine, const char* base, const char* id) {
  guarded(__func__, [&] { engine->engine.delete_vocab_entry(text(base), text(id)); });
}

void voice_dictionary_fetch(VoiceEngine* engine, const char* base) {
  guarded(__func__, [&] { engine->engine.dictionary_fetch(text(base)); });
}

void voice_dictionary_add(VoiceEngine* engine, const char* base, const char* match_text, const char* replacement) {
  guarded(__func__, [&] { engine->engine.dictionary_add(text(base), text(match_text), text(replacement)); });
}

void voice_dictionary_delete(VoiceEngine* engine, const char* base, const char* id) {
  guarded(__func__, [&] { engine->engine.dictionary_delete(text(base), text(id)); });
}

void voice_fetch_preferences(VoiceEngine* engine, const char* base) {
  guarded(__func__, [&] { engine->engine.fetch_preferences(text(base)); });
}

// Key and value are both plain text here; no check or conversion of the value takes place before
// the engine gets it.
void voice_save_preference(VoiceEngine* engine, const char* base, const char* key, const char* value) {
  guarded(__func__, [&] { engine->engine.save_preference(text(base), text(key), text(value)); });
}

void voice_delete_preference(VoiceEngine* engine, const char* base, const char* id) {
  guarded(__func__, [&] { engine->engine.delete_preference(text(base), text(id)); });
}

// The caller passes the wanted state, so this does not flip the current one: two calls with true
// both ask for enabled.
void voice_toggle_preference(VoiceEngine* engine, const char* base, const char* id, bool enabled) {
  guarded(__func__, [&] { engine->engine.toggle_preference(text(base), text(id), enabled); });
}

void voice_fetch_actions(VoiceEngine* engine, const char* base) {
  guarded(__func__, [&] { engine->engine.fetch_actions(text(base)); });
}

// As with preferences, enabled is the state to set and not a request to invert it.
void voice_toggle_action(VoiceEngine* engine, const char* base, const char* id, bool enabled) {
  guarded(__func__, [&] { engine->engine.toggle_action(text(base), text(id), enabled); });
}

}  // extern "C"
