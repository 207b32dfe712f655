#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace murmurine::audio::capture {

inline constexpr std::uint32_t kRecordingRate = 16000;

// Converts device-rate samples to the 16 kHz recording by keeping, for every
// tick of the 16 kHz clock, the input sample at which it falls: no
// interpolation and no filtering (48 kHz keeps every third sample, 8 kHz
// repeats each one). The clock's fractional position carries across calls.
class Resampler {
 public:
  explicit Resampler(std::uint32_t device_rate) : step_(static_cast<double>(kRecordingRate) / device_rate) {}

  // Appends the 16 kHz samples for `input` to `recording`; returns how many.
  std::size_t append(std::span<const float> input, std::vector<float>& recording) {
    const std::size_t before = recording.size();
    for (float sample : input) {
      position_ += step_;
      while (position_ >= 1.0) {
        recording.push_back(sample);
        position_ -= 1.0;
      }
    }
    return recording.size() - before;
  }

 private:
  double step_;
  double position_ = 0.0;
};

}  // namespace murmurine::audio::capture
