#include "audio/capture/resampler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace murmurine::audio::capture {
namespace {

// Input samples whose value is their own index, fed in batches of 1,024.
std::vector<float> resample_indexes(std::uint32_t rate, std::size_t count,
                                    std::vector<std::size_t>* per_batch = nullptr) {
  std::vector<float> input(count);
  std::iota(input.begin(), input.end(), 0.0f);
  Resampler resampler(rate);
  std::vector<float> recording;
  for (std::size_t start = 0; start < count; start += 1024) {
    const std::size_t n = std::min<std::size_t>(1024, count - start);
    const std::size_t appended = resampler.append(std::span(input).subspan(start, n), recording);
    if (per_batch) per_batch->push_back(appended);
  }
  return recording;
}

TEST(ResamplerTest, At48kHzKeepsEveryThirdSample) {
  std::vector<std::size_t> per_batch;
  const std::vector<float> out = resample_indexes(48000, 48000, &per_batch);
  ASSERT_EQ(out.size(), 16000u);
  for (std::size_t j = 0; j < out.size(); ++j) ASSERT_EQ(out[j], static_cast<float>(3 * j + 2)) << j;
  // 1,024 device samples append 341 or 342, by the position carried over.
  for (std::size_t i = 0; i + 1 < per_batch.size(); ++i) EXPECT_TRUE(per_batch[i] == 341 || per_batch[i] == 342);
}

TEST(ResamplerTest, At44100HzKeepsTheSampleUnderEachTickOfThe16kHzClock) {
  const std::vector<float> out = resample_indexes(44100, 44100);
  ASSERT_NEAR(static_cast<double>(out.size()), 16000.0, 1.0);
  // Tick j falls on input sample ceil((j + 1) * 441 / 160) - 1; rounding of the
  // carried position may move a tick that lands exactly on a sample boundary
  // to the next sample.
  for (std::size_t j = 0; j < out.size(); ++j) {
    const std::size_t exact = ((j + 1) * 441 + 159) / 160 - 1;
    const auto got = static_cast<std::size_t>(out[j]);
    ASSERT_TRUE(got == exact || ((j + 1) * 441 % 160 == 0 && got == exact + 1)) << j << ": " << got;
  }
  EXPECT_EQ(out[0], 2.0f);
}

TEST(ResamplerTest, At16kHzCopiesAndBelowRepeats) {
  EXPECT_THAT(resample_indexes(16000, 4), ::testing::ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(resample_indexes(8000, 3), ::testing::ElementsAre(0, 0, 1, 1, 2, 2));
}

}  // namespace
}  // namespace murmurine::audio::capture
