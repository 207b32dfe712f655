#pragma once

#include <string>

#include "events/emit.h"

namespace murmurine::preferences {

// The preferences of the key's holder. Success events carry the server's
// answer, the delete the identifier passed in; failures are preferencesError.
void fetch_preferences(events::CallbackSlot callback, std::string base, std::string device_key);
void save_preference(events::CallbackSlot callback, std::string base, std::string device_key, std::string key,
                     std::string value);
void delete_preference(events::CallbackSlot callback, std::string base, std::string device_key, std::string id);
void toggle_preference(events::CallbackSlot callback, std::string base, std::string device_key, std::string id,
                       bool enabled);

}  // namespace murmurine::preferences
