/*
 * Drives AudioCapture through create, start, take_consumer and stop against a scripted host whose
 * device settings decide what is reported and which step fails. Samples go in through the host's
 * deliver and come out as mono floats at the consumer end of the ring. The test and the capture
 * share the host, so a test can change the device between two calls. Afterwards the host's built
 * shows the configuration that was opened, and live_handler whether a stream's handler still
 * exists.
 */
#include "audio/capture/audio_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "audio/capture/allocation_counter.h"
#include "audio/capture/scripted_audio_host.h"

namespace murmurine::audio::capture {
namespace {

using testing::DeviceScript;
using ::testing::ElementsAre;
using testing::ScriptedAudioHost;

std::shared_ptr<ScriptedAudioHost> host_with(DeviceScript script) {
  auto host = std::make_shared<ScriptedAudioHost>();
  host->device = std::move(script);
  return host;
}

// Empties the ring in one pop: the buffer of 262144 floats is larger than the largest ring here,
// 96000 samples for two seconds at 48 kHz. The resize then cuts the buffer to the count that pop
// returned.
std::vector<float> drain(SampleConsumer& consumer) {
  std::vector<float> out(1 << 18);
  out.resize(consumer.pop(out));
  return out;
}

// The error text of create, or else of start.
std::string first_error(std::shared_ptr<ScriptedAudioHost> host) {
  auto capture = AudioCapture::create(host);
  if (!capture) return capture.error();
  auto started = capture->start();
  // Success gives an empty text. It matches none of the expected errors, so a start that wrongly
  // succeeds fails the case.
  return started ? "" : started.error();
}

// One scripted failure and the exact text it must produce. An empty device stands for a system
// without a default input; name also becomes the test's suffix, so it must be unique and
// alphanumeric.
struct FailureCase {
  const char* name;
  std::optional<DeviceScript> device;
  std::string error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

DeviceScript script(std::uint16_t channels, std::uint32_t rate, SampleFormat format) {
  DeviceScript s;
  s.config = {channels, rate, format};
  return s;
}

// A device that fails at one step only: the member pointer selects which error field is filled,
// and the other settings keep their defaults.
DeviceScript failing(std::optional<std::string> DeviceScript::*step, std::string why) {
  DeviceScript s;
  s.*step = std::move(why);
  return s;
}

class AudioCaptureFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AudioCaptureFailureTest, ReportsTheStepThatFailed) {
  auto host = std::make_shared<ScriptedAudioHost>();
  host->device = GetParam().device;
  EXPECT_EQ(first_error(host), GetParam().error);
  // The capture inside first_error is destroyed by now, so no handler may be left, even for
  // PlayFails, where the stream was built before the failure.
  EXPECT_EQ(host->live_handler, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AudioCaptureFailureTest,
    ::testing::Values(
        FailureCase{"NoDevice", std::nullopt, "No input device available"},
        FailureCase{"ConfigUnreadable", failing(&DeviceScript::config_error, "gone"),
                    "Failed to get input config: gone"},
        FailureCase{"NoChannels", script(0, 48000, SampleFormat::F32),
                    "Failed to get input config: the device reports no input channels"},
        FailureCase{"ZeroHertz", script(2, 0, SampleFormat::F32),
                    "Failed to get input config: the device reports a sample rate of 0 Hz"},
        FailureCase{"FormatI8", script(1, 48000, SampleFormat::I8), "Unsupported sample format: I8"},
        FailureCase{"FormatI32", script(1, 48000, SampleFormat::I32), "Unsupported sample format: I32"},
        FailureCase{"FormatI64", script(1, 48000, SampleFormat::I64), "Unsupported sample format: I64"},
        FailureCase{"FormatU8", script(1, 48000, SampleFormat::U8), "Unsupported sample format: U8"},
        FailureCase{"FormatU16", script(1, 48000, SampleFormat::U16), "Unsupported sample format: U16"},
        FailureCase{"FormatU32", script(1, 48000, SampleFormat::U32), "Unsupported sample format: U32"},
        FailureCase{"FormatU64", script(1, 48000, SampleFormat::U64), "Unsupported sample format: U64"},
        FailureCase{"FormatF64", script(1, 48000, SampleFormat::F64), "Unsupported sample format: F64"},
        FailureCase{"BuildFails", failing(&DeviceScript::build_error, "busy"), "Failed to build input stream: busy"},
        FailureCase{"PlayFails", failing(&DeviceScript::play_error, "xrun"), "Failed to start stream: xrun"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioCaptureTest, DeviceThatVanishesBeforeStartIsReported) {
  auto host = host_with(DeviceScript{});
  auto capture = AudioCapture::create(host);
  ASSERT_TRUE(capture);
  // create has already found the device. Removing it here shows that start looks the device up
  // again instead of relying on the earlier result.
  host->device.reset();
  EXPECT_EQ(capture->start().error(), "No input device available");
}

TEST(AudioCaptureTest, StartsOnceOnly) {
  auto host = host_with(DeviceScript{});
  auto capture = AudioCapture::create(host);
  ASSERT_TRUE(capture);
  ASSERT_TRUE(capture->start());
  // The running stream holds the write end of the ring, so a second start has nothing to hand to a
  // new handler.
  EXPECT_EQ(capture->start().error(), "Stream already started");

  // A start that failed after taking the write end leaves nothing to start.
  host->device->play_error = "xrun";
  auto failed = AudioCapture::create(host);
  EXPECT_EQ(failed->start().error(), "Failed to start stream: xrun");
  // With the scripted error cleared, the device would play again. The next start must still fail,
  // because the first attempt used up the write end.
  host->device->play_error.reset();
  EXPECT_EQ(failed->start().error(), "Stream already started");
}

TEST(AudioCaptureTest, OpensAtMostTwoChannelsAtTheDefaultRateAndFormat) {
  struct Case {
    std::uint16_t device_channels, opened_channels;
  };
  // The device with 4 channels shows the cap at 2; those with 1 and 2 show that smaller counts are
  // not raised.
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{4, 2}}) {
    // I16 at 44100 Hz differs from the F32 default of InputConfig and from the 48000 Hz used
    // elsewhere, so a hard-coded format or rate would show up.
    auto host = host_with(script(c.device_channels, 44100, SampleFormat::I16));
    auto capture = AudioCapture::create(host);
    ASSERT_TRUE(capture && capture->start());
    ASSERT_TRUE(host->built);
    EXPECT_EQ(host->built->channels, c.opened_channels);
    EXPECT_EQ(host->built->sample_rate, 44100u);
    EXPECT_EQ(host->built->format, SampleFormat::I16);
    EXPECT_EQ(capture->sample_rate(), 44100u);
  }
}

TEST(AudioCaptureTest, DeliversMonoSamplesIntoATwoSecondRingUntilStopped) {
  auto host = host_with(script(4, 8000, SampleFormat::F32));
  auto capture = AudioCapture::create(host);
  ASSERT_TRUE(capture && capture->start());
  auto consumer = capture->take_consumer();
  ASSERT_TRUE(consumer);
  // The first call moved the read end out, so the ring cannot get a second reader.
  EXPECT_FALSE(capture->take_consumer());

  // Opened with two channels, so frames are pairs.
  const std::vector<float> frames{0.5f, 0.25f, -1.0f, 1.0f};
  host->deliver<float>(frames);
  // (0.5 + 0.25) / 2 = 0.375 and (-1 + 1) / 2 = 0. Had the stream been opened with the device's 4
  // channels, there would be one sample instead of two.
  EXPECT_THAT(drain(*consumer), ElementsAre(0.375f, 0.0f));

  // 48000 interleaved samples are 24000 stereo frames. The ring holds 2 * 8000 = 16000, so the
  // last 8000 are dropped. The drain above left it empty, which makes the expected count exact.
  std::vector<float> three_seconds(2 * 3 * 8000, 0.5f);
  host->deliver<float>(three_seconds);
  EXPECT_EQ(drain(*consumer).size(), 2u * 8000u);

  capture->stop();
  EXPECT_EQ(host->live_handler, nullptr);
}

TEST(AudioCaptureTest, DataHandlersNeverAllocate) {
  for (SampleFormat format : {SampleFormat::F32, SampleFormat::I16}) {
    for (std::uint16_t channels : {1, 2}) {
      auto host = host_with(script(channels, 48000, format));
      auto capture = AudioCapture::create(host);
      ASSERT_TRUE(capture && capture->start());
      // 60 buffers of 4096 samples give 245760 frames in mono and 122880 in stereo, both more than
      // the 96000 the ring holds at 48 kHz.
      const std::vector<float> f32(4096, 0.25f);
      const std::vector<std::int16_t> i16(4096, 1000);
      // Read after the capture has started and the input vectors exist, so that only allocations
      // made during delivery can change the count.
      const std::size_t before = allocation_count();
      // Enough buffers to fill the ring and overflow it.
      for (int i = 0; i < 60; ++i) {
        if (format == SampleFormat::F32) {
          host->deliver<float>(f32);
        } else {
          host->deliver<std::int16_t>(i16);
        }
      }
      EXPECT_EQ(allocation_count(), before) << short_name(format) << " x" << channels;
    }
  }
}

}  // namespace
}  // namespace murmurine::audio::capture
