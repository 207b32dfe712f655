#pragma once

#include <QtQml/qqmlregistration.h>

#include "answer/assistant_answer_card.h"
#include "assistant_flow_state.h"
#include "live_audio_model.h"

namespace murmurine::ui {

// What the assistant panel's views watch: the flow state with its answer, and
// the live readings of the running recording. `stateChanged` fires when the
// case changes (the views cross-fade then); a new answer in place of another
// only updates `answer`.
class AssistantOverlayModel : public murmurine::ui::LiveAudioModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the assistant overlay owns its model")
  Q_PROPERTY(StateCase state READ stateCase NOTIFY stateChanged)
  Q_PROPERTY(murmurine::ui::AssistantAnswerCard* answer READ answer CONSTANT)

 public:
  enum StateCase {
    Listening = AssistantFlowState::Listening,
    Processing = AssistantFlowState::Processing,
    Result = AssistantFlowState::Result
  };
  Q_ENUM(StateCase)

  using LiveAudioModel::LiveAudioModel;

  const AssistantFlowState& state() const { return state_; }
  StateCase stateCase() const { return StateCase(state_.stateCase); }
  void setState(const AssistantFlowState& state);
  // The card of the last answer set.
  AssistantAnswerCard* answer() { return &answer_; }
  // A fresh listening state: empty text, level 0 and 24 zero bands.
  void reset();

 signals:
  void stateChanged();

 private:
  AssistantFlowState state_ = AssistantFlowState::listening();
  AssistantAnswerCard answer_{this};
};

}  // namespace murmurine::ui
