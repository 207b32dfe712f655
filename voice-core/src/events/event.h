#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace murmurine::events {

// The capture state carried by a state event. `Error` is defined for the
// receiver and never raised.
enum class EngineState : std::uint8_t { Idle = 0, Listening = 1, Processing = 2, Error = 3 };

// Kind numbers of the C interface's event record; the gaps are reserved.
enum class EventKind : std::uint32_t {
  StateChanged = 0,
  PartialTranscription = 1,
  FinalTranscription = 2,
  AudioLevel = 3,
  AudioSpectrum = 4,
  Error = 5,
  AssistantResponse = 6,
  AuthSessionExpired = 8,
  AuthSuccess = 9,
  AuthFailure = 10,
  ClaimsRefreshed = 11,
  LoggedOut = 12,
  DictionaryLoaded = 14,
  DictionaryEntryAdded = 15,
  DictionaryEntryDeleted = 16,
  DictionaryError = 17,
  HistoryLoaded = 20,
  HistoryError = 21,
  PreferencesLoaded = 22,
  PreferenceSaved = 23,
  PreferenceDeleted = 24,
  PreferenceToggled = 25,
  PreferencesError = 26,
  ActionsLoaded = 27,
  ActionsError = 28,
  FeedbackSubmitted = 29,
  FeedbackError = 30,
  StatsLoaded = 31,
  DailyStatsLoaded = 32,
  StatsError = 33,
  VocabLoaded = 34,
  VocabEntryAdded = 35,
  VocabEntryDeleted = 36,
  VocabError = 37,
};

inline constexpr std::size_t kSpectrumBands = 24;
using Spectrum = std::array<float, kSpectrumBands>;

// The engine's internal event: a kind, the one payload that kind carries and,
// for the events of a capture, that capture's identity.
class EngineEvent {
 public:
  static EngineEvent state(EngineState state) { return {EventKind::StateChanged, state}; }
  static EngineEvent level(float level) { return {EventKind::AudioLevel, level}; }
  static EngineEvent spectrum(const Spectrum& bands) { return {EventKind::AudioSpectrum, bands}; }
  // Kinds 8, 12 and 29: no payload.
  static EngineEvent signal(EventKind kind) { return {kind, std::monostate{}}; }
  // Every other kind: one text.
  static EngineEvent text(EventKind kind, std::string text) { return {kind, std::move(text)}; }

  // Stamps the event as one of capture `capture` (counted from 1).
  EngineEvent of_capture(std::uint32_t capture) && {
    capture_ = capture;
    return std::move(*this);
  }

  EventKind kind() const { return kind_; }
  // The capture that raised the event; 0 for an event of no capture.
  std::uint32_t capture() const { return capture_; }
  const std::string* text() const { return std::get_if<std::string>(&payload_); }
  std::string* text() { return std::get_if<std::string>(&payload_); }
  const EngineState* state() const { return std::get_if<EngineState>(&payload_); }
  const float* level() const { return std::get_if<float>(&payload_); }
  const Spectrum* spectrum() const { return std::get_if<Spectrum>(&payload_); }

 private:
  using Payload = std::variant<std::monostate, EngineState, float, Spectrum, std::string>;
  EngineEvent(EventKind kind, Payload payload) : kind_(kind), payload_(std::move(payload)) {}

  EventKind kind_;
  Payload payload_;
  std::uint32_t capture_ = 0;
};

}  // namespace murmurine::events
