// Damaged models: the embedded model truncated or with flipped bits either
// loads and runs, or is refused with the load-failure line. Never a crash or
// an out-of-bounds read (run under AddressSanitizer in CI).

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "vad/model_data.h"
#include "vad/vad.h"

namespace murmurine::vad {
namespace {

constexpr int kMutations = 300;
constexpr std::size_t kGraphBytes = 50 * 1024;  // the nodes come first; the weights follow them

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(VadRobustness, DamagedModelsLoadAndRunOrAreRefused) {
  const std::span<const uint8_t> model = embedded_model();
  std::mt19937 random(20240611);
  std::vector<float> audio(3 * kWindowSamples + 100);
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = 0.2f * std::sin(0.05f * static_cast<float>(i));

  int loaded = 0, refused = 0;
  for (int m = 0; m < kMutations; ++m) {
    std::vector<uint8_t> bytes(model.begin(), model.end());
    std::string what;
    if (m % 3 == 0) {
      bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random));
      what = "truncated to " + std::to_string(bytes.size());
    } else {
      // Most flips go where the structure is (the graph, and the inputs and
      // outputs at the very end); a third anywhere, weights included.
      const int flips = std::uniform_int_distribution<int>(1, 4)(random);
      for (int f = 0; f < flips; ++f) {
        std::size_t at = 0;
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
          case 0:
            at = std::uniform_int_distribution<std::size_t>(0, kGraphBytes)(random);
            break;
          case 1:
            at = bytes.size() - 1 - std::uniform_int_distribution<std::size_t>(0, 1023)(random);
            break;
          default:
            at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
            break;
        }
        const int bit = std::uniform_int_distribution<int>(0, 7)(random);
        bytes[at] ^= static_cast<uint8_t>(1u << bit);
        what += "bit " + std::to_string(bit) + " of byte " + std::to_string(at) + "; ";
      }
    }
    SCOPED_TRACE("mutation " + std::to_string(m) + ": " + what);

    ::testing::internal::CaptureStderr();
    std::optional<VadEngine> engine = VadEngine::load_from_bytes(bytes);
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (!engine) {
      ++refused;
      EXPECT_TRUE(starts_with(log, "[Murmurine] Silero VAD load failed: ")) << log;
      EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
      continue;
    }
    ++loaded;
    EXPECT_EQ(log, "[Murmurine] Silero VAD model loaded\n");
    ::testing::internal::CaptureStderr();
    VadSession session = engine->open_session();
    session.push(audio);
    session.trim_audio(audio);
    const std::string run_log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(session.window_flags().size(), 3u);
    // A run may fail on a damaged model; each failed window is one line.
    for (std::size_t at = 0; at < run_log.size();) {
      EXPECT_TRUE(starts_with(run_log.substr(at), "[Murmurine] VAD predict error: ")) << run_log;
      at = run_log.find('\n', at) + 1;
      if (at == 0) break;
    }
  }
  // Both outcomes occur, so the test exercises both paths.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
  std::printf("%d damaged models loaded and ran, %d refused\n", loaded, refused);
}

}  // namespace
}  // namespace murmurine::vad
