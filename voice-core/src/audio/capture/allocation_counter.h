#pragma once

#include <cstddef>

namespace murmurine::audio::capture {

// Heap allocations made so far by this test program (operator new is
// replaced to count them).
std::size_t allocation_count();

}  // namespace murmurine::audio::capture
