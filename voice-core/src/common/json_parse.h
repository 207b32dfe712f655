#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace murmurine {

// Parses `text` as one JSON value. Nothing when it is not JSON, or when the
// top-level object names a member twice (which nlohmann would silently
// resolve to the last one).
std::optional<nlohmann::json> parse_json_without_duplicates(std::string_view text);

// Parses `text` as one JSON value of at most `max_depth` nested arrays and
// objects (the outermost counts as one). Nothing when it is not JSON or
// nested deeper; the parser never recurses, and a deeper value is not built,
// so no later copy or serialisation recurses past `max_depth` either.
std::optional<nlohmann::json> parse_json_within_depth(std::string_view text, int max_depth);

}  // namespace murmurine
