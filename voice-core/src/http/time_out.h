#pragma once

#include <chrono>

namespace murmurine::http {

// The time-out a request uses: its module's own, unless the environment
// variable MURMURINE_REQUEST_TIMEOUT_MS gives one in milliseconds (the tests
// set it so that a silent server costs them milliseconds, not seconds).
// Read on the calling thread.
std::chrono::milliseconds time_out(std::chrono::seconds module_time_out);

}  // namespace murmurine::http
