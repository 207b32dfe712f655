#include "audio/m4a/encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "audio/m4a/ffmpeg_handles.h"
#include "audio/m4a/memory_io.h"
#include "support/decoded_m4a.h"
#include "support/s16_samples.h"

namespace murmurine::audio::m4a {
namespace {

constexpr int kRate = 16000;
constexpr std::size_t kAacFrame = 1024;

using testing::decode;
using testing::Decoded;

Bytes encode(const std::vector<float>& samples) {
  EncodeResult result = encode_m4a_16k_mono(samples);
  if (!result) ADD_FAILURE() << result.error();
  return std::move(result).value_or(Bytes{});
}

std::vector<float> speech() {
  return testing::read_s16_samples(std::filesystem::path(MURMURINE_TEST_DATA_DIR) / "vad-golden/speech_20w.s16");
}

std::vector<float> tone(std::size_t count) {
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = 0.5f * std::sin(2 * std::numbers::pi * 440.0 * i / kRate);
  return samples;
}

// Signal-to-noise ratio of the decoded samples against the input, in dB.
double snr_db(const std::vector<float>& input, const std::vector<float>& decoded) {
  double signal = 0, noise = 0;
  for (std::size_t i = 0; i < std::min(input.size(), decoded.size()); ++i) {
    signal += input[i] * input[i];
    noise += (input[i] - decoded[i]) * (input[i] - decoded[i]);
  }
  return 10 * std::log10(signal / noise);
}

void expect_valid_m4a(const std::vector<float>& input, const Bytes& file, const char* name) {
  Decoded decoded;
  decode(file, decoded);
  EXPECT_EQ(decoded.brand, "M4A ") << name;
  EXPECT_EQ(decoded.streams, 1u) << name;
  EXPECT_EQ(decoded.codec, AV_CODEC_ID_AAC) << name;
  EXPECT_EQ(decoded.sample_rate, kRate) << name;
  EXPECT_EQ(decoded.channels, 1) << name;
  const auto difference = static_cast<long>(decoded.samples.size()) - static_cast<long>(input.size());
  EXPECT_LE(std::labs(difference), static_cast<long>(kAacFrame))
      << name << ": " << decoded.samples.size() << " samples decoded from " << input.size();
  // The decoded audio lines up with the input: catches samples dropped,
  // repeated or reordered between the write chunks.
  if (input.size() >= kAacFrame) {
    EXPECT_GT(snr_db(input, decoded.samples), 10.0) << name;
  }
}

TEST(M4aEncoder, EncodesRecordingsOfEveryLengthAsPlayableFiles) {
  struct Case {
    const char* name;
    std::vector<float> samples;
  };
  const Case cases[] = {
      {"one sample", {0.25f}},
      {"one write chunk", tone(4096)},
      {"a chunk and one sample", tone(4097)},
      {"three chunks", tone(10000)},
      {"speech", speech()},
  };
  ASSERT_FALSE(cases[4].samples.empty());
  for (const auto& c : cases) expect_valid_m4a(c.samples, encode(c.samples), c.name);
}

// FFmpeg's muxer writes no track for a stream without packets; the engine
// never encodes an empty recording (the upload refuses it first).
TEST(M4aEncoder, EncodesAnEmptyRecordingAsAFileWithoutTrack) {
  Decoded decoded;
  decode(encode({}), decoded);
  EXPECT_EQ(decoded.brand, "M4A ");
  EXPECT_EQ(decoded.streams, 0u);
}

TEST(M4aEncoder, EncodesTenMinutesAtSpeechBitRate) {
  const auto samples = testing::repeated(speech(), 10 * 60 * kRate);
  const Bytes file = encode(samples);
  expect_valid_m4a(samples, file, "ten minutes");
  const double kbit_per_second = file.size() * 8.0 / 600 / 1000;
  EXPECT_GT(kbit_per_second, 16);
  EXPECT_LT(kbit_per_second, 48);
}

TEST(M4aEncoder, ReportsAnEncoderFailureAsTheWriteFailureWithoutLogging) {
  // The AAC encoder refuses non-finite input; a bad last sample only shows
  // when the encoder is flushed at the end.
  const std::size_t bad_indexes[] = {0, 9999};
  for (const std::size_t bad : bad_indexes) {
    auto samples = tone(10000);
    samples[bad] = std::numeric_limits<float>::quiet_NaN();
    ::testing::internal::CaptureStderr();
    const EncodeResult result = encode_m4a_16k_mono(samples);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << bad;
    ASSERT_FALSE(result) << bad;
    EXPECT_EQ(result.error(), "ExtAudioFileWrite failed: " + std::to_string(AVERROR(EINVAL))) << bad;
  }
}

}  // namespace
}  // namespace murmurine::audio::m4a
