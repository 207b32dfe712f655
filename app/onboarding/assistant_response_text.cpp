/*
 * Picks the text to show; an insert text that is present but empty falls through to the displayed
 * content.
 */
#include "onboarding/assistant_response_text.h"

namespace murmurine::onboarding {

QString assistantResponseText(const core::AssistantResponse& response) {
  if (response.inject_text && !response.inject_text->isEmpty()) return *response.inject_text;
  if (response.display && !response.display->content.isEmpty()) return response.display->content;
  return {};
}

}  // namespace murmurine::onboarding
