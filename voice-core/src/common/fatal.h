#pragma once

#include <string_view>

namespace murmurine {

// Ends the process after one diagnostic line. Used where the engine has no way
// to report a failure (a poisoned lock, a failure escaping a C entry point).
[[noreturn]] void fatal_error(std::string_view what);

}  // namespace murmurine
