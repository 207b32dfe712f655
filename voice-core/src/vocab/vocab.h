#pragma once

#include <string>

#include "events/emit.h"

namespace murmurine::vocab {

// The vocabulary words ("vocabulary hints") of the key's holder. Success
// events carry the server's answer, the delete the identifier passed in;
// failures are vocabError.
void fetch_entries(events::CallbackSlot callback, std::string base, std::string device_key);
void add_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string word);
void delete_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string id);

}  // namespace murmurine::vocab
