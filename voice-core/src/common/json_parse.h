#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace murmurine {

// Parses `text` as one JSON value. Nothing when it is not JSON, or when the
// top-level object names a member twice (which nlohmann would silently
// resolve to the last one).
std::optional<nlohmann::json> parse_json_without_duplicates(std::string_view text);

}  // namespace murmurine
