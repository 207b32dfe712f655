#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace murmurine::http {

// A JSON body as the engine sends it: compact, members in ascending byte order
// of their names (nlohmann::json keeps objects sorted), texts unchanged.
inline std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The body of the two switch requests, written out by hand:
// {"enabled":true} or {"enabled":false}.
inline std::string enabled_body(bool enabled) { return enabled ? R"({"enabled":true})" : R"({"enabled":false})"; }

}  // namespace murmurine::http
