/*
 * Sends one report as a JSON POST to /v1/feedback through the shared keyed request code, which is
 * told which event to raise on success and which on failure.
 */
#include "feedback/feedback.h"

#include "http/json_body.h"
#include "requests/keyed_request.h"

namespace murmurine::feedback {
namespace {

using events::EventKind;
// The 15 second time-out and the event kind that reports a failure.
constexpr requests::Module kFeedback{std::chrono::seconds(15), EventKind::FeedbackError};

}  // namespace

void submit_feedback(events::CallbackSlot callback, std::string base, std::string device_key, std::string request_id,
                     std::string issue) {
  // Only the callback and the key are moved; the URL and the body are built from the other
  // parameters, so the order in which the arguments are evaluated does not matter.
  requests::start_keyed_request(kFeedback, std::move(callback), std::move(device_key),
                                {.method = "POST",
                                 .url = base + "/v1/feedback",
                                 .json_body = http::json_text({{"request_id", request_id}, {"issue", issue}}),
                                 .success = EventKind::FeedbackSubmitted,
                                 .success_text = requests::NoText{},
                                 .failed = "Failed to submit feedback"});
}

}  // namespace murmurine::feedback
