/*
 * Maps JSON for replacement rules and vocabulary words to records. Each kind has a reader for a
 * single entry, which its list reader reuses for every element of "entries", so a single entry and
 * a listed one obey the same rules.
 */
#include "core/models/dictionary_records.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

// Designated initializers must follow the declaration order of the struct's members, so a member
// moved there has to move here too.
DictionaryEntry readDictionaryEntry(JsonObjectReader& reader) {
  return {
      .id = reader.required<QString>("id"),
      .match_text = reader.required<QString>("match_text"),
      .replacement = reader.required<QString>("replacement"),
      .created_at = reader.optional<QString>("created_at"),
  };
}

DictionaryEntriesResponse readDictionaryEntriesResponse(JsonObjectReader& reader) {
  return {.entries = reader.requiredList("entries", readDictionaryEntry)};
}

VocabEntry readVocabEntry(JsonObjectReader& reader) {
  return {
      .id = reader.required<QString>("id"),
      .word = reader.required<QString>("word"),
      .created_at = reader.optional<QString>("created_at"),
  };
}

// The key is "entries" here as well, so only the required "word" tells a non-empty vocabulary
// answer from a dictionary one.
VocabEntriesResponse readVocabEntriesResponse(JsonObjectReader& reader) {
  return {.entries = reader.requiredList("entries", readVocabEntry)};
}

}  // namespace

std::optional<DictionaryEntry> decodeDictionaryEntry(const QByteArray& json) {
  return decodeJsonRecord(json, readDictionaryEntry);
}

std::optional<DictionaryEntriesResponse> decodeDictionaryEntriesResponse(const QByteArray& json) {
  return decodeJsonRecord(json, readDictionaryEntriesResponse);
}

std::optional<VocabEntry> decodeVocabEntry(const QByteArray& json) { return decodeJsonRecord(json, readVocabEntry); }

std::optional<VocabEntriesResponse> decodeVocabEntriesResponse(const QByteArray& json) {
  return decodeJsonRecord(json, readVocabEntriesResponse);
}

}  // namespace murmurine::core
