/*
 * Converts the dictation state to its text and back, with rawValue as the single source of the
 * spellings.
 */
#include "core/models/dictation_state.h"

namespace murmurine::core {

QString rawValue(DictationState state) {
  return state == DictationState::Listening ? QStringLiteral("listening") : QStringLiteral("idle");
}

std::optional<DictationState> dictationStateFromRawValue(QStringView raw) {
  // A new state must be added to this list and to rawValue, which gives "idle" for anything but
  // Listening.
  for (const DictationState state : {DictationState::Idle, DictationState::Listening}) {
    if (raw == rawValue(state)) return state;
  }
  return std::nullopt;
}

}  // namespace murmurine::core
