#pragma once

#include <string>

#include "events/emit.h"

namespace murmurine::feedback {

// Reports `issue` about the earlier answer `request_id`: feedbackSubmitted
// (no text; the answer is not read), or feedbackError.
void submit_feedback(events::CallbackSlot callback, std::string base, std::string device_key, std::string request_id,
                     std::string issue);

}  // namespace murmurine::feedback
