/*
 * Splits a KeyedCall in two: a Request that says what to send and an EventRule that says which
 * event the outcome becomes. The module supplies the time-out and the failure kind, the call
 * supplies the rest, and start_reported_request takes both halves.
 */
#include "http/keyed_request.h"

#include "http/time_out.h"

namespace murmurine::http {

void start_keyed_request(const Module& module, engine::CallbackSlot callback, std::string device_key, KeyedCall call) {
  // A fixed text or no text needs nothing from the body, so such a request can end at the headers.
  const bool success_carries_body = std::holds_alternative<ResponseBody>(call.success_text);
  Request request{
      .method = std::move(call.method),
      .url = std::move(call.url),
      .device_key = std::move(device_key),
      .json_body = std::move(call.json_body),
      .body_use = success_carries_body ? BodyUse::Read : BodyUse::Skip,
      .time_out = time_out(module.time_out),
  };
  EventRule rule{
      .success = call.success,
      .success_text = std::move(call.success_text),
      .failure = module.failure,
      .failed = call.failed,
  };
  start_reported_request(std::move(callback), std::move(request), std::move(rule));
}

bool refuse_empty_identifier(const Module& module, const engine::CallbackSlot& callback, std::string_view id,
                             std::string_view failed) {
  // False lets the caller go on and send.
  if (!id.empty()) return false;
  emit_on_request_thread(callback,
                         engine::EngineEvent::text(module.failure, std::string(failed) + " (empty identifier)"));
  return true;
}

}  // namespace murmurine::http
