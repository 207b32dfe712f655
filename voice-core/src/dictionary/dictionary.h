#pragma once

#include <string>

#include "events/emit.h"

namespace murmurine::dictionary {

// The replacement rules of the key's holder. Success events carry the
// server's answer, the delete the identifier passed in; failures are
// dictionaryError.
void fetch_entries(events::CallbackSlot callback, std::string base, std::string device_key);
void add_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string match_text,
               std::string replacement);
void delete_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string id);

}  // namespace murmurine::dictionary
