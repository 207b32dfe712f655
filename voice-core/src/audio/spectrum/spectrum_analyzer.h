#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace murmurine::audio::spectrum {

inline constexpr std::size_t kBandCount = 24;
using BandLevels = std::array<float, kBandCount>;

// Turns the newest microphone samples into 24 smoothed levels in 0..1, one per
// band from 60 Hz to 8 kHz on a logarithmic scale, for the audio-reactive
// visuals. All allocation and the FFT plan happen at construction; `analyze`
// allocates nothing. Belongs to one thread (the capture thread).
class SpectrumAnalyzer {
 public:
  static constexpr std::size_t kFftSize = 2048;
  static constexpr std::size_t kBinCount = kFftSize / 2 + 1;

  explicit SpectrumAnalyzer(std::uint32_t sample_rate);
  ~SpectrumAnalyzer();
  SpectrumAnalyzer(SpectrumAnalyzer&&) noexcept;
  SpectrumAnalyzer& operator=(SpectrumAnalyzer&&) noexcept;

  // samples: device-rate samples, newest last; only the last 2,048 are used.
  // Fewer than 2,048 only let the levels decay. Returns the new levels.
  const BandLevels& analyze(std::span<const float> samples);

  // Bin index of each band edge (25 edges for 24 bands).
  const std::array<std::size_t, kBandCount + 1>& band_edges() const { return edges_; }

 private:
  struct Fft;
  std::unique_ptr<Fft> fft_;
  std::array<std::size_t, kBandCount + 1> edges_{};
  BandLevels levels_{};
};

}  // namespace murmurine::audio::spectrum
