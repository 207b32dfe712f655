#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "common/fatal.h"

namespace murmurine::events {

// A value shared between the engine and the threads it starts. Each thread
// keeps its own reference (a shared_ptr), so a slot outlives the engine while a
// request or capture still uses it. All access goes through `with`, under the
// slot's mutex.
//
// A failure that escapes while the mutex is held poisons the slot: the value
// may be half-changed, so every later lock treats it as a fatal error.
template <class T>
class SharedSlot {
 public:
  // Runs `action(std::optional<T>&)` under the mutex and returns its result.
  template <class Action>
  auto with(Action&& action) {
    std::lock_guard lock(mutex_);
    if (poisoned_) fatal_error("a shared engine slot was poisoned by an earlier failure");
    try {
      return action(value_);
    } catch (...) {
      poisoned_ = true;
      throw;
    }
  }

  std::optional<T> copy() {
    return with([](std::optional<T>& value) { return value; });
  }

  void store(std::optional<T> next) {
    with([&](std::optional<T>& value) { value = std::move(next); });
  }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;   // guarded by mutex_
  std::optional<T> value_;  // guarded by mutex_
};

template <class T>
using SlotRef = std::shared_ptr<SharedSlot<T>>;

}  // namespace murmurine::events
