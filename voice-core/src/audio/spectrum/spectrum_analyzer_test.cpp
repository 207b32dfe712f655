#include "audio/spectrum/spectrum_analyzer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace murmurine::audio::spectrum {
namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;

std::vector<float> sine(float frequency, float amplitude, std::uint32_t rate, std::size_t count) {
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
  }
  return out;
}

// An impulse in the middle of the window: every bin has nearly the same
// magnitude, loud enough that every band's level is capped at 1.
std::vector<float> flat_full_spectrum() {
  std::vector<float> out(SpectrumAnalyzer::kFftSize, 0.0f);
  out[SpectrumAnalyzer::kFftSize / 2] = 3.0f;
  return out;
}

TEST(SpectrumAnalyzerTest, BandEdgesRunGeometricallyFrom60HzTo8kHz) {
  struct Case {
    std::uint32_t rate;
    std::vector<std::size_t> edges;
  };
  const Case cases[] = {
      {48000, {3, 3, 4, 5, 6, 7, 9, 11, 13, 16, 20, 24, 30, 36, 44, 54, 67, 82, 100, 123, 151, 185, 227, 278, 341}},
      {44100, {3, 3, 4, 5, 6, 8, 9, 12, 14, 17, 21, 26, 32, 39, 48, 59, 73, 89, 109, 134, 164, 202, 247, 303, 372}},
      {16000,
       {8, 9, 12, 14, 17, 21, 26, 32, 39, 48, 59, 72, 89, 109, 133, 163, 200, 246, 301, 369, 453, 555, 681, 835, 1024}},
  };
  for (const Case& c : cases) EXPECT_THAT(SpectrumAnalyzer(c.rate).band_edges(), ElementsAreArray(c.edges)) << c.rate;
  // At 8 kHz the top edges are capped at the Nyquist bin.
  const auto low = SpectrumAnalyzer(8000).band_edges();
  EXPECT_EQ(low[21], 1024u);
  EXPECT_EQ(low[24], 1024u);
}

// The first levels from zero for a quiet input, worked out independently: a
// plain DFT in double of the Hann-windowed samples, each band the mean of the
// scaled magnitudes of bins edge[b] .. edge[b + 1] - 1, or the single bin at
// edge[b] when the edges are equal; then 0.4 of min(sqrt(500 raw), 1).
BandLevels reference_first_levels(const std::vector<float>& samples, const std::vector<std::size_t>& edges) {
  constexpr std::size_t n = SpectrumAnalyzer::kFftSize;
  auto magnitude = [&samples](std::size_t bin) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double windowed = 0.5 * (1 - std::cos(2 * std::numbers::pi * i / (n - 1))) * samples[i];
      re += windowed * std::cos(2 * std::numbers::pi * bin * i / n);
      im -= windowed * std::sin(2 * std::numbers::pi * bin * i / n);
    }
    return std::hypot(re, im) * 2 / n;
  };
  BandLevels levels{};
  for (std::size_t band = 0; band < kBandCount; ++band) {
    const std::size_t lo = edges[band], hi = edges[band + 1];
    double raw = 0;
    if (hi > lo) {
      for (std::size_t bin = lo; bin < hi; ++bin) raw += magnitude(bin);
      raw /= static_cast<double>(hi - lo);
    } else {
      raw = magnitude(lo);
    }
    levels[band] = static_cast<float>(0.4 * std::min(std::sqrt(raw * 500), 1.0));
  }
  return levels;
}

TEST(SpectrumAnalyzerTest, EachBandIsTheMeanOfItsBinsOrTheSingleBinAtEqualEdges) {
  // Quiet noise keeps every level below the cap. The rates cover equal low
  // edges (48 kHz), a top band ending below the Nyquist bin, which belongs to
  // no band (16 kHz), and top bands that are the Nyquist bin alone (8 kHz).
  std::mt19937 random(11);
  std::uniform_real_distribution<float> noise(-2e-4f, 2e-4f);
  std::vector<float> samples(SpectrumAnalyzer::kFftSize);
  for (float& sample : samples) sample = noise(random);
  samples[1] = 4e-3f;  // a loud sample so the bands differ
  for (std::uint32_t rate : {48000u, 16000u, 8000u}) {
    SpectrumAnalyzer analyzer(rate);
    const auto& edges = analyzer.band_edges();
    const BandLevels expected = reference_first_levels(samples, {edges.begin(), edges.end()});
    const BandLevels& levels = analyzer.analyze(samples);
    for (std::size_t band = 0; band < kBandCount; ++band) {
      ASSERT_LT(expected[band], 0.4f) << "capped: " << rate << " Hz band " << band;
      EXPECT_NEAR(levels[band], expected[band], 1e-4f * expected[band]) << rate << " Hz band " << band;
    }
  }
}

TEST(SpectrumAnalyzerTest, SineLightsItsOwnBandAndLeavesDistantBandsDark) {
  SpectrumAnalyzer analyzer(48000);
  // 1 kHz is bin 42.7: band 13 (bins 36 to 43).
  const std::vector<float> tone = sine(1000.0f, 0.02f, 48000, 4096);
  BandLevels levels{};
  for (int call = 0; call < 30; ++call) levels = analyzer.analyze(tone);
  const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
  EXPECT_EQ(peak, 13);
  EXPECT_GT(levels[13], 0.5f);
  for (std::size_t band : {0u, 1u, 2u, 3u, 20u, 21u, 22u, 23u}) EXPECT_LT(levels[band], 0.02f) << "band " << band;
}

TEST(SpectrumAnalyzerTest, EqualEdgesTakeTheSingleBinAtTheEdge) {
  // At 48 kHz band 0 (edges 3, 3) and band 1 (edges 3, 4) are both bin 3 alone.
  SpectrumAnalyzer analyzer(48000);
  const std::vector<float> tone = sine(3 * 48000.0f / 2048, 0.001f, 48000, 2048);
  const BandLevels& levels = analyzer.analyze(tone);
  EXPECT_GT(levels[0], 0.1f);
  EXPECT_FLOAT_EQ(levels[0], levels[1]);
}

TEST(SpectrumAnalyzerTest, RisesByFortyPercentAndFallsByFifteenPercentOfTheGap) {
  SpectrumAnalyzer analyzer(48000);
  const std::vector<float> loud = flat_full_spectrum();
  EXPECT_THAT(analyzer.analyze(loud), Each(FloatEq(0.4f)));
  EXPECT_THAT(analyzer.analyze(loud), Each(FloatEq(0.64f)));
  EXPECT_THAT(analyzer.analyze(loud), Each(FloatEq(0.784f)));
  const std::vector<float> silence(2048, 0.0f);
  EXPECT_THAT(analyzer.analyze(silence), Each(FloatEq(0.6664f)));
}

TEST(SpectrumAnalyzerTest, ShortInputOnlyDecaysTheLevels) {
  SpectrumAnalyzer analyzer(16000);
  const std::vector<float> short_input(2047, 0.9f);
  EXPECT_THAT(analyzer.analyze(short_input), Each(FloatEq(0.0f)));
  const std::vector<float> loud = flat_full_spectrum();
  for (int call = 0; call < 60; ++call) analyzer.analyze(loud);
  EXPECT_THAT(analyzer.analyze(short_input), Each(FloatEq(0.85f)));
  EXPECT_THAT(analyzer.analyze(short_input), Each(FloatEq(0.7225f)));
}

TEST(SpectrumAnalyzerTest, UsesOnlyTheNewest2048Samples) {
  SpectrumAnalyzer with_history(48000);
  SpectrumAnalyzer without(48000);
  std::vector<float> window = sine(1000.0f, 0.02f, 48000, 2048);
  std::vector<float> longer(1000, 0.9f);
  longer.insert(longer.end(), window.begin(), window.end());
  EXPECT_THAT(with_history.analyze(longer), ElementsAreArray(without.analyze(window)));
}

}  // namespace
}  // namespace murmurine::audio::spectrum
