#pragma once

#include <cstdint>
#include <string>

#include "events/emit.h"

namespace murmurine::history {

// One page of the request history, `limit` entries from `cursor` (empty: the
// first page), of `mode` (empty: every mode): historyLoaded with the server's
// answer, or historyError.
void fetch_history(events::CallbackSlot callback, std::string base, std::string device_key, std::string cursor,
                   std::string mode, std::uint32_t limit);

}  // namespace murmurine::history
