#pragma once

#include <string_view>

namespace murmurine {

// Writes one line to standard error in a single write, so that lines of
// different threads never interleave. The newline is appended here.
void log_line(std::string_view line);

}  // namespace murmurine
