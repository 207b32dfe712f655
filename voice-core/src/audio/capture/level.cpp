/*
 * Computes the meter level of a run of samples; an empty run returns early, since 0 / 0 would give
 * NaN.
 */
#include "audio/capture/level.h"

#include <algorithm>
#include <cmath>

namespace murmurine::audio::capture {

float compute_rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  float sum_of_squares = 0.0f;
  for (float sample : samples) sum_of_squares += sample * sample;
  return std::min(std::sqrt(sum_of_squares / static_cast<float>(samples.size())) * 5.0f, 1.0f);
}

}  // namespace murmurine::audio::capture
