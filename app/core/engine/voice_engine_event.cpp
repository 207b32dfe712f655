/*
 * Turns a raw engine record into an event that owns its data. A constant table ties each record
 * number to an event kind, the payload to read and the text to use when the record has none.
 * decodeVoiceEvent looks the number up, copies the capture, then fills the one member the payload
 * names and leaves the others at their defaults. Nothing is kept between calls, so the result
 * depends on the record alone.
 */
#include "core/engine/voice_engine_event.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace murmurine::core {
namespace {

using Kind = VoiceEngineEvent::Kind;

// Selects which record field decodeVoiceEvent reads. State and Level share the record's `value`:
// one turns it into a state number, the other keeps the float.
enum class Payload { Text, State, Level, Spectrum, None };

// How one record kind of the engine becomes an event.
struct KindRow {
  std::uint32_t number;
  Kind kind;
  Payload payload;
  const char* defaultText = "";  // for a Text payload when the record has none
};

// The array size follows from the rows, and the first row with a matching number wins, so the
// numbers must stay distinct. A record kind without a row here decodes to nothing.
constexpr std::array kKindRows{
    KindRow{VOICE_EVENT_STATE_CHANGED, Kind::StateChanged, Payload::State},
    KindRow{VOICE_EVENT_PARTIAL_TRANSCRIPTION, Kind::PartialTranscription, Payload::Text},
    KindRow{VOICE_EVENT_FINAL_TRANSCRIPTION, Kind::FinalTranscription, Payload::Text},
    KindRow{VOICE_EVENT_AUDIO_LEVEL, Kind::AudioLevel, Payload::Level},
    KindRow{VOICE_EVENT_AUDIO_SPECTRUM, Kind::AudioSpectrum, Payload::Spectrum},
    KindRow{VOICE_EVENT_ERROR, Kind::Error, Payload::Text, "Unknown error"},
    KindRow{VOICE_EVENT_ASSISTANT_RESPONSE, Kind::AssistantResponse, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_AUTH_SESSION_EXPIRED, Kind::AuthSessionExpired, Payload::None},
    KindRow{VOICE_EVENT_AUTH_SUCCESS, Kind::AuthSuccess, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_AUTH_FAILURE, Kind::AuthFailure, Payload::Text, "Authentication failed"},
    KindRow{VOICE_EVENT_CLAIMS_REFRESHED, Kind::ClaimsRefreshed, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_LOGGED_OUT, Kind::LoggedOut, Payload::None},
    KindRow{VOICE_EVENT_DICTIONARY_LOADED, Kind::DictionaryLoaded, Payload::Text, "[]"},
    KindRow{VOICE_EVENT_DICTIONARY_ENTRY_ADDED, Kind::DictionaryEntryAdded, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_DICTIONARY_ENTRY_DELETED, Kind::DictionaryEntryDeleted, Payload::Text},
    KindRow{VOICE_EVENT_DICTIONARY_ERROR, Kind::DictionaryError, Payload::Text, "Dictionary error"},
    KindRow{VOICE_EVENT_HISTORY_LOADED, Kind::HistoryLoaded, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_HISTORY_ERROR, Kind::HistoryError, Payload::Text, "History error"},
    KindRow{VOICE_EVENT_PREFERENCES_LOADED, Kind::PreferencesLoaded, Payload::Text, "[]"},
    KindRow{VOICE_EVENT_PREFERENCE_SAVED, Kind::PreferenceSaved, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_PREFERENCE_DELETED, Kind::PreferenceDeleted, Payload::Text},
    KindRow{VOICE_EVENT_PREFERENCE_TOGGLED, Kind::PreferenceToggled, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_PREFERENCES_ERROR, Kind::PreferencesError, Payload::Text, "Preferences error"},
    KindRow{VOICE_EVENT_ACTIONS_LOADED, Kind::ActionsLoaded, Payload::Text, "[]"},
    KindRow{VOICE_EVENT_ACTIONS_ERROR, Kind::ActionsError, Payload::Text, "Actions error"},
    KindRow{VOICE_EVENT_FEEDBACK_SUBMITTED, Kind::FeedbackSubmitted, Payload::None},
    KindRow{VOICE_EVENT_FEEDBACK_ERROR, Kind::FeedbackError, Payload::Text, "Feedback error"},
    KindRow{VOICE_EVENT_STATS_LOADED, Kind::StatsLoaded, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_DAILY_STATS_LOADED, Kind::DailyStatsLoaded, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_STATS_ERROR, Kind::StatsError, Payload::Text, "Stats error"},
    KindRow{VOICE_EVENT_VOCAB_LOADED, Kind::VocabLoaded, Payload::Text, "[]"},
    KindRow{VOICE_EVENT_VOCAB_ENTRY_ADDED, Kind::VocabEntryAdded, Payload::Text, "{}"},
    KindRow{VOICE_EVENT_VOCAB_ENTRY_DELETED, Kind::VocabEntryDeleted, Payload::Text},
    KindRow{VOICE_EVENT_VOCAB_ERROR, Kind::VocabError, Payload::Text, "Vocab error"},
};

// The state number truncated toward zero. The range check comes first, so that
// NaN, infinities and huge values never reach the conversion.
VoiceEngineState stateFromValue(float value) {
  // Any comparison with NaN is false, so the negated test sends it to Idle. 2.9 becomes 2
  // (Processing) and -0.5 becomes 0, while 4.0 is out of range and gives Idle. The upper bound
  // must follow the enum if a state is added.
  if (!(value > -1.0f && value < 4.0f)) return VoiceEngineState::Idle;
  return static_cast<VoiceEngineState>(static_cast<int>(value));
}

}  // namespace

std::optional<VoiceEngineEvent> decodeVoiceEvent(const VoiceEvent& record) {
  const auto row = std::find_if(kKindRows.begin(), kKindRows.end(),
                                [&](const KindRow& candidate) { return candidate.number == record.kind; });
  if (row == kKindRows.end()) return std::nullopt;

  VoiceEngineEvent event{row->kind};
  // Copied for each known kind, whatever its payload.
  event.capture = record.capture;
  switch (row->payload) {
    case Payload::Text:
      // Only a null pointer selects the default: an error with null text reads "Unknown error",
      // one with "" stays empty. fromUtf8 makes its own copy.
      event.text = record.text != nullptr ? QString::fromUtf8(record.text) : QString::fromUtf8(row->defaultText);
      break;
    case Payload::State:
      event.state = stateFromValue(record.value);
      break;
    case Payload::Level:
      // Passed on as it came, without clamping or a NaN check.
      event.level = record.value;
      break;
    case Payload::Spectrum: {
      // The count comes from the record, so it is capped before it serves as the end of the copy;
      // 0 gives an empty list.
      const std::uint32_t count = std::min<std::uint32_t>(record.band_count, VOICE_SPECTRUM_BANDS);
      event.bands = QList<float>(record.bands, record.bands + count);
      break;
    }
    case Payload::None:
      break;
  }
  return event;
}

}  // namespace murmurine::core
