// What leaves a C entry point when its body fails.
#include "guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace murmurine::ffi {
namespace {

using Started = tl::expected<void, std::string>;

// A plain function pointer is enough for start because the lambdas in the table capture nothing.
struct StartCase {
  const char* name;
  Started (*start)();
  bool result;
  const char* line;
};

TEST(GuardedStart, ReportsARefusalOrAFailureOnOneLine) {
  // A refusal's own text is printed, while an exception is reduced to a fixed line without its
  // message. Both return false; a successful start prints nothing.
  const StartCase cases[] = {
      {"started", [] { return Started{}; }, true, ""},
      {"refused", [] { return Started(tl::unexpected<std::string>("Already listening")); }, false,
       "[Murmurine FFI] start_capture error: Already listening\n"},
      {"internal failure",
       []() -> Started { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
       false, "[Murmurine FFI] start_capture panicked\n"},
  };
  for (const StartCase& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(guarded_start(c.start), c.result) << c.name;
    // Fetching the text also ends the capture, so each case starts with an empty one.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.name;
  }
}

TEST(GuardedDeathTest, MemoryExhaustionAndOtherEntryPointFailuresEndTheProcess) {
  // This style runs the dying statement in a freshly started copy of the test program, not in a
  // bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Unlike the system_error above, bad_alloc is not turned into false: it ends the process, with
  // the entry point named.
  EXPECT_DEATH(guarded_start([]() -> Started { throw std::bad_alloc(); }),
               "^\\[Murmurine\\] fatal: voice_engine_start_capture: out of memory\n$");
  EXPECT_DEATH(guarded("voice_engine_stop_capture", [] { throw std::runtime_error("boom"); }),
               "^\\[Murmurine\\] fatal: voice_engine_stop_capture: boom\n$");
}

}  // namespace
}  // namespace murmurine::ffi
