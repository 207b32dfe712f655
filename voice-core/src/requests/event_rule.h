#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "events/emit.h"
#include "http/client.h"
#include "http/request_thread.h"

namespace murmurine::requests {

// What the success event of a request carries.
struct ResponseBody {};
struct NoText {};
using SuccessText = std::variant<ResponseBody, NoText, std::string /* a text of the request, e.g. the deleted id */>;

// Finds a message of the server's own in a refusal's body, if there is one.
using MessageReader = std::optional<std::string> (*)(std::string_view body);

// How the outcome of a request becomes its one event:
// - no answer: `failure` with "Network error: <description>";
// - 200 to 299: `success` with `success_text`;
// - 401, when `expires_session`: authSessionExpired, no text;
// - any other status: `failure` with the server's message when
//   `server_message` finds one, else "<failed> (<status line>)".
struct EventRule {
  events::EventKind success;
  SuccessText success_text;
  events::EventKind failure;
  std::string_view failed;
  bool expires_session = true;
  MessageReader server_message = nullptr;
};

std::string network_error_text(const http::NoAnswer& failure);
// "<failed> (<status line>)", e.g. "Failed to load stats (404 Not Found)".
std::string failure_text(std::string_view failed, long status);

events::EngineEvent event_for(const http::Outcome& outcome, const EventRule& rule);

// Starts the request on a request thread and delivers the event of `rule`
// through the callback slot.
void start_reported_request(events::CallbackSlot callback, http::Request request, EventRule rule);

// Delivers `event` on a request thread, as a request would: a call that
// sends nothing still never raises its event inside the call (the caller may
// be inside the callback, whose lock is held).
void emit_on_request_thread(events::CallbackSlot callback, events::EngineEvent event);

}  // namespace murmurine::requests
