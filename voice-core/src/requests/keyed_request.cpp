/*
 * Builds the common form of a device-key request from what a module shares and what one call adds,
 * then starts it. Callers with an identifier in the path call refuse_empty_identifier first and
 * stop when it returns true, since the failure event is then already on its way.
 */
#include "requests/keyed_request.h"

#include "http/time_out.h"

namespace murmurine::requests {

void start_keyed_request(const Module& module, events::CallbackSlot callback, std::string device_key, KeyedCall call) {
  const bool success_carries_body = std::holds_alternative<ResponseBody>(call.success_text);
  http::Request request{
      .method = std::move(call.method),
      .url = std::move(call.url),
      .device_key = std::move(device_key),
      .json_body = std::move(call.json_body),
      .body_use = success_carries_body ? http::BodyUse::Read : http::BodyUse::Skip,
      .time_out = http::time_out(module.time_out),
  };
  // expires_session and server_message keep their defaults, so a 401 ends the session and other
  // refusals show the status line. That is why failure bodies can go unread.
  EventRule rule{
      .success = call.success,
      .success_text = std::move(call.success_text),
      .failure = module.failure,
      .failed = call.failed,
  };
  start_reported_request(std::move(callback), std::move(request), std::move(rule));
}

bool refuse_empty_identifier(const Module& module, const events::CallbackSlot& callback, std::string_view id,
                             std::string_view failed) {
  if (!id.empty()) return false;
  emit_on_request_thread(callback,
                         events::EngineEvent::text(module.failure, std::string(failed) + " (empty identifier)"));
  return true;
}

}  // namespace murmurine::requests
