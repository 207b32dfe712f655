/*
 * Feeds sample buffers straight into a CaptureStreamHandler, without a host or stream, and
 * compares what arrives at the other end of a small ring. The table covers conversion and mixing
 * through on_data; the remaining tests call the typed handlers to show what a full ring keeps and
 * that an error report leaves the write end usable.
 */
#include "audio/capture/capture_stream_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace murmurine::audio::capture {
namespace {

using ::testing::ElementsAreArray;

// The buffer is larger than the largest ring here (96000), so one pop takes everything; the resize
// cuts it to the count popped.
std::vector<float> drain(SampleConsumer& consumer) {
  std::vector<float> out(1 << 18);
  out.resize(consumer.pop(out));
  return out;
}

// A case fills f32 or i16, not both, and the filled one decides the stream's format. Samples are
// interleaved; expected holds one value per frame.
struct MixCase {
  const char* name;
  std::uint16_t channels;
  std::vector<float> f32;
  std::vector<std::int16_t> i16;
  std::vector<float> expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class CaptureStreamHandlerMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(CaptureStreamHandlerMixTest, MixesFramesToMono) {
  const MixCase& c = GetParam();
  auto [producer, consumer] = make_sample_ring(64);
  // EmptyBuffer fills neither vector and so runs as I16, where push_frames must write nothing.
  const SampleFormat format = c.f32.empty() ? SampleFormat::I16 : SampleFormat::F32;
  CaptureStreamHandler handler(std::move(producer), c.channels, format);
  // Through the generic entry the audio host calls.
  if (format == SampleFormat::F32) {
    handler.on_data(c.f32.data(), c.f32.size());
  } else {
    handler.on_data(c.i16.data(), c.i16.size());
  }
  EXPECT_THAT(drain(consumer), ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CaptureStreamHandlerMixTest,
    ::testing::Values(MixCase{"MonoFloatUnchanged", 1, {0.25f, -1.0f, 0.5f}, {}, {0.25f, -1.0f, 0.5f}},
                      MixCase{"StereoFloatAverages", 2, {0.5f, -0.5f, 0.2f, 0.4f}, {}, {0.0f, 0.3f}},
                      // A shorter last group is a frame, still divided by the channel count.
                      MixCase{"StereoFloatShortLastFrame", 2, {0.5f, 0.5f, 0.4f}, {}, {0.5f, 0.2f}},
                      MixCase{
                          "MonoInt16Scaled", 1, {}, {-32768, 32767, 0, 16384}, {-1.0f, 0.999969482421875f, 0.0f, 0.5f}},
                      MixCase{"StereoInt16Averages", 2, {}, {16384, 16384, -32768, 0}, {0.5f, -0.5f}},
                      MixCase{"EmptyBuffer", 2, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureStreamHandlerTest, FullRingKeepsTheFirstSamplesOfABufferAndDropsTheRest) {
  auto [producer, consumer] = make_sample_ring(96000);
  // 95990 of 96000 places are taken before the handler gets the write end, leaving room for 10
  // samples.
  const std::vector<float> old(95990, 0.0f);
  ASSERT_EQ(producer.push_slice(old), old.size());
  CaptureStreamHandler handler(std::move(producer), 1, SampleFormat::F32);

  std::vector<float> buffer(512);
  // Each sample carries its position, 1 to 512, so the end of the ring shows exactly which ones
  // were kept.
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<float>(i + 1);
  handler.on_input_f32(buffer);

  std::vector<float> all = drain(consumer);
  ASSERT_EQ(all.size(), 96000u);
  EXPECT_THAT(std::vector<float>(all.end() - 10, all.end()), ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Two channels take the path that pushes frame by frame, where the mono test above uses the bulk
// write. Three frames meet a ring of two: 0.5 and 0.25 stay and the third is dropped. For I16
// these are 16384 / 32768 and 8192 / 32768.
TEST(CaptureStreamHandlerTest, FullRingDropsTheNewestFramesOfEveryFormat) {
  for (SampleFormat format : {SampleFormat::F32, SampleFormat::I16}) {
    auto [producer, consumer] = make_sample_ring(2);
    CaptureStreamHandler handler(std::move(producer), 2, format);
    if (format == SampleFormat::F32) {
      handler.on_input_f32(std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f, 1.0f, 1.0f});
    } else {
      handler.on_input_i16(std::vector<std::int16_t>{16384, 16384, 8192, 8192, 32767, 32767});
    }
    EXPECT_THAT(drain(consumer), ElementsAreArray({0.5f, 0.25f})) << short_name(format);
  }
}

TEST(CaptureStreamHandlerTest, AStreamErrorIsOneUnprefixedLineAndTheCaptureGoesOn) {
  auto [producer, consumer] = make_sample_ring(8);
  CaptureStreamHandler handler(std::move(producer), 1, SampleFormat::F32);
  ::testing::internal::CaptureStderr();
  handler.on_error("device unplugged");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Audio stream error: device unplugged\n");
  // The sample must still arrive, since on_error only logs and leaves the ring alone.
  handler.on_input_f32(std::vector<float>{0.25f});
  EXPECT_THAT(drain(consumer), ElementsAreArray({0.25f}));
}

}  // namespace
}  // namespace murmurine::audio::capture
