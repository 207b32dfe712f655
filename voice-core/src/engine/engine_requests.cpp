#include "actions/actions.h"
#include "auth/auth.h"
#include "dictionary/dictionary.h"
#include "engine/engine.h"
#include "feedback/feedback.h"
#include "history/history.h"
#include "preferences/preferences.h"
#include "stats/stats.h"
#include "vocab/vocab.h"

namespace murmurine::engine {
namespace {

// The device-key gate: starts the request with a copy of the key, or does
// nothing at all while the engine holds none. The key is copied under the
// slot's lock and used outside it.
template <class Start>
void with_device_key(const events::TextSlot& key_slot, Start&& start) {
  if (std::optional<std::string> key = key_slot->copy()) start(std::move(*key));
}

}  // namespace

void Engine::auth_google_exchange(std::string base, std::string code, std::string machine_id) {
  auth::google_exchange(callback_slot_, std::move(base), std::move(code), std::move(machine_id));
}

void Engine::auth_refresh_claims(std::string base) {
  with_device_key(device_key_slot_,
                  [&](std::string key) { auth::refresh_claims(callback_slot_, std::move(base), std::move(key)); });
}

void Engine::auth_logout(std::string base) {
  with_device_key(device_key_slot_,
                  [&](std::string key) { auth::logout(callback_slot_, std::move(base), std::move(key)); });
}

void Engine::fetch_stats(std::string base, std::string period) {
  with_device_key(device_key_slot_, [&](std::string key) {
    stats::fetch_stats(callback_slot_, std::move(base), std::move(key), std::move(period));
  });
}

void Engine::fetch_daily_stats(std::string base, std::string period) {
  with_device_key(device_key_slot_, [&](std::string key) {
    stats::fetch_daily_stats(callback_slot_, std::move(base), std::move(key), std::move(period));
  });
}

void Engine::fetch_history(std::string base, std::string cursor, std::string mode, std::uint32_t limit) {
  with_device_key(device_key_slot_, [&](std::string key) {
    history::fetch_history(callback_slot_, std::move(base), std::move(key), std::move(cursor), std::move(mode), limit);
  });
}

void Engine::submit_feedback(std::string base, std::string request_id, std::string issue) {
  with_device_key(device_key_slot_, [&](std::string key) {
    feedback::submit_feedback(callback_slot_, std::move(base), std::move(key), std::move(request_id), std::move(issue));
  });
}

void Engine::fetch_vocab(std::string base) {
  with_device_key(device_key_slot_,
                  [&](std::string key) { vocab::fetch_entries(callback_slot_, std::move(base), std::move(key)); });
}

void Engine::add_vocab_entry(std::string base, std::string word) {
  with_device_key(device_key_slot_, [&](std::string key) {
    vocab::add_entry(callback_slot_, std::move(base), std::move(key), std::move(word));
  });
}

void Engine::delete_vocab_entry(std::string base, std::string id) {
  with_device_key(device_key_slot_, [&](std::string key) {
    vocab::delete_entry(callback_slot_, std::move(base), std::move(key), std::move(id));
  });
}

void Engine::dictionary_fetch(std::string base) {
  with_device_key(device_key_slot_,
                  [&](std::string key) { dictionary::fetch_entries(callback_slot_, std::move(base), std::move(key)); });
}

void Engine::dictionary_add(std::string base, std::string match_text, std::string replacement) {
  with_device_key(device_key_slot_, [&](std::string key) {
    dictionary::add_entry(callback_slot_, std::move(base), std::move(key), std::move(match_text),
                          std::move(replacement));
  });
}

void Engine::dictionary_delete(std::string base, std::string id) {
  with_device_key(device_key_slot_, [&](std::string key) {
    dictionary::delete_entry(callback_slot_, std::move(base), std::move(key), std::move(id));
  });
}

void Engine::fetch_preferences(std::string base) {
  with_device_key(device_key_slot_, [&](std::string key) {
    preferences::fetch_preferences(callback_slot_, std::move(base), std::move(key));
  });
}

void Engine::save_preference(std::string base, std::string key, std::string value) {
  with_device_key(device_key_slot_, [&](std::string device_key) {
    preferences::save_preference(callback_slot_, std::move(base), std::move(device_key), std::move(key),
                                 std::move(value));
  });
}

void Engine::delete_preference(std::string base, std::string id) {
  with_device_key(device_key_slot_, [&](std::string key) {
    preferences::delete_preference(callback_slot_, std::move(base), std::move(key), std::move(id));
  });
}

void Engine::toggle_preference(std::string base, std::string id, bool enabled) {
  with_device_key(device_key_slot_, [&](std::string key) {
    preferences::toggle_preference(callback_slot_, std::move(base), std::move(key), std::move(id), enabled);
  });
}

void Engine::fetch_actions(std::string base) {
  with_device_key(device_key_slot_,
                  [&](std::string key) { actions::fetch_actions(callback_slot_, std::move(base), std::move(key)); });
}

void Engine::toggle_action(std::string base, std::string id, bool enabled) {
  with_device_key(device_key_slot_, [&](std::string key) {
    actions::toggle_action(callback_slot_, std::move(base), std::move(key), std::move(id), enabled);
  });
}

}  // namespace murmurine::engine
