#include "events/emit.h"

#include "common/log.h"

namespace murmurine::events {
namespace {

// The slot whose callback this thread is running, if any.
thread_local const void* delivering = nullptr;

class Delivery {
 public:
  explicit Delivery(const void* slot) { delivering = slot; }
  ~Delivery() { delivering = nullptr; }
  Delivery(const Delivery&) = delete;
  Delivery& operator=(const Delivery&) = delete;
};

}  // namespace

void emit_event(const CallbackSlot& slot, EngineEvent event) {
  // The slot's lock is not re-entrant: an event raised on this thread from
  // inside its own callback would wait for itself.
  if (delivering == slot.get()) {
    log_line("[Murmurine] an event raised inside the callback was dropped");
    return;
  }
  slot->with([&](std::optional<EventCallback>& callback) {
    if (!callback) return;
    const Delivery delivery(slot.get());
    (*callback)(std::move(event));
  });
}

}  // namespace murmurine::events
