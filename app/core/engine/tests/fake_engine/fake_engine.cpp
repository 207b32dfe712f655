// A stand-in for the engine library: every function of voice.h records its
// call and does nothing else, except what a test scripts.
#include "fake_engine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

// The C interface hands out pointers to this type, and an empty definition is enough for new and
// delete. A handle has no state of its own: its address is its identity, looked up in
// State::handles, and every script and record belongs to the whole process.
struct VoiceEngine {};

namespace murmurine::testing::fake_engine {
namespace {

// Two locks, because a callback may itself call voice functions, which take mutex to record
// themselves. Taking mutex while holding callbackMutex is therefore allowed, and the reverse order
// must not be introduced, or two threads could deadlock. Neither lock is recursive.
struct State {
  std::mutex mutex;
  std::vector<EngineCall> calls;           // guarded by mutex
  std::set<const VoiceEngine*> handles;    // live handles; guarded by mutex
  bool createReturnsNull = false;          // guarded by mutex
  std::string configText = "{}";           // guarded by mutex
  bool startCaptureResult = true;          // guarded by mutex
  std::uint32_t newestCapture = 0;         // guarded by mutex
  std::mutex callbackMutex;                // held while calling back, like the engine's callback lock
  std::optional<Registration> registered;  // guarded by callbackMutex
};

// Created on first use, which C++ makes thread-safe, and never deleted, so threads that still call
// in while the process exits find live mutexes.
State& state() {
  static auto* const instance = new State;
  return *instance;
}

// Keeps a null pointer apart from an empty text: null becomes an empty optional, "" becomes an
// optional holding "". The characters are copied, so the caller may free its text afterwards.
std::optional<std::string> argument(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}
std::optional<std::string> argument(bool value) { return value ? "true" : "false"; }
// Overloads are picked by the exact argument type. A plain int would be ambiguous between this one
// and bool, so lengths and limits must arrive as std::uint32_t.
std::optional<std::string> argument(std::uint32_t value) { return std::to_string(value); }
// Only compares the address and never dereferences it, so a handle that was already deleted can
// still be described. It takes mutex, so callers must not hold it.
std::optional<std::string> argument(VoiceEngine* engine) {
  if (engine == nullptr) return "NULL";
  std::lock_guard lock(state().mutex);
  return state().handles.contains(engine) ? "engine" : "destroyed engine";
}

// Turns each argument into text through the argument overloads, in call order. With no arguments
// the list is empty, as for voice_analytics_reset_identity.
template <class... Arguments>
void record(const char* function, Arguments... arguments) {
  // Built before the lock is taken, since the handle overload of argument locks the same mutex.
  // The handle is thus described as it stands on entry to the voice function.
  EngineCall call{function, {argument(arguments)...}};
  std::lock_guard lock(state().mutex);
  state().calls.push_back(std::move(call));
}

// strdup allocates with malloc, which pairs with std::free in voice_string_free. The caller owns
// the result.
char* copyText(const std::string& text) { return strdup(text.c_str()); }

// Passes no capture, so the event carries the newest capture number. Call it with neither lock
// held, because raise takes both in turn.
void raiseState(float value) { raise(VOICE_EVENT_STATE_CHANGED, std::nullopt, value); }

}  // namespace

// Returns a copy, so a test can inspect it while other threads go on recording.
std::vector<EngineCall> calls() {
  std::lock_guard lock(state().mutex);
  return state().calls;
}

// Empties the log only. Scripts, live handles, the capture number and the registration carry over
// to the next test in the same process.
void clearCalls() {
  std::lock_guard lock(state().mutex);
  state().calls.clear();
}

void setCreateReturnsNull(bool returnsNull) {
  std::lock_guard lock(state().mutex);
  state().createReturnsNull = returnsNull;
}

void setConfigText(const std::string& json) {
  std::lock_guard lock(state().mutex);
  state().configText = json;
}

void setStartCaptureResult(bool started) {
  std::lock_guard lock(state().mutex);
  state().startCaptureResult = started;
}

std::uint32_t newestCapture() {
  std::lock_guard lock(state().mutex);
  return state().newestCapture;
}

std::optional<Registration> registration() {
  std::lock_guard lock(state().callbackMutex);
  return state().registered;
}

// The lock stays held until the callback returns, so the callback must not register a callback,
// raise another event or start a capture that succeeds: each would lock callbackMutex again on the
// same thread.
bool raise(const VoiceEvent& event) {
  std::lock_guard lock(state().callbackMutex);
  if (!state().registered) return false;
  state().registered->callback(&event, state().registered->context);
  return true;
}

bool raise(std::uint32_t kind, const std::optional<std::string>& text, float value,
           std::optional<std::uint32_t> capture) {
  // Value-initialized, so fields not set below, such as the band count, are zero. The record and
  // its text live only until raise returns, so a callback that needs them later must copy them.
  VoiceEvent event{};
  event.kind = kind;
  event.text = text ? text->c_str() : nullptr;
  event.value = value;
  // value_or evaluates its argument even when a capture was given, so newestCapture always locks
  // mutex here. It is released again before the callback lock is taken.
  event.capture = capture.value_or(newestCapture());
  return raise(event);
}

}  // namespace murmurine::testing::fake_engine

using namespace murmurine::testing::fake_engine;

extern "C" {

// A call scripted to fail is still recorded, but adds no handle. Recording comes first because
// record takes the mutex that the rest of the body holds.
VoiceEngine* voice_engine_create(void) {
  record(__func__);
  std::lock_guard lock(state().mutex);
  if (state().createReturnsNull) return nullptr;
  auto* engine = new VoiceEngine;
  state().handles.insert(engine);
  return engine;
}

// Recorded before the handle is erased, so a first destroy reads "engine" and a second one on the
// same handle "destroyed engine". Only an address found in the set is deleted, which makes the
// second call and a null handle harmless.
void voice_engine_destroy(VoiceEngine* engine) {
  record(__func__, engine);
  std::lock_guard lock(state().mutex);
  if (state().handles.erase(engine) != 0) delete engine;
}

char* voice_engine_version(void) {
  record(__func__);
  return copyText("0.1.0");
}

void voice_string_free(char* text) {
  // Must precede the free, as it reads the text. Null is recorded as nothing, and freeing it has
  // no effect.
  record(__func__, static_cast<const char*>(text));
  std::free(text);
}

// There is one registration for the process, and the latest replaces it whichever engine is named.
// Taking callbackMutex makes this wait for a callback running on another thread, so the old
// context is no longer in use on return.
void voice_engine_set_event_callback(VoiceEngine* engine, VoiceEventCallback callback, void* context) {
  record(__func__, engine);
  std::lock_guard lock(state().callbackMutex);
  state().registered = Registration{callback, context};
}

// Each call returns a fresh copy for the caller to release with voice_string_free.
char* voice_config_get(VoiceEngine* engine) {
  record(__func__, engine);
  std::lock_guard lock(state().mutex);
  return copyText(state().configText);
}

// The setters leave the configuration text alone: after any of them, voice_config_get still
// returns what setConfigText last supplied.
void voice_config_set_activation_mode(VoiceEngine* engine, const char* mode) { record(__func__, engine, mode); }
void voice_config_set_appearance(VoiceEngine* engine, const char* appearance) { record(__func__, engine, appearance); }
void voice_config_set_input_device(VoiceEngine* engine, const char* device_id) { record(__func__, engine, device_id); }
void voice_config_set_input_language(VoiceEngine* engine, const char* language) { record(__func__, engine, language); }
void voice_config_set_launch_at_login(VoiceEngine* engine, bool enabled) { record(__func__, engine, enabled); }
void voice_config_set_screen_capture(VoiceEngine* engine, bool enabled) { record(__func__, engine, enabled); }
void voice_config_set_shortcut(VoiceEngine* engine, const char* which, const char* shortcut) {
  record(__func__, engine, which, shortcut);
}
void voice_config_set_sound_effect_style(VoiceEngine* engine, const char* style) { record(__func__, engine, style); }

void voice_set_api_base_url(VoiceEngine* engine, const char* url) { record(__func__, engine, url); }
void voice_set_cloud_device_key(VoiceEngine* engine, const char* key) { record(__func__, engine, key); }
void voice_auth_set_device_key(VoiceEngine* engine, const char* key) { record(__func__, engine, key); }
void voice_set_request_mode(VoiceEngine* engine, const char* mode) { record(__func__, engine, mode); }
void voice_set_session_language(VoiceEngine* engine, const char* language) { record(__func__, engine, language); }
void voice_auth_set_claims_jwt(VoiceEngine* engine, const char* claims_jwt) { record(__func__, engine, claims_jwt); }

bool voice_engine_start_capture(VoiceEngine* engine, const uint8_t* screenshot, uint32_t screenshot_length,
                                const char* clipboard, const char* selected_text) {
  // The screenshot comes with a length and no terminating zero, while record takes C strings, so
  // it is copied into a string that ends in one. A null screenshot is passed on as null, which
  // keeps it distinct from an empty one.
  const std::string bytes =
      screenshot != nullptr ? std::string(reinterpret_cast<const char*>(screenshot), screenshot_length) : "";
  record(__func__, engine, screenshot != nullptr ? bytes.c_str() : nullptr, screenshot_length, clipboard,
         selected_text);
  bool started;
  {
    // The scope releases mutex before the event is raised, since raising locks it again. Result
    // and number are settled under one lock: the first successful start makes the number 1, and a
    // refused start leaves it unchanged and raises nothing.
    std::lock_guard lock(state().mutex);
    started = state().startCaptureResult;
    if (started) ++state().newestCapture;
  }
  if (started) raiseState(1.0f);
  return started;
}

// Raises no event, unlike cancelling. A test that needs the states or the transcription after a
// stop raises them itself.
void voice_engine_stop_capture(VoiceEngine* engine) { record(__func__, engine); }

// Raises state 0 whether or not a capture is running, with the newest capture number, before it
// returns.
void voice_engine_cancel_capture(VoiceEngine* engine) {
  record(__func__, engine);
  raiseState(0.0f);
}

// The requests from here on return at once without a reply. A test plays the server's answer by
// raising the matching event.
void voice_auth_google_exchange(VoiceEngine* engine, const char* base, const char* code, const char* machine_id) {
  record(__func__, engine, base, code, machine_id);
}
void voice_auth_refresh_claims(VoiceEngine* engine, const char* base) { record(__func__, engine, base); }
void voice_auth_logout(VoiceEngine* engine, const char* base) { record(__func__, engine, base); }
void voice_fetch_stats(VoiceEngine* engine, const char* base, const char* period) {
  record(__func__, engine, base, period);
}
void voice_fetch_daily_stats(VoiceEngine* engine, const char* base, const char* period) {
  record(__func__, engine, base, period);
}
// A first page with a null cursor and a limit of 50 is recorded with nothing as its third argument
// and "50" as its last.
void voice_fetch_history(VoiceEngine* engine, const char* base, const char* cursor, const char* mode, uint32_t limit) {
  record(__func__, engine, base, cursor, mode, limit);
}
void voice_submit_feedback(VoiceEngine* engine, const char* base, const char* request_id, const char* issue) {
  record(__func__, engine, base, request_id, issue);
}
void voice_vocab_fetch(VoiceEngine* engine, const char* base) { record(__func__, engine, base); }
void voice_vocab_add(VoiceEngine* engine, const char* base, const char* word) { record(__func__, engine, base, word); }
void voice_vocab_delete(VoiceEngine* engine, const char* base, const char* id) { record(__func__, engine, base, id); }
void voice_dictionary_fetch(VoiceEngine* engine, const char* base) { record(__func__, engine, base); }
void voice_dictionary_add(VoiceEngine* engine, const char* base, const char* match_text, const char* replacement) {
  record(__func__, engine, base, match_text, replacement);
}
void voice_dictionary_delete(VoiceEngine* engine, const char* base, const char* id) {
  record(__func__, engine, base, id);
}
void voice_fetch_preferences(VoiceEngine* engine, const char* base) { record(__func__, engine, base); }
void voice_save_preference(VoiceEngine* engine, const char* base, const char* key, const char* value) {
  record(__func__, engine, base, key, value);
}
void voice_delete_preference(VoiceEngine* engine, const char* base, const char* id) {
  record(__func__, engine, base, id);
}
void voice_toggle_preference(VoiceEngine* engine, const char* base, const char* id, bool enabled) {
  record(__func__, engine, base, id, enabled);
}
void voice_fetch_actions(VoiceEngine* engine, const char* base) { record(__func__, engine, base); }
void voice_toggle_action(VoiceEngine* engine, const char* base, const char* id, bool enabled) {
  record(__func__, engine, base, id, enabled);
}

// The analytics functions take no handle, so the first recorded argument is the event name or
// email itself.
void voice_analytics_capture(const char* event, const char* properties_json) {
  record(__func__, event, properties_json);
}
void voice_analytics_identify(const char* email) { record(__func__, email); }
void voice_analytics_reset_identity(void) { record(__func__); }
void voice_analytics_track_app_opened(void) { record(__func__); }

}  // extern "C"
