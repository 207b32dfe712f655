/*
 * Replaces the flow state and updates the answer card before stateChanged fires, so handlers of
 * that signal already read the new answer.
 */
#include "assistant_overlay_model.h"

namespace murmurine::ui {

void AssistantOverlayModel::setState(const AssistantFlowState& state) {
  const bool caseChanged = !(state_ == state);
  state_ = state;
  if (state_.response) answer_.setResponse(*state_.response);
  if (caseChanged) emit stateChanged();
}

void AssistantOverlayModel::reset() {
  setState(AssistantFlowState::listening());
  resetLiveFields();
}

}  // namespace murmurine::ui
