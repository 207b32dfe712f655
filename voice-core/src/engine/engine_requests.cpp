/*
 * Starts the engine's server requests and decides whether their answers are still delivered. Most
 * methods pass a lambda to with_device_key, which supplies a copy of the device key and a callback
 * slot tied to the current session; the lambda hands both, with the moved texts, to the module
 * that does the request. The sign-in exchange and the logout use the engine's own callback slot
 * instead, so a change of key does not silence them. Sessions are told apart by the generation
 * count that each set_cloud_device_key call raises.
 */
#include "actions/actions.h"
#include "auth/auth.h"
#include "common/log.h"
#include "dictionary/dictionary.h"
#include "engine/engine.h"
#include "feedback/feedback.h"
#include "history/history.h"
#include "preferences/preferences.h"
#include "stats/stats.h"
#include "vocab/vocab.h"

namespace murmurine::engine {
namespace {

// The device-key gate: starts the request with a copy of the key and a
// callback of its own, or does nothing at all while the engine holds no key.
// That callback passes the request's events on only while the session it
// was sent in lasts: once the key is replaced or cleared, a late answer (a
// 401, fresh claims, a list) belongs to no one and is dropped. The session is
// checked just before each delivery, outside its lock, so that the callback
// may still call into the engine.
template <class Start>
void with_device_key(const Engine& engine, Start&& start) {
  std::optional<std::string> key;
  std::uint64_t generation = 0;
  // Key and count are read in one step, under the slot that set_cloud_device_key holds while it
  // changes both. Read separately, an old key could be paired with the new count, and its late
  // answer would pass as current. The generation slot is taken before the key slot here as there;
  // the opposite order could deadlock.
  engine.session_generation_slot()->with([&](std::optional<std::uint64_t>& current) {
    key = engine.device_key_slot()->copy();
    // A count never set reads as 0, here and in the check below, so the two agree.
    generation = current.value_or(0);
  });
  if (!key) return;
  // A slot for this request alone, filled before the request starts so that its first event finds
  // the callback in place.
  auto bound = std::make_shared<events::SharedSlot<events::EventCallback>>();
  // Keeps references to the shared slots and not to the engine, so an answer may still arrive
  // after the engine is gone.
  bound->store([callback = engine.callback_slot(), sessions = engine.session_generation_slot(),
                generation](events::EngineEvent event) {
    // For example, a request sent at count 3 is dropped once the count is 4, even if the same key
    // was stored again.
    if (sessions->copy().value_or(0) != generation) {
      log_line("[Murmurine] an answer to a session that has ended was dropped");
      return;
    }
    // Goes through the engine's slot at delivery time, so a callback replaced since the request
    // was sent gets the event.
    events::emit_event(callback, std::move(event));
  });
  // Runs after the generation slot has been released, and just once: the lambdas below move their
  // texts out.
  start(std::move(*key), events::CallbackSlot(std::move(bound)));
}

}  // namespace

// Needs no key, so it bypasses the gate, and its outcome is delivered whatever happens to the
// session meanwhile.
void Engine::auth_google_exchange(std::string base, std::string code, std::string machine_id) {
  auth::google_exchange(callback_slot_, std::move(base), std::move(code), std::move(machine_id));
}

void Engine::auth_refresh_claims(std::string base) {
  // Capturing by reference is enough, since with_device_key runs the lambda before it returns or
  // not at all. The other methods rely on this too.
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    auth::refresh_claims(std::move(callback), std::move(base), std::move(key));
  });
}

// Its answer changes nothing, so it outlives the session it ends.
void Engine::auth_logout(std::string base) {
  // The key is copied before the request starts, so it may be cleared right after this call.
  // Cleared before it, nothing is sent.
  if (std::optional<std::string> key = device_key_slot_->copy()) {
    auth::logout(callback_slot_, std::move(base), std::move(*key));
  }
}

void Engine::fetch_stats(std::string base, std::string period) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    stats::fetch_stats(std::move(callback), std::move(base), std::move(key), std::move(period));
  });
}

void Engine::fetch_daily_stats(std::string base, std::string period) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    stats::fetch_daily_stats(std::move(callback), std::move(base), std::move(key), std::move(period));
  });
}

// Cursor, mode and limit are passed on as given; no paging position is kept here, so the caller
// supplies the cursor for each page.
void Engine::fetch_history(std::string base, std::string cursor, std::string mode, std::uint32_t limit) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    history::fetch_history(std::move(callback), std::move(base), std::move(key), std::move(cursor), std::move(mode),
                           limit);
  });
}

void Engine::submit_feedback(std::string base, std::string request_id, std::string issue) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    feedback::submit_feedback(std::move(callback), std::move(base), std::move(key), std::move(request_id),
                              std::move(issue));
  });
}

void Engine::fetch_vocab(std::string base) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    vocab::fetch_entries(std::move(callback), std::move(base), std::move(key));
  });
}

void Engine::add_vocab_entry(std::string base, std::string word) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    vocab::add_entry(std::move(callback), std::move(base), std::move(key), std::move(word));
  });
}

void Engine::delete_vocab_entry(std::string base, std::string id) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    vocab::delete_entry(std::move(callback), std::move(base), std::move(key), std::move(id));
  });
}

void Engine::dictionary_fetch(std::string base) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    dictionary::fetch_entries(std::move(callback), std::move(base), std::move(key));
  });
}

// The texts all have the same type, so the compiler does not notice a swap; their order must match
// the called function.
void Engine::dictionary_add(std::string base, std::string match_text, std::string replacement) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    dictionary::add_entry(std::move(callback), std::move(base), std::move(key), std::move(match_text),
                          std::move(replacement));
  });
}

void Engine::dictionary_delete(std::string base, std::string id) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    dictionary::delete_entry(std::move(callback), std::move(base), std::move(key), std::move(id));
  });
}

void Engine::fetch_preferences(std::string base) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    preferences::fetch_preferences(std::move(callback), std::move(base), std::move(key));
  });
}

void Engine::save_preference(std::string base, std::string key, std::string value) {
  // Named device_key because key is already the name of the preference. Calling both key would
  // hide the outer one and send the device key in its place.
  with_device_key(*this, [&](std::string device_key, events::CallbackSlot callback) {
    preferences::save_preference(std::move(callback), std::move(base), std::move(device_key), std::move(key),
                                 std::move(value));
  });
}

void Engine::delete_preference(std::string base, std::string id) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    preferences::delete_preference(std::move(callback), std::move(base), std::move(key), std::move(id));
  });
}

// enabled is the wanted state and not a request to flip it; the engine keeps no copy of the
// current one.
void Engine::toggle_preference(std::string base, std::string id, bool enabled) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    preferences::toggle_preference(std::move(callback), std::move(base), std::move(key), std::move(id), enabled);
  });
}

void Engine::fetch_actions(std::string base) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    actions::fetch_actions(std::move(callback), std::move(base), std::move(key));
  });
}

// Takes the wanted state as well, so repeating a call asks for the same state again.
void Engine::toggle_action(std::string base, std::string id, bool enabled) {
  with_device_key(*this, [&](std::string key, events::CallbackSlot callback) {
    actions::toggle_action(std::move(callback), std::move(base), std::move(key), std::move(id), enabled);
  });
}

}  // namespace murmurine::engine
