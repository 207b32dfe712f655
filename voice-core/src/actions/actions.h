#pragma once

#include <string>

#include "events/emit.h"

namespace murmurine::actions {

// The voice actions of the key's holder: actionsLoaded with the server's
// answer, or actionsError.
void fetch_actions(events::CallbackSlot callback, std::string base, std::string device_key);

// Switches one action on or off. A success raises no event of its own: it
// starts fetch_actions with the same base and key, whose event follows.
void toggle_action(events::CallbackSlot callback, std::string base, std::string device_key, std::string id,
                   bool enabled);

}  // namespace murmurine::actions
