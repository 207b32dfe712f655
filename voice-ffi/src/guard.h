#pragma once

#include <exception>
#include <new>
#include <string>
#include <tl/expected.hpp>

#include "common/fatal.h"
#include "common/log.h"

namespace murmurine::ffi {

// Runs the body of a C entry point. Nothing thrown may cross the interface: an
// internal failure there has no way to be reported, so it ends the process.
template <class Body>
auto guarded(const char* function, Body&& body) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& error) {
    fatal_error(std::string(function) + ": " + error.what());
  } catch (...) {
    fatal_error(std::string(function) + ": unknown failure");
  }
}

// Runs the start of a capture, the one entry point that reports its failures:
// a refused start or an internal failure returns false after one line on
// standard error. Memory exhaustion still ends the process, as everywhere.
template <class Start>
bool guarded_start(Start&& start) noexcept {
  try {
    const tl::expected<void, std::string> started = start();
    if (started) return true;
    log_line("[Murmurine FFI] start_capture error: " + started.error());
  } catch (const std::bad_alloc&) {
    fatal_error("voice_engine_start_capture: out of memory");
  } catch (...) {
    log_line("[Murmurine FFI] start_capture panicked");
  }
  return false;
}

}  // namespace murmurine::ffi
