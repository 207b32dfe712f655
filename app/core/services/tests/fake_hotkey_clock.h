/*
 * Keeps delayed work in a list and runs it inside advanceTo, in order of due time and, for equal
 * times, in order of scheduling. A handle and the list share each entry, so destroying the handle
 * only marks it cancelled.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/services/hotkey_clock.h"

namespace murmurine::core {

// A clock that moves only when the test advances it, running the work that
// falls due on the way at its own due time.
class FakeHotkeyClock : public HotkeyClock {
 public:
  std::chrono::milliseconds now() const override { return now_; }

  std::unique_ptr<ScheduledWork> runAfter(std::chrono::milliseconds delay, std::function<void()> work) override {
    auto entry = std::make_shared<Entry>(Entry{now_ + delay, std::move(work)});
    entries_.push_back(entry);
    return std::make_unique<Handle>(entry);
  }

  void advanceTo(std::chrono::milliseconds time) {
    for (;;) {
      // Swept on each round, since work that has just run may have cancelled other entries.
      std::erase_if(entries_, [](const auto& entry) { return entry->cancelled; });
      auto next = std::min_element(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a->due < b->due; });
      if (next == entries_.end() || (*next)->due > time) break;
      const auto entry = *next;
      // Removed before it runs: the work may schedule more and so reallocate the list.
      entries_.erase(next);
      now_ = entry->due;
      entry->work();
    }
    now_ = time;
  }

 private:
  struct Entry {
    std::chrono::milliseconds due;
    std::function<void()> work;
    bool cancelled = false;
  };
  struct Handle : ScheduledWork {
    explicit Handle(std::shared_ptr<Entry> entry) : entry(std::move(entry)) {}
    ~Handle() override { entry->cancelled = true; }
    std::shared_ptr<Entry> entry;
  };

  std::chrono::milliseconds now_{100000};
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace murmurine::core
