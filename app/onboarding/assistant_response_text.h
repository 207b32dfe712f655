#pragma once

#include <QString>

#include "core/models/assistant_response.h"

namespace murmurine::onboarding {

// The text a demonstration shows for an assistant answer of any intent: the
// text to insert, else the displayed content, else nothing.
QString assistantResponseText(const core::AssistantResponse& response);

}  // namespace murmurine::onboarding
