/*
 * Turns preference JSON into records: both public decoders pass the raw bytes and a reader
 * function to decodeJsonRecord, and the response reader reuses the single-preference reader for
 * the elements of its list.
 */
#include "core/models/preference_records.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

UserPreference readUserPreference(JsonObjectReader& reader) {
  // Designated initializers must keep the declaration order of UserPreference, and the braces
  // evaluate them left to right, so the keys are read in that order.
  return {
      .id = reader.required<QString>("id"),
      .key = reader.required<QString>("key"),
      .display_name = reader.optional<QString>("display_name"),
      .value = reader.required<QString>("value"),
      .enabled = reader.required<bool>("enabled"),
      .created_at = reader.optional<QString>("created_at"),
      .updated_at = reader.optional<QString>("updated_at"),
  };
}

PreferencesResponse readPreferencesResponse(JsonObjectReader& reader) {
  return {.preferences = reader.requiredList("preferences", readUserPreference)};
}

}  // namespace

std::optional<UserPreference> decodeUserPreference(const QByteArray& json) {
  return decodeJsonRecord(json, readUserPreference);
}

std::optional<PreferencesResponse> decodePreferencesResponse(const QByteArray& json) {
  return decodeJsonRecord(json, readPreferencesResponse);
}

}  // namespace murmurine::core
