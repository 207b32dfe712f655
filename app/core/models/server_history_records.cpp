/*
 * Decodes server history, either a single entry or a page of entries; both paths run through
 * decodeJsonRecord, and the page reader applies the entry reader to its list.
 */
#include "core/models/server_history_records.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

ServerHistoryEntry readServerHistoryEntry(JsonObjectReader& reader) {
  // Id, mode and creation time are required; the texts, intent, duration and app context are
  // optional, so users of an entry have to check them before reading.
  return {
      .id = reader.required<QString>("id"),
      .request_id = reader.optional<QString>("request_id"),
      .mode = reader.required<QString>("mode"),
      .input_text = reader.optional<QString>("input_text"),
      .output_text = reader.optional<QString>("output_text"),
      .intent = reader.optional<QString>("intent"),
      .duration_secs = reader.optional<double>("duration_secs"),
      .app_context = reader.optional<QString>("app_context"),
      .created_at = reader.required<QString>("created_at"),
  };
}

HistoryPage readHistoryPage(JsonObjectReader& reader) {
  // The cursor and has_more are read independently, and neither is derived from the other.
  return {
      .entries = reader.requiredList("entries", readServerHistoryEntry),
      .next_cursor = reader.optional<QString>("next_cursor"),
      .has_more = reader.required<bool>("has_more"),
  };
}

}  // namespace

std::optional<ServerHistoryEntry> decodeServerHistoryEntry(const QByteArray& json) {
  return decodeJsonRecord(json, readServerHistoryEntry);
}

std::optional<HistoryPage> decodeHistoryPage(const QByteArray& json) { return decodeJsonRecord(json, readHistoryPage); }

}  // namespace murmurine::core
