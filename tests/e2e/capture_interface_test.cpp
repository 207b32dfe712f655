// The capture functions of the C interface on the test session's virtual
// microphone: which thread delivers the state events of a start, a cancel and
// an early stop, the capture each names, and what a refused start writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "murmurine/voice.h"
#include "support/test_env.h"

namespace {

struct StateEvent {
  float state;
  std::uint32_t capture;
  std::thread::id thread;
  bool operator==(const StateEvent&) const = default;
};

class StateEvents {
 public:
  static void deliver(const VoiceEvent* event, void* context) {
    if (event->kind != VOICE_EVENT_STATE_CHANGED) return;
    auto& self = *static_cast<StateEvents*>(context);
    std::lock_guard lock(self.mutex_);
    self.events_.push_back({event->value, event->capture, std::this_thread::get_id()});
  }
  std::vector<StateEvent> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<StateEvent> events_;
};

TEST(CaptureInterface, StartCancelAndEarlyStopReportOnTheCallersThread) {
  if (std::getenv("MURMURINE_TEST_VIRTUAL_MIC") == nullptr) {
    GTEST_SKIP() << "no virtual microphone (run under scripts/with-test-session.sh)";
  }
  murmurine::testing::TempDataHome data;
  StateEvents events;
  VoiceEngine* engine = voice_engine_create();
  voice_engine_set_event_callback(engine, StateEvents::deliver, &events);
  const std::thread::id caller = std::this_thread::get_id();
  // Each start numbers a new capture, and its events carry the number.
  const StateEvent listening{1.0f, 1, caller}, idle{0.0f, 1, caller};
  const StateEvent second_listening{1.0f, 2, caller}, second_idle{0.0f, 2, caller};

  voice_engine_stop_capture(engine);
  voice_engine_cancel_capture(engine);
  EXPECT_TRUE(events.take().empty()) << "nothing to stop or cancel";

  const uint8_t no_screenshot[] = {0xFF};
  ASSERT_TRUE(voice_engine_start_capture(engine, no_screenshot, 0, nullptr, nullptr));
  EXPECT_EQ(events.take(), std::vector{listening});

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(voice_engine_start_capture(engine, nullptr, 0, "clipboard", "selected"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Murmurine FFI] start_capture error: Already listening\n");
  EXPECT_TRUE(events.take().empty()) << "a refused start raises nothing";

  voice_engine_cancel_capture(engine);
  EXPECT_EQ(events.take(), std::vector{idle}) << "idle arrives before the cancel returns";

  ASSERT_TRUE(voice_engine_start_capture(engine, nullptr, 0, nullptr, nullptr));
  voice_engine_stop_capture(engine);  // well within half a second: a cancel
  EXPECT_EQ(events.take(), (std::vector{second_listening, second_idle}));
  voice_engine_destroy(engine);
}

}  // namespace
