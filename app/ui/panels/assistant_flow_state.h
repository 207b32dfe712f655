#pragma once

#include <optional>

#include "core/models/assistant_response.h"

namespace murmurine::ui {

// What the assistant panel shows: listening, processing, or an answer. Two
// states are equal when their case is: any answer equals any other answer,
// so replacing one answer by another is not a change of state for the views'
// transitions.
struct AssistantFlowState {
  enum Case { Listening, Processing, Result };

  static AssistantFlowState listening() { return {Listening, std::nullopt}; }
  static AssistantFlowState processing() { return {Processing, std::nullopt}; }
  static AssistantFlowState result(const core::AssistantResponse& response) { return {Result, response}; }

  bool operator==(const AssistantFlowState& other) const { return stateCase == other.stateCase; }

  Case stateCase;
  // Set for Result only.
  std::optional<core::AssistantResponse> response;
};

}  // namespace murmurine::ui
