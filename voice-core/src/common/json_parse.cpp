/*
 * Parses JSON with a callback that watches for what plain parsing lets through: a repeated
 * top-level name, or nesting that is too deep. Exceptions are off, so bad text comes back as a
 * discarded value.
 */
#include "common/json_parse.h"

#include <set>
#include <string>

namespace murmurine {

std::optional<nlohmann::json> parse_json_without_duplicates(std::string_view text) {
  using json = nlohmann::json;
  bool duplicate = false;
  std::set<std::string> names;
  const json::parser_callback_t watch_names = [&](int depth, json::parse_event_t event, json& parsed) {
    // Names in the outermost object arrive at depth 1: {"a":1,"a":2} is refused,
    // {"b":{"a":1},"a":2} is not.
    if (event == json::parse_event_t::key && depth == 1 && !names.insert(parsed.get<std::string>()).second) {
      duplicate = true;
    }
    return true;
  };
  json value = json::parse(text.begin(), text.end(), watch_names, false);
  if (value.is_discarded() || duplicate) return std::nullopt;
  return value;
}

std::optional<nlohmann::json> parse_json_within_depth(std::string_view text, int max_depth) {
  using json = nlohmann::json;
  bool too_deep = false;
  const json::parser_callback_t watch_depth = [&](int depth, json::parse_event_t event, json&) {
    // `depth` counts the arrays and objects around the one that starts.
    const bool starts = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    // With max_depth 2, [[1]] starts arrays at depths 0 and 1 and passes; the third start in
    // [[[1]]] has depth 2 and is refused.
    if (starts && depth >= max_depth) too_deep = true;
    return !too_deep;
  };
  json value = json::parse(text.begin(), text.end(), watch_depth, false);
  if (value.is_discarded() || too_deep) return std::nullopt;
  return value;
}

}  // namespace murmurine
