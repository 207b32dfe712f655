/*
 * Turns requests to load or switch voice actions into HTTP calls whose outcome reaches the
 * callback slot as events. A toggle is a PUT that chains into a fetch: its finish handler keeps
 * the base and key, so a successful answer can reload the actions. Both paths take their time-out
 * and error event from kActions.
 */
#include "actions/actions.h"

#include "http/json_body.h"
#include "http/percent_encoding.h"
#include "http/status_line.h"
#include "http/time_out.h"
#include "requests/keyed_request.h"

namespace murmurine::actions {
namespace {

using events::EngineEvent;
using events::EventKind;
constexpr requests::Module kActions{std::chrono::seconds(15), EventKind::ActionsError};

}  // namespace

void fetch_actions(events::CallbackSlot callback, std::string base, std::string device_key) {
  requests::start_keyed_request(
      kActions, std::move(callback), std::move(device_key),
      {.url = base + "/v1/actions", .success = EventKind::ActionsLoaded, .failed = "Failed to load actions"});
}

void toggle_action(events::CallbackSlot callback, std::string base, std::string device_key, std::string id,
                   bool enabled) {
  // An id refused here ends the call before any request is built or started.
  if (requests::refuse_empty_identifier(kActions, callback, id, "Failed to toggle action")) return;
  http::Request request{
      .method = "PUT",
      .url = base + "/v1/actions/" + http::path_segment(id),
      .device_key = device_key,
      .json_body = http::enabled_body(enabled),
      .body_use = http::BodyUse::ReadOnFailure,
      .time_out = http::time_out(kActions.time_out),
  };
  // The request above already holds its own url and key, so base can be moved; callback and key
  // are copied. The handler is mutable because it moves its captures on into fetch_actions.
  auto finish = [callback, base = std::move(base), device_key](http::Outcome outcome) mutable {
    // Must come before std::get below, which would throw on an outcome holding NoAnswer.
    if (const auto* failure = std::get_if<http::NoAnswer>(&outcome)) {
      events::emit_event(callback, EngineEvent::text(EventKind::ActionsError, requests::network_error_text(*failure)));
      return;
    }
    auto& answer = std::get<http::Answer>(outcome);
    if (http::is_success(answer.status)) {
      // The key is this request's own copy, not a fresh read of the engine's.
      fetch_actions(std::move(callback), std::move(base), std::move(device_key));
    } else if (answer.status == 401) {
      events::emit_event(callback, EngineEvent::signal(EventKind::AuthSessionExpired));
    } else {
      events::emit_event(callback, EngineEvent::text(EventKind::ActionsError,
                                                     requests::failure_text("Failed to toggle action", answer.status) +
                                                         ": " + answer.body));
    }
  };
  http::start_request(std::move(request), std::move(finish));
}

}  // namespace murmurine::actions
