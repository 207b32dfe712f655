/*
 * Maps an assistant answer to its record, reading the nested display and preference objects
 * through readers of their own. Failures inside them fail the whole answer and are named by path,
 * such as "display.content".
 */
#include "core/models/assistant_response.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

AssistantDisplayContent readDisplayContent(JsonObjectReader& reader) {
  return {.content = reader.required<QString>("content"), .format = reader.optional<QString>("format")};
}

AssistantPreferencePayload readPreferencePayload(JsonObjectReader& reader) {
  return {.key = reader.required<QString>("key"), .value = reader.required<QString>("value")};
}

// The intent is not checked against the other members: an answer with intent "preference" and no
// preference object still decodes.
AssistantResponse readAssistantResponse(JsonObjectReader& reader) {
  return {
      .intent = reader.required<QString>("intent"),
      .request_id = reader.optional<QString>("request_id"),
      .display = reader.optionalRecord("display", readDisplayContent),
      .inject_text = reader.optional<QString>("inject_text"),
      .preference = reader.optionalRecord("preference", readPreferencePayload),
  };
}

}  // namespace

std::optional<AssistantResponse> decodeAssistantResponse(const QByteArray& json, QString* error) {
  return decodeJsonRecord(json, readAssistantResponse, error);
}

}  // namespace murmurine::core
