/*
 * Compares compute_rms with levels worked out by hand, including the empty run, silence, opposite
 * signs and the cap.
 */
#include "audio/capture/level.h"

#include <gtest/gtest.h>

#include <vector>

namespace murmurine::audio::capture {
namespace {

TEST(ComputeRmsTest, ScalesTheRootMeanSquareByFiveAndCapsAtOne) {
  struct Case {
    std::vector<float> samples;
    float level;
  };
  const Case cases[] = {
      {{}, 0.0f},
      {{0.1f}, 0.5f},
      {{0.3f}, 1.0f},  // 1.5 capped
      {{0.1f, -0.1f}, 0.5f},
      {{0.0f, 0.0f, 0.0f}, 0.0f},
      {{0.1f, 0.0f, 0.0f, 0.0f}, 0.25f},
  };
  // For 0.1 and three zeros the mean square is 0.01 / 4, its root 0.05, and the level 0.25.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(compute_rms(c.samples), c.level) << c.samples.size() << " samples";
  }
}

}  // namespace
}  // namespace murmurine::audio::capture
