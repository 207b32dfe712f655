/*
 * Checks how engine events become the flat VoiceEvent record handed over the C interface. Each
 * test builds an EngineEvent, passes it through to_voice_event and compares the record field by
 * field, with fields that a kind does not use expected to be zero or null. The layout test ties
 * the C++ view of the struct to the size a C file measures. The last test goes through
 * make_forwarding_callback, which converts an event and passes the record with its context pointer
 * to a plain C callback.
 */
#include "event_conversion.h"

#include <gtest/gtest.h>

#include <cstring>

// Defined in header_check.c, so the number it returns is the size the C compiler gave the struct,
// not the C++ one.
extern "C" size_t voice_header_c_event_size(void);

namespace murmurine::ffi {
namespace {

using events::EngineEvent;
using events::EngineState;
using events::EventKind;

TEST(VoiceEventRecord, CAndCxxAgreeOnTheLayout) {
  EXPECT_EQ(voice_header_c_event_size(), sizeof(VoiceEvent));
  static_assert(sizeof(VoiceEvent) == 128 && alignof(VoiceEvent) == 8);
  // The pieces must add up without gaps after text: value ends at 20, 24 bands of 4 bytes reach
  // 116, band_count ends at 120, and capture has the last eight bytes up to 128.
  static_assert(offsetof(VoiceEvent, text) == 8 && offsetof(VoiceEvent, value) == 16);
  static_assert(offsetof(VoiceEvent, bands) == 20 && offsetof(VoiceEvent, band_count) == 116);
  static_assert(offsetof(VoiceEvent, capture) == 120);
}

// Looks at each band slot as well as the count, since the array is part of the record and must not
// carry leftover numbers to a C reader.
void expect_no_bands(const VoiceEvent& record) {
  EXPECT_EQ(record.band_count, 0u);
  for (float band : record.bands) EXPECT_EQ(band, 0.0f);
}

TEST(VoiceEventRecord, StateRecordCarriesTheStateAsValue) {
  const EngineState states[] = {EngineState::Idle, EngineState::Listening, EngineState::Processing};
  for (EngineState state : states) {
    const VoiceEvent record = to_voice_event(EngineEvent::state(state));
    EXPECT_EQ(record.kind, 0u);
    // The state travels as its enum number turned into a float, so renumbering EngineState changes
    // what the application receives.
    EXPECT_EQ(record.value, static_cast<float>(state));
    EXPECT_EQ(record.text, nullptr);
    expect_no_bands(record);
  }
}

TEST(VoiceEventRecord, LevelAndSpectrumRecords) {
  const VoiceEvent level = to_voice_event(EngineEvent::level(0.25f));
  EXPECT_EQ(level.kind, 3u);
  EXPECT_EQ(level.value, 0.25f);
  expect_no_bands(level);

  events::Spectrum bands{};
  // Rising values from 0 to 23/24 make each band different, so a swapped or shifted band would
  // fail the byte comparison below.
  for (size_t i = 0; i < bands.size(); ++i) bands[i] = static_cast<float>(i) / 24.0f;
  const VoiceEvent spectrum = to_voice_event(EngineEvent::spectrum(bands));
  EXPECT_EQ(spectrum.kind, 4u);
  EXPECT_EQ(spectrum.band_count, 24u);
  EXPECT_EQ(spectrum.value, 0.0f);
  EXPECT_EQ(spectrum.text, nullptr);
  EXPECT_EQ(std::memcmp(spectrum.bands, bands.data(), sizeof spectrum.bands), 0);
}

TEST(VoiceEventRecord, TextRecordsAndTheNulRule) {
  // The record points into the event's text, so the event must outlive it.
  const EngineEvent final_text = EngineEvent::text(EventKind::FinalTranscription, "Hello, world.");
  const VoiceEvent text = to_voice_event(final_text);
  EXPECT_EQ(text.kind, 2u);
  ASSERT_NE(text.text, nullptr);
  EXPECT_STREQ(text.text, "Hello, world.");
  EXPECT_EQ(text.value, 0.0f);
  expect_no_bands(text);

  // The explicit length 3 keeps the zero byte inside the string. A C string would end after "a",
  // so the record gives a null text instead of a shortened one.
  const EngineEvent with_nul = EngineEvent::text(EventKind::HistoryLoaded, std::string("a\0b", 3));
  const VoiceEvent nul = to_voice_event(with_nul);
  EXPECT_EQ(nul.kind, 20u);
  EXPECT_EQ(nul.text, nullptr);

  // The event here is a temporary that is gone after this statement. That does no harm because a
  // signal has no text for the record to point at.
  const VoiceEvent signal = to_voice_event(EngineEvent::signal(EventKind::AuthSessionExpired));
  EXPECT_EQ(signal.kind, 8u);
  EXPECT_EQ(signal.text, nullptr);
}

TEST(VoiceEventRecord, TheCaptureIdentityTravelsWithEveryKind) {
  const EngineEvent final_text = EngineEvent::text(EventKind::FinalTranscription, "Hi.").of_capture(7);
  EXPECT_EQ(to_voice_event(final_text).capture, 7u);
  EXPECT_EQ(to_voice_event(EngineEvent::state(EngineState::Idle).of_capture(3)).capture, 3u);
  EXPECT_EQ(to_voice_event(EngineEvent::level(0.5f).of_capture(9)).capture, 9u);
  EXPECT_EQ(to_voice_event(EngineEvent::signal(EventKind::AuthSessionExpired).of_capture(2)).capture, 2u);
  // Events of no capture, such as a request's answer, carry 0.
  const EngineEvent loaded = EngineEvent::text(EventKind::StatsLoaded, "{}");
  EXPECT_EQ(to_voice_event(loaded).capture, 0u);
}

TEST(VoiceEventRecord, ForwardingPassesTheContextOnTheRaisingThread) {
  struct Seen {
    // A kind that the test does not expect, so a callback that never ran fails the check.
    uint32_t kind = 99;
    std::string text;
  } seen;
  auto forward = make_forwarding_callback(
      [](const VoiceEvent* event, void* context) {
        auto* out = static_cast<Seen*>(context);
        out->kind = event->kind;
        // Copies the characters, because the record's pointer is good for no longer than the event
        // behind it.
        out->text = event->text;
      },
      &seen);
  // The result is read right after this call with no waiting, so the callback has to run on the
  // calling thread before forward returns.
  forward(EngineEvent::text(EventKind::VocabError, "404 Not Found"));
  EXPECT_EQ(seen.kind, 37u);
  EXPECT_EQ(seen.text, "404 Not Found");
}

}  // namespace
}  // namespace murmurine::ffi
