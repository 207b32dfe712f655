/*
 * Maps JSON for one voice action, or for an object holding a list of them, to plain records. The
 * list reader hands each element to the single-action reader, so both decoders apply the same
 * rules.
 */
#include "core/models/action_records.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

ServerAction readServerAction(JsonObjectReader& reader) {
  return {
      .id = reader.required<QString>("id"),
      .name = reader.required<QString>("name"),
      .description = reader.optional<QString>("description"),
      .trigger_phrase = reader.optional<QString>("trigger_phrase"),
      .enabled = reader.required<bool>("enabled"),
  };
}

// An empty array is a valid answer, but one bad action fails the whole response.
ActionsResponse readActionsResponse(JsonObjectReader& reader) {
  return {.actions = reader.requiredList("actions", readServerAction)};
}

}  // namespace

std::optional<ServerAction> decodeServerAction(const QByteArray& json) {
  return decodeJsonRecord(json, readServerAction);
}

std::optional<ActionsResponse> decodeActionsResponse(const QByteArray& json) {
  return decodeJsonRecord(json, readActionsResponse);
}

}  // namespace murmurine::core
