/*
 * Weights the newest samples with a window, runs a real FFT and averages the bin magnitudes within
 * each band. Each average is scaled to at most 1 and eased into the level kept from earlier calls,
 * so results depend on call history. The constructor derives the band edges from the sample rate
 * and prepares the buffers that every full analysis overwrites. The returned reference points at
 * the stored levels, which the next call changes.
 */
#include "audio/spectrum/spectrum_analyzer.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace murmurine::audio::spectrum {

namespace {

constexpr std::size_t kHighestBin = SpectrumAnalyzer::kBinCount - 1;
constexpr float kLnLowestEdge = 4.0943446f;  // ln 60 Hz
constexpr float kLnEdgeSpan = 4.892852f;     // ln 8000 Hz - ln 60 Hz
// An unwindowed sine of amplitude A centred on a bin has magnitude 1024 A, which this factor turns
// back into A; the Hann window roughly halves that.
constexpr float kBinScale = 2.0f / static_cast<float>(SpectrumAnalyzer::kFftSize);
constexpr float kLevelGain = 500.0f;
// Shares of the remaining gap closed per call, so the speed follows the call rate. Towards 1, a
// level goes 0, 0.4, 0.64.
constexpr float kRise = 0.4f;
constexpr float kFall = 0.15f;
constexpr float kShortInputDecay = 0.85f;

}  // namespace

// The real FFT's plan and buffers, made once.
struct SpectrumAnalyzer::Fft {
  Fft() : plan(kiss_fftr_alloc(kFftSize, 0, nullptr, nullptr)), window(kFftSize), input(kFftSize), output(kBinCount) {
    if (plan == nullptr) throw std::bad_alloc();
    // Hann window over 2,047 intervals, so both ends are 0.
    for (std::size_t i = 0; i < kFftSize; ++i) {
      window[i] = 0.5f * (1.0f - std::cos(6.2831855f * static_cast<float>(i) / 2047.0f));
    }
  }
  ~Fft() { kiss_fftr_free(plan); }
  Fft(const Fft&) = delete;
  Fft& operator=(const Fft&) = delete;

  kiss_fftr_cfg plan;
  std::vector<float> window;
  std::vector<float> input;
  std::vector<kiss_fft_cpx> output;
};

SpectrumAnalyzer::SpectrumAnalyzer(std::uint32_t sample_rate) : fft_(std::make_unique<Fft>()) {
  const float bin_width = static_cast<float>(sample_rate) / static_cast<float>(kFftSize);
  for (std::size_t k = 0; k < edges_.size(); ++k) {
    const float frequency =
        std::exp(static_cast<float>(k) * kLnEdgeSpan / static_cast<float>(kBandCount) + kLnLowestEdge);
    // At 48 kHz a bin is 23.4 Hz wide, so 60 Hz gives 2.56 and rounds to bin 3. The cap keeps
    // edges above half the sample rate inside the FFT output.
    edges_[k] = std::min(static_cast<std::size_t>(std::lround(frequency / bin_width)), kHighestBin);
  }
}

// Defaulted here, where Fft is complete, because destroying the unique_ptr needs its full
// definition.
SpectrumAnalyzer::~SpectrumAnalyzer() = default;
SpectrumAnalyzer::SpectrumAnalyzer(SpectrumAnalyzer&&) noexcept = default;
SpectrumAnalyzer& SpectrumAnalyzer::operator=(SpectrumAnalyzer&&) noexcept = default;

const BandLevels& SpectrumAnalyzer::analyze(std::span<const float> samples) {
  if (samples.size() < kFftSize) {
    for (float& level : levels_) level *= kShortInputDecay;
    return levels_;
  }
  const std::span<const float> newest = samples.last(kFftSize);
  for (std::size_t i = 0; i < kFftSize; ++i) fft_->input[i] = fft_->window[i] * newest[i];
  kiss_fftr(fft_->plan, fft_->input.data(), fft_->output.data());

  auto magnitude = [this](std::size_t bin) { return std::hypot(fft_->output[bin].r, fft_->output[bin].i) * kBinScale; };
  for (std::size_t band = 0; band < kBandCount; ++band) {
    const std::size_t lo = edges_[band];
    const std::size_t hi = edges_[band + 1];
    float raw = 0.0f;
    // The upper edge belongs to the next band. Narrow low bands can round to equal edges and would
    // otherwise divide by zero.
    if (hi > lo) {
      for (std::size_t bin = lo; bin < hi; ++bin) raw += magnitude(bin);
      raw /= static_cast<float>(hi - lo);
    } else {
      raw = magnitude(std::min(lo, kHighestBin));
    }
    // The square root lifts quiet bands: raw 0.0005 gives 0.5, and 0.002 already reaches the cap.
    const float level = std::min(std::sqrt(raw * kLevelGain), 1.0f);
    float& smoothed = levels_[band];
    smoothed += (level - smoothed) * (level > smoothed ? kRise : kFall);
  }
  return levels_;
}

}  // namespace murmurine::audio::spectrum
