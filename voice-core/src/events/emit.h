#pragma once

#include <functional>
#include <string>

#include "events/event.h"
#include "events/shared_slot.h"

namespace murmurine::events {

// The installed callback: takes one event by value, may be called from any
// engine thread.
using EventCallback = std::function<void(EngineEvent)>;
using CallbackSlot = SlotRef<EventCallback>;
using TextSlot = SlotRef<std::string>;

// The emission rule every engine thread follows: lock the callback slot, call
// the callback with the event on this thread while holding the lock, or drop
// the event when no callback is installed yet. An event raised on the same
// thread from inside the callback (a call back into the engine that fails at
// once) is dropped after a line on standard error instead of deadlocking.
void emit_event(const CallbackSlot& slot, EngineEvent event);

}  // namespace murmurine::events
