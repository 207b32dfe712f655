#pragma once

#include <span>

namespace murmurine::audio::capture {

// The meter's level of a run of samples: the root mean square scaled by 5 and
// capped at 1, so ordinary speech fills the meter; 0 for no samples.
float compute_rms(std::span<const float> samples);

}  // namespace murmurine::audio::capture
