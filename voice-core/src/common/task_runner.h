#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace murmurine {

// Runs fire-and-forget tasks on at most `max_threads` detached threads at
// once; later tasks wait in order for a thread to finish its task, at most
// `max_waiting` of them. Threads are started as tasks come and end when none
// is waiting, so an idle runner holds no thread.
//
// Threads: any. `waiting_` and `running_` are guarded by `mutex_`.
class TaskRunner {
 public:
  using Task = std::function<void()>;
  // Receives the operating system's reason, e.g. "Resource temporarily unavailable".
  using Refusal = std::function<void(const std::string& reason)>;

  explicit TaskRunner(std::size_t max_threads, std::size_t max_waiting = SIZE_MAX)
      : max_threads_(max_threads), max_waiting_(max_waiting) {}
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // Queues `task`. When `max_waiting` tasks already wait, `task` is dropped
  // and its `refuse` is called on this thread instead. When no thread of the
  // runner is left to run it and none can be started, every waiting task is
  // dropped and its `refuse` is called on this thread.
  void submit(Task task, Refusal refuse);

 private:
  struct Entry {
    Task task;
    Refusal refuse;
  };
  void work();

  const std::size_t max_threads_;
  const std::size_t max_waiting_;
  std::mutex mutex_;
  std::deque<Entry> waiting_;
  std::size_t running_ = 0;
};

// The runner of the server requests, shared by every engine and kept to the
// end of the process.
TaskRunner& request_runner();

}  // namespace murmurine
