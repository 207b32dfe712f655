#pragma once

#include <exception>
#include <string>

#include "common/fatal.h"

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

}  // namespace murmurine::ffi
