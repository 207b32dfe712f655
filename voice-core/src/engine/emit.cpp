/*
 * Delivers an event while holding the slot, or drops it without a callback.
 */
#include "engine/emit.h"

namespace murmurine::engine {

void emit_event(const CallbackSlot& slot, EngineEvent event) {
  slot->with([&](std::optional<EventCallback>& callback) {
    if (callback) (*callback)(std::move(event));
  });
}

}  // namespace murmurine::engine
