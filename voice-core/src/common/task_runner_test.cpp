/*
 * Tests the limits of TaskRunner with tasks that block inside a shared Gate. While the gate is
 * shut, tasks that have started stay counted as running, so a test can wait for a known state
 * before it submits more work or opens the gate. The finished ids then show how many tasks got
 * through.
 */
#include "common/task_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace murmurine {
namespace {

using namespace std::chrono_literals;

// Tasks that hold their thread until the gate opens, counting how many run at once.
class Gate {
 public:
  void pass(int id) {
    std::unique_lock lock(mutex_);
    ++running_;
    most_ = std::max(most_, running_);
    changed_.notify_all();
    // Waiting releases the mutex, so other tasks can enter and be counted while this one is held.
    // Once `open_` is set, later tasks pass straight through.
    changed_.wait(lock, [&] { return open_; });
    --running_;
    finished_.push_back(id);
    changed_.notify_all();
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool wait_running(int count) {
    std::unique_lock lock(mutex_);
    // False after ten seconds, so a stalled runner fails the assertion instead of hanging it.
    return changed_.wait_for(lock, 10s, [&] { return running_ == count; });
  }
  bool wait_finished(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return finished_.size() == count; });
  }
  int most() {
    std::lock_guard lock(mutex_);
    return most_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int running_ = 0, most_ = 0;
  bool open_ = false;
  std::vector<int> finished_;  // task ids
};

TEST(TaskRunner, RunsEveryTaskOnAtMostItsThreads) {
  // Static: its threads may still be leaving when the test ends.
  static TaskRunner runner(2);
  Gate gate;
  int refused = 0;
  for (int id = 0; id < 10; ++id) runner.submit([&gate, id] { gate.pass(id); }, [&](const std::string&) { ++refused; });
  ASSERT_TRUE(gate.wait_running(2));
  gate.open();
  ASSERT_TRUE(gate.wait_finished(10));
  EXPECT_EQ(gate.most(), 2);
  EXPECT_EQ(refused, 0);

  // An idle runner holds no thread, and starts new ones for later tasks.
  gate.wait_running(0);
  runner.submit([&gate] { gate.pass(10); }, [&](const std::string&) { ++refused; });
  EXPECT_TRUE(gate.wait_finished(11));
}

TEST(TaskRunner, DropsTasksBeyondItsQueue) {
  static TaskRunner runner(1, 2);
  Gate gate;
  std::vector<std::string> refusals;
  const auto refuse = [&](const std::string& reason) { refusals.push_back(reason); };
  runner.submit([&gate] { gate.pass(0); }, refuse);
  // Task 0 must have left the queue first, or it could take one of the two waiting places.
  ASSERT_TRUE(gate.wait_running(1));
  // Tasks 1 and 2 fill the queue; 3 and 4 are refused, which leaves three to finish.
  for (int id = 1; id < 5; ++id) runner.submit([&gate, id] { gate.pass(id); }, refuse);
  EXPECT_EQ(refusals, (std::vector<std::string>{"too many tasks waiting", "too many tasks waiting"}));
  gate.open();
  ASSERT_TRUE(gate.wait_finished(3));
  EXPECT_EQ(gate.most(), 1);
}

}  // namespace
}  // namespace murmurine
