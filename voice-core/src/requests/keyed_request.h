#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "events/emit.h"
#include "requests/event_rule.h"

namespace murmurine::requests {

// What the requests of one module share.
struct Module {
  std::chrono::seconds time_out;
  events::EventKind failure;
};

// One request that carries the device key, in the common form: an answer
// outside 200 to 299 gives "<failed> (<status line>)", a 401 ends the
// session. The body is read only when the success event carries it.
struct KeyedCall {
  std::string method = "GET";
  std::string url{};
  std::optional<std::string> json_body{};
  events::EventKind success{};
  SuccessText success_text = ResponseBody{};
  std::string_view failed{};
};

void start_keyed_request(const Module& module, events::CallbackSlot callback, std::string device_key, KeyedCall call);

// An empty identifier would make the request's path name the collection
// itself, so such a request is never sent: `module.failure` with
// "<failed> (empty identifier)" is raised on a request thread instead.
// True when `id` was refused.
bool refuse_empty_identifier(const Module& module, const events::CallbackSlot& callback, std::string_view id,
                             std::string_view failed);

}  // namespace murmurine::requests
