/*
 * Runs delayed work on single-shot Qt timers and reads time from the steady clock, so setting the
 * wall clock does not distort a measured interval.
 */
#include "core/services/hotkey_clock.h"

#include <QTimer>

namespace murmurine::core {
namespace {

class TimerWork : public ScheduledWork {
 public:
  TimerWork(std::chrono::milliseconds delay, std::function<void()> work) : timer_(new QTimer) {
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(work));
    timer_->start(delay);
  }
  // The work may be what destroys its own handle: the timer goes later.
  ~TimerWork() override {
    // Stopping is what cancels: until the deferred deletion runs, the timer could otherwise still
    // fire its work.
    timer_->stop();
    timer_->deleteLater();
  }

 private:
  QTimer* timer_;
};

}  // namespace

std::chrono::milliseconds SteadyHotkeyClock::now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::unique_ptr<ScheduledWork> SteadyHotkeyClock::runAfter(std::chrono::milliseconds delay,
                                                           std::function<void()> work) {
  return std::make_unique<TimerWork>(delay, std::move(work));
}

}  // namespace murmurine::core
