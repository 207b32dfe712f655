#include "events/emit.h"

#include <utility>

#include "common/log.h"

namespace murmurine::events {
namespace {

// A callback this thread is running. Deliveries nest when one engine's
// callback makes another engine raise an event; each knows the one outside it.
class Delivery {
 public:
  explicit Delivery(const void* slot) : slot_(slot), outer_(std::exchange(innermost_, this)) {}
  ~Delivery() { innermost_ = outer_; }
  Delivery(const Delivery&) = delete;
  Delivery& operator=(const Delivery&) = delete;

  static bool running(const void* slot) {
    for (const Delivery* delivery = innermost_; delivery != nullptr; delivery = delivery->outer_) {
      if (delivery->slot_ == slot) return true;
    }
    return false;
  }

 private:
  const void* slot_;
  const Delivery* outer_;
  static thread_local const Delivery* innermost_;
};

thread_local const Delivery* Delivery::innermost_ = nullptr;

}  // namespace

void emit_event(const CallbackSlot& slot, EngineEvent event) {
  // The slot's lock is not re-entrant: an event raised on this thread from
  // inside its own callback, however deep, would wait for itself.
  if (Delivery::running(slot.get())) {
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
