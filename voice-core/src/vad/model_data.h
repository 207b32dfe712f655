#pragma once

#include <cstdint>
#include <span>

namespace murmurine::vad {

// The bytes of the voice-activity model, embedded in the engine at build time.
std::span<const uint8_t> embedded_model();

}  // namespace murmurine::vad
