/*
 * Adds the listening or processing state to the live readings; resetting a fresh model signals
 * nothing.
 */
#include "recording_pill_model.h"

namespace murmurine::ui {

void RecordingPillModel::setState(DictationPillState state) {
  if (state_ == state) return;
  state_ = state;
  emit stateChanged();
}

void RecordingPillModel::reset() {
  setState(Listening);
  resetLiveFields();
}

}  // namespace murmurine::ui
