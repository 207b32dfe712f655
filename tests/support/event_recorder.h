#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace murmurine::testing {

struct RecordedEvent {
  std::uint32_t kind;
  std::optional<std::string> text;
  float value = 0.0f;         // a state number or a level
  std::uint32_t capture = 0;  // the capture that raised it; 0 for none
};

// Collects the events that engine threads deliver and lets a test wait for
// them without sleeping.
class EventRecorder {
 public:
  void record(std::uint32_t kind, std::optional<std::string> text, float value = 0.0f, std::uint32_t capture = 0) {
    std::lock_guard lock(mutex_);
    events_.push_back({kind, std::move(text), value, capture});
    changed_.notify_all();
  }

  // Waits until `done(events)` holds; false on time-out.
  template <class Done>
  bool wait_until(Done done, std::chrono::milliseconds time_out = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, time_out, [&] { return done(std::as_const(events_)); });
  }

  // Waits until at least `count` events are in; false on time-out.
  bool wait_for(std::size_t count, std::chrono::milliseconds time_out = std::chrono::seconds(20)) {
    return wait_until([count](const std::vector<RecordedEvent>& events) { return events.size() >= count; }, time_out);
  }

  std::vector<RecordedEvent> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RecordedEvent> events_;  // guarded by mutex_
};

}  // namespace murmurine::testing
