/*
 * Lets an environment variable replace a module's time-out.
 */
#include "http/time_out.h"

#include <cstdlib>

namespace murmurine::http {

std::chrono::milliseconds time_out(std::chrono::seconds module_time_out) {
  const char* value = std::getenv("MURMURINE_REQUEST_TIMEOUT_MS");
  if (value == nullptr) return module_time_out;
  char* end = nullptr;
  const long long milliseconds = std::strtoll(value, &end, 10);
  // "250" gives 250 ms; an empty value, "250ms", "0" and "-5" all leave the module's time-out in
  // force.
  if (end == value || *end != '\0' || milliseconds <= 0) return module_time_out;
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace murmurine::http
