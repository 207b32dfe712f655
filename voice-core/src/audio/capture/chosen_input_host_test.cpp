/*
 * Runs AudioCapture on a ChosenInputHost made of two scripted hosts, with the device present or
 * missing on either side. The two devices have different sample rates, so the capture's rate tells
 * which one was resolved, and the live handlers tell which one the stream was really opened on.
 */
#include "audio/capture/chosen_input_host.h"

#include <gtest/gtest.h>

#include "audio/capture/audio_capture.h"
#include "audio/capture/scripted_audio_host.h"

namespace murmurine::audio::capture {
namespace {

using testing::ScriptedAudioHost;

// Without a rate the host has no input device at all, which is how a source that is gone looks to
// ChosenInputHost.
std::shared_ptr<ScriptedAudioHost> host_at(std::optional<std::uint32_t> rate) {
  auto host = std::make_shared<ScriptedAudioHost>();
  if (rate) {
    host->device->config = {1, *rate, SampleFormat::F32};
  } else {
    host->device.reset();
  }
  return host;
}

TEST(ChosenInputHostTest, RecordsFromTheChosenDeviceWhilePresentElseFromTheDefault) {
  struct Case {
    const char* name;
    std::optional<std::uint32_t> chosen_rate, default_rate;
    std::uint32_t recorded_rate;  // 0: no capture
  };
  for (const Case& c :
       {Case{"chosen present", 16000, 48000, 16000}, Case{"chosen gone", std::nullopt, 48000, 48000},
        Case{"only the chosen", 16000, std::nullopt, 16000}, Case{"neither", std::nullopt, std::nullopt, 0}}) {
    auto chosen = host_at(c.chosen_rate);
    auto fallback = host_at(c.default_rate);
    auto capture = AudioCapture::create(std::make_shared<ChosenInputHost>(chosen, fallback));
    if (c.recorded_rate == 0) {
      EXPECT_EQ(capture.error(), "No input device available") << c.name;
      continue;
    }
    ASSERT_TRUE(capture && capture->start()) << c.name;
    EXPECT_EQ(capture->sample_rate(), c.recorded_rate) << c.name;
    // Exactly one of the two hosts has a live stream: the one recorded from.
    const bool on_chosen = chosen->live_handler != nullptr;
    // For two booleans, unequal means exactly one is true, so this rules out both a stream on each
    // host and a stream on neither.
    EXPECT_NE(on_chosen, fallback->live_handler != nullptr) << c.name;
    EXPECT_EQ(on_chosen, c.chosen_rate.has_value()) << c.name;
  }
}

}  // namespace
}  // namespace murmurine::audio::capture
