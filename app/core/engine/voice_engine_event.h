#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "murmurine/voice.h"

namespace murmurine::core {

// The engine's capture state as the application sees it; the values are the
// engine's state numbers.
enum class VoiceEngineState { Idle = 0, Listening = 1, Processing = 2, Error = 3 };

// One engine event, decoded from the engine's record and owning its data.
// `state` is read for StateChanged, `level` for AudioLevel, `bands` for
// AudioSpectrum; the other kinds, except AuthSessionExpired, LoggedOut and
// FeedbackSubmitted, carry `text`. `capture` names the capture an event of a
// capture belongs to (0 for the other events).
struct VoiceEngineEvent {
  enum class Kind {
    StateChanged,
    PartialTranscription,
    FinalTranscription,
    AudioLevel,
    AudioSpectrum,
    Error,
    AssistantResponse,
    AuthSuccess,
    AuthFailure,
    ClaimsRefreshed,
    DictionaryLoaded,
    DictionaryEntryAdded,
    DictionaryEntryDeleted,
    DictionaryError,
    HistoryLoaded,
    HistoryError,
    PreferencesLoaded,
    PreferenceSaved,
    PreferenceDeleted,
    PreferenceToggled,
    PreferencesError,
    ActionsLoaded,
    ActionsError,
    FeedbackError,
    VocabLoaded,
    VocabEntryAdded,
    VocabEntryDeleted,
    VocabError,
    StatsLoaded,
    DailyStatsLoaded,
    StatsError,
    AuthSessionExpired,
    LoggedOut,
    FeedbackSubmitted
  };

  Kind kind;
  QString text{};
  VoiceEngineState state = VoiceEngineState::Idle;
  float level = 0;
  QList<float> bands{};
  std::uint32_t capture = 0;
};

// Decodes one record of the engine; nothing for the kinds the application does
// not handle. A missing text becomes the kind's default ("Unknown error" for an
// error, "{}" or "[]" for a JSON result, empty for a deletion), ill-formed
// UTF-8 becomes U+FFFD, a state number is truncated toward zero (anything but
// 0 to 3 is Idle) and a spectrum keeps at most its first 24 bands. Reads the
// record's text only during the call.
std::optional<VoiceEngineEvent> decodeVoiceEvent(const VoiceEvent& record);

}  // namespace murmurine::core
