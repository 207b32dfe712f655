/*
 * Describes at compile time how record structs appear as model rows. Each RecordFields
 * specialization pairs an identity function with a constexpr array of named getters, which
 * RecordListModel uses to match rows and to answer role queries. A getter is built from a pointer
 * to member by recordField and converts the member through the fieldVariant overloads. The
 * position of a field in its array decides its role number, so the arrays are an ordered contract
 * between roleNames() and data().
 */
#pragma once

#include <QString>
#include <QUuid>
#include <QVariant>
#include <array>
#include <optional>

#include "core/models/action_records.h"
#include "core/models/dictionary_records.h"
#include "core/models/preference_records.h"
#include "core/models/server_history_records.h"
#include "core/models/stats_records.h"
#include "core/models/transcription_history_entry.h"

namespace murmurine::core {

// How a list model shows one kind of record: `identity` tells the elements of a
// list apart, and `fields` lists the record's fields, one role each, named
// like the JSON keys.
template <typename Record>
struct RecordFields;

template <typename Record>
struct RecordField {
  // Only the pointer is stored, so the text must outlive the table; the string literals used below
  // do.
  const char* name;
  // A plain function pointer, not a std::function, which lets the tables be constexpr; a getter
  // therefore can't capture anything.
  QVariant (*value)(const Record&);
};

// A field's value as a view reads it: a UUID as its upper-case text without
// braces, an absent optional as an invalid QVariant.
inline QVariant fieldVariant(const QUuid& id) { return uuidText(id); }
// Catches the types without an overload of their own: the non-template QUuid version wins for
// UUIDs, and the more specialized optional version wins for optionals. The type must be one that
// QVariant can hold.
template <typename T>
QVariant fieldVariant(const T& value) {
  return QVariant::fromValue(value);
}
// Unwraps first and then picks an overload for the inner type, so an optional holding "abc" gives
// the same QVariant as the plain string.
template <typename T>
QVariant fieldVariant(const std::optional<T>& value) {
  return value ? fieldVariant(*value) : QVariant();
}

// Declared without a body because it is used only inside decltype: it deduces the owning record
// type from a pointer to member, so &VocabEntry::word yields VocabEntry.
template <typename Record, typename T>
Record recordOfMember(T Record::*);

// The field of the record member `member`, shown under the role `name`.
template <auto member>
constexpr RecordField<decltype(recordOfMember(member))> recordField(const char* name) {
  using Record = decltype(recordOfMember(member));
  // `member` is a template argument rather than a variable, so the lambda needs no capture and
  // converts to the function pointer that RecordField stores.
  return {name, [](const Record& record) { return fieldVariant(record.*member); }};
}

template <>
struct RecordFields<DictionaryEntry> {
  static QString identity(const DictionaryEntry& entry) { return entry.id; }
  // The element type and the length are deduced from the initializers, so adding a field means
  // adding one line; inserting it in the middle shifts the role numbers of the fields after it.
  static constexpr std::array fields{
      recordField<&DictionaryEntry::id>("id"),
      recordField<&DictionaryEntry::match_text>("match_text"),
      recordField<&DictionaryEntry::replacement>("replacement"),
      recordField<&DictionaryEntry::created_at>("created_at"),
  };
};

template <>
struct RecordFields<VocabEntry> {
  static QString identity(const VocabEntry& entry) { return entry.id; }
  static constexpr std::array fields{
      recordField<&VocabEntry::id>("id"),
      recordField<&VocabEntry::word>("word"),
      recordField<&VocabEntry::created_at>("created_at"),
  };
};

template <>
struct RecordFields<UserPreference> {
  static QString identity(const UserPreference& preference) { return preference.id; }
  // Roles count up from Qt::UserRole in this order: "id" is Qt::UserRole + 0 and "enabled", the
  // fifth entry, is Qt::UserRole + 4.
  static constexpr std::array fields{
      recordField<&UserPreference::id>("id"),
      recordField<&UserPreference::key>("key"),
      recordField<&UserPreference::display_name>("display_name"),
      recordField<&UserPreference::value>("value"),
      recordField<&UserPreference::enabled>("enabled"),
      recordField<&UserPreference::created_at>("created_at"),
      recordField<&UserPreference::updated_at>("updated_at"),
  };
};

template <>
struct RecordFields<ServerAction> {
  static QString identity(const ServerAction& action) { return action.id; }
  static constexpr std::array fields{
      recordField<&ServerAction::id>("id"),
      recordField<&ServerAction::name>("name"),
      recordField<&ServerAction::description>("description"),
      recordField<&ServerAction::trigger_phrase>("trigger_phrase"),
      recordField<&ServerAction::enabled>("enabled"),
  };
};

template <>
struct RecordFields<ServerHistoryEntry> {
  static QString identity(const ServerHistoryEntry& entry) { return entry.id; }
  static constexpr std::array fields{
      recordField<&ServerHistoryEntry::id>("id"),
      recordField<&ServerHistoryEntry::request_id>("request_id"),
      recordField<&ServerHistoryEntry::mode>("mode"),
      recordField<&ServerHistoryEntry::input_text>("input_text"),
      recordField<&ServerHistoryEntry::output_text>("output_text"),
      recordField<&ServerHistoryEntry::intent>("intent"),
      recordField<&ServerHistoryEntry::duration_secs>("duration_secs"),
      recordField<&ServerHistoryEntry::app_context>("app_context"),
      recordField<&ServerHistoryEntry::created_at>("created_at"),
  };
};

template <>
struct RecordFields<DailyPoint> {
  // The date text stands in for an id, so a refresh that brings new figures for the same date
  // updates that row in place instead of removing and inserting it.
  static QString identity(const DailyPoint& point) { return point.date; }
  static constexpr std::array fields{
      recordField<&DailyPoint::date>("date"),
      recordField<&DailyPoint::dictation_sessions>("dictation_sessions"),
      recordField<&DailyPoint::assistant_requests>("assistant_requests"),
      recordField<&DailyPoint::dictation_seconds>("dictation_seconds"),
      recordField<&DailyPoint::words_dictated>("words_dictated"),
  };
};

template <>
struct RecordFields<TranscriptionHistoryEntry> {
  // Uses the same uuidText as the "id" role, so a view can hand the id it was shown back to
  // indexOfIdentity or removeAllWithIdentity and find the row.
  static QString identity(const TranscriptionHistoryEntry& entry) { return uuidText(entry.id); }
  static constexpr std::array fields{
      recordField<&TranscriptionHistoryEntry::id>("id"),
      recordField<&TranscriptionHistoryEntry::text>("text"),
      recordField<&TranscriptionHistoryEntry::timestamp>("timestamp"),
      recordField<&TranscriptionHistoryEntry::targetApp>("targetApp"),
      recordField<&TranscriptionHistoryEntry::targetAppBundleID>("targetAppBundleID"),
      recordField<&TranscriptionHistoryEntry::durationSeconds>("durationSeconds"),
      // What a row lays out; "text" stays whole for copying.
      RecordField<TranscriptionHistoryEntry>{
          "preview", [](const TranscriptionHistoryEntry& entry) { return QVariant(historyPreview(entry.text)); }},
  };
};

}  // namespace murmurine::core
