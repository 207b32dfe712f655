#include "events/emit.h"

namespace murmurine::events {

void emit_event(const CallbackSlot& slot, EngineEvent event) {
  slot->with([&](std::optional<EventCallback>& callback) {
    if (callback) (*callback)(std::move(event));
  });
}

}  // namespace murmurine::events
