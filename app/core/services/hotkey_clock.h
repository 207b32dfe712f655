#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace murmurine::core {

// Work waiting on the clock; destroying the handle cancels work that has
// not run yet.
class ScheduledWork {
 public:
  virtual ~ScheduledWork() = default;
};

// The time the hot-key gestures are measured with and the delayed work they
// schedule. Main thread only.
class HotkeyClock {
 public:
  virtual ~HotkeyClock() = default;
  // A steady time; only differences between two readings count.
  virtual std::chrono::milliseconds now() const = 0;
  // Runs `work` once on the main thread after `delay`.
  virtual std::unique_ptr<ScheduledWork> runAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

// The monotonic clock and the main event loop's timers.
class SteadyHotkeyClock : public HotkeyClock {
 public:
  std::chrono::milliseconds now() const override;
  std::unique_ptr<ScheduledWork> runAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
};

}  // namespace murmurine::core
