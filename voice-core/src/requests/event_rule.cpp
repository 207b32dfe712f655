/*
 * Turns the outcome of a request into exactly one event and delivers it. start_reported_request
 * binds the callback and the rule to the request, and event_for picks the event once the outcome
 * is in. Events that need no request go through the same runner.
 */
#include "requests/event_rule.h"

#include "common/task_runner.h"
#include "http/status_line.h"

namespace murmurine::requests {

using events::EngineEvent;
using events::EventKind;

std::string network_error_text(const http::NoAnswer& failure) { return "Network error: " + failure.description; }

std::string failure_text(std::string_view failed, long status) {
  return std::string(failed) + " (" + http::status_line(status) + ")";
}

EngineEvent event_for(const http::Outcome& outcome, const EventRule& rule) {
  if (const auto* failure = std::get_if<http::NoAnswer>(&outcome)) {
    return EngineEvent::text(rule.failure, network_error_text(*failure));
  }
  const auto& answer = std::get<http::Answer>(outcome);
  if (http::is_success(answer.status)) {
    // A body that could not be read arrives as empty text, still under the success kind.
    if (std::holds_alternative<ResponseBody>(rule.success_text)) return EngineEvent::text(rule.success, answer.body);
    if (const auto* text = std::get_if<std::string>(&rule.success_text)) return EngineEvent::text(rule.success, *text);
    return EngineEvent::signal(rule.success);
  }
  // Comes before the server's message, so an expired session is signalled even when the 401 has a
  // readable body.
  if (answer.status == 401 && rule.expires_session) return EngineEvent::signal(EventKind::AuthSessionExpired);
  if (rule.server_message) {
    // The reader sees only what body_use let the client read; with Skip it gets an empty string.
    if (std::optional<std::string> message = rule.server_message(answer.body)) {
      return EngineEvent::text(rule.failure, std::move(*message));
    }
  }
  return EngineEvent::text(rule.failure, failure_text(rule.failed, answer.status));
}

void start_reported_request(events::CallbackSlot callback, http::Request request, EventRule rule) {
  http::start_request(std::move(request),
                      [callback = std::move(callback), rule = std::move(rule)](http::Outcome outcome) {
                        events::emit_event(callback, event_for(outcome, rule));
                      });
}

void emit_on_request_thread(events::CallbackSlot callback, events::EngineEvent event) {
  auto emit = [callback = std::move(callback), event = std::move(event)] { events::emit_event(callback, event); };
  // The refusal handler emits as well, so the event is not lost when no request thread can run it.
  request_runner().submit(emit, [emit](const std::string&) { emit(); });
}

}  // namespace murmurine::requests
