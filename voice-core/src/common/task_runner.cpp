/*
 * Runs queued tasks, oldest first, on detached threads that are started on demand and end when the
 * queue is empty. The mutex guards the queue and the count of running threads; tasks and refusals
 * are called outside it, so they may call submit themselves.
 */
#include "common/task_runner.h"

#include <system_error>
#include <thread>
#include <vector>

namespace murmurine {

void TaskRunner::submit(Task task, Refusal refuse) {
  {
    std::unique_lock lock(mutex_);
    if (waiting_.size() >= max_waiting_) {
      lock.unlock();
      refuse("too many tasks waiting");
      return;
    }
    waiting_.push_back({std::move(task), std::move(refuse)});
    if (running_ == max_threads_) return;
    // Counted before the thread exists, so that concurrent submits cannot start more than
    // max_threads_.
    ++running_;
  }
  std::string reason;
  try {
    std::thread([this] { work(); }).detach();
    return;
  } catch (const std::system_error& failure) {
    reason = failure.code().message();
  }
  std::vector<Entry> refused;
  {
    std::lock_guard lock(mutex_);
    --running_;
    // A running thread will reach the waiting tasks; with none, nothing would.
    if (running_ > 0) return;
    refused.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
    waiting_.clear();
  }
  for (Entry& entry : refused) entry.refuse(reason);
}

void TaskRunner::work() {
  for (;;) {
    Entry entry;
    {
      std::lock_guard lock(mutex_);
      if (waiting_.empty()) {
        // Falls under the same lock that found the queue empty; otherwise a submit could count on
        // a thread that will not look again.
        --running_;
        return;
      }
      entry = std::move(waiting_.front());
      waiting_.pop_front();
    }
    entry.task();
  }
}

TaskRunner& request_runner() {
  // Never destroyed: detached threads may still run at exit.
  static TaskRunner* const runner = new TaskRunner(16);
  return *runner;
}

}  // namespace murmurine
