/*
 * Makes the sign-in calls to the server's /api/auth paths and turns their outcomes into engine
 * events on the caller's callback slot. The code exchange and the claims refresh hand a request
 * and a reporting rule to requests::start_reported_request, with error_message as the rule's
 * reader of refusals. Logout goes straight to http::start_request and emits its own event. No
 * state is kept here between calls.
 */
#include "auth/auth.h"

#include <nlohmann/json.hpp>

#include "common/build_settings.h"
#include "http/json_body.h"
#include "http/time_out.h"
#include "requests/event_rule.h"

namespace murmurine::auth {
namespace {

using events::EngineEvent;
using events::EventKind;
constexpr std::chrono::seconds kTimeOut{30};

}  // namespace

void google_exchange(events::CallbackSlot callback, std::string base, std::string code, std::string machine_id) {
  const nlohmann::json body = {
      {"code", code}, {"machine_id", machine_id}, {"redirect_uri", settings::auth_redirect_uri()}};
  // No device key goes out here, so a 401 means a refused code and not an ended session;
  // expires_session is off to keep it an AuthFailure.
  requests::start_reported_request(std::move(callback),
                                   {.method = "POST",
                                    .url = base + "/api/auth/google",
                                    .json_body = http::json_text(body),
                                    .time_out = http::time_out(kTimeOut)},
                                   {.success = EventKind::AuthSuccess,
                                    .success_text = requests::ResponseBody{},
                                    .failure = EventKind::AuthFailure,
                                    .failed = "Authentication failed",
                                    .expires_session = false,
                                    .server_message = error_message});
}

void refresh_claims(events::CallbackSlot callback, std::string base, std::string device_key) {
  requests::start_reported_request(
      std::move(callback),
      {.url = base + "/api/auth/claims", .device_key = std::move(device_key), .time_out = http::time_out(kTimeOut)},
      {.success = EventKind::ClaimsRefreshed,
       .success_text = requests::ResponseBody{},
       .failure = EventKind::AuthFailure,
       .failed = "Claims refresh failed",
       .server_message = error_message});
}

void logout(events::CallbackSlot callback, std::string base, std::string device_key) {
  http::start_request({.method = "POST",
                       .url = base + "/api/auth/logout",
                       .device_key = std::move(device_key),
                       .body_use = http::BodyUse::Skip,
                       .time_out = http::time_out(kTimeOut)},
                      [callback = std::move(callback)](http::Outcome) {
                        // The handler owns the slot, so the event does not depend on logout's
                        // parameters outliving the call.
                        events::emit_event(callback, EngineEvent::signal(EventKind::LoggedOut));
                      });
}

std::optional<std::string> error_message(std::string_view body) {
  // The false turns parse exceptions off: a body that is not JSON gives a discarded value, which
  // is_object() rejects as well.
  const nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  const auto error = value.find("error");
  if (error == value.end()) return std::nullopt;
  // An object without a text message falls through to the is_string test and fails it, so
  // {"error":{"code":7}} gives nothing.
  if (error->is_object()) {
    const auto message = error->find("message");
    if (message != error->end() && message->is_string()) return message->get<std::string>();
  }
  if (error->is_string()) return error->get<std::string>();
  return std::nullopt;
}

}  // namespace murmurine::auth
