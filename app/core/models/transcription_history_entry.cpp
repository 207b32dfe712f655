/*
 * Converts history entries to and from a JSON array and shortens an entry's text for display.
 * Writing and reading mirror each other: encodeEntry turns a time into seconds from the 2001
 * reference, and readEntry, handed to decodeJsonRecordArray for the elements, turns them back
 * through checked helpers. A field that fails its check is reported to the reader, not through the
 * returned entry.
 */
#include "core/models/transcription_history_entry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

// Timestamps count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 kReferenceMSecsSinceEpoch = 978307200000;
// Beyond this many milliseconds from the reference a timestamp is refused:
// QDateTime could not hold it.
constexpr double kLargestOffsetMSecs = 9e15;

QJsonObject encodeEntry(const TranscriptionHistoryEntry& entry) {
  QJsonObject object{
      {QStringLiteral("id"), uuidText(entry.id)},
      {QStringLiteral("text"), entry.text},
      {QStringLiteral("timestamp"), double(entry.timestamp.toMSecsSinceEpoch() - kReferenceMSecsSinceEpoch) / 1000.0},
      {QStringLiteral("targetApp"), entry.targetApp},
  };
  if (entry.targetAppBundleID) object.insert(QStringLiteral("targetAppBundleID"), *entry.targetAppBundleID);
  if (entry.durationSeconds) object.insert(QStringLiteral("durationSeconds"), *entry.durationSeconds);
  return object;
}

// Only the 8-4-4-4-12 form, in either letter case.
std::optional<QUuid> parseUuid(const QString& text) {
  // fromString also reads other spellings, such as the 38-character braced form, so the length is
  // checked first.
  if (text.size() != 36) return std::nullopt;
  const QUuid id = QUuid::fromString(text);
  // fromString gives the nil UUID for text it cannot read.
  if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000")) return std::nullopt;
  return id;
}

std::optional<QDateTime> timestampFromSeconds(double seconds) {
  // Seconds are stored as a binary fraction, so the product can land just beside a whole
  // millisecond. Rounding restores it, where a plain cast could lose one.
  const double offsetMSecs = std::round(seconds * 1000);
  // Written as a negated comparison so that NaN is refused too. It has to come before the cast,
  // since converting a double outside the range of qint64 is undefined.
  if (!(std::abs(offsetMSecs) <= kLargestOffsetMSecs)) return std::nullopt;
  const QDateTime timestamp = QDateTime::fromMSecsSinceEpoch(kReferenceMSecsSinceEpoch + qint64(offsetMSecs));
  if (!timestamp.isValid()) return std::nullopt;
  return timestamp;
}

TranscriptionHistoryEntry readEntry(JsonObjectReader& reader) {
  TranscriptionHistoryEntry entry;
  if (const std::optional<QUuid> id = parseUuid(reader.required<QString>("id"))) {
    entry.id = *id;
  } else {
    // The entry keeps its default id here and reading goes on; the rejection is what marks the
    // element as bad.
    reader.reject("id", "is not a UUID");
  }
  entry.text = reader.required<QString>("text");
  if (const std::optional<QDateTime> timestamp = timestampFromSeconds(reader.required<double>("timestamp"))) {
    entry.timestamp = *timestamp;
  } else {
    reader.reject("timestamp", "is out of range");
  }
  entry.targetApp = reader.required<QString>("targetApp");
  entry.targetAppBundleID = reader.optional<QString>("targetAppBundleID");
  entry.durationSeconds = reader.optional<double>("durationSeconds");
  return entry;
}

}  // namespace

QString historyPreview(const QString& text) {
  if (text.size() <= kHistoryPreviewLength) return text;
  qsizetype length = kHistoryPreviewLength;
  // If the last unit kept is the first half of a pair, its partner is cut off, so it goes as well
  // and 1999 units remain.
  if (text[length - 1].isHighSurrogate()) --length;
  return text.first(length) + QChar(0x2026);
}

QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QByteArray encodeTranscriptionHistory(const QList<TranscriptionHistoryEntry>& entries) {
  QJsonArray array;
  for (const TranscriptionHistoryEntry& entry : entries) array.append(encodeEntry(entry));
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<TranscriptionHistoryEntry>> decodeTranscriptionHistory(const QByteArray& json) {
  return decodeJsonRecordArray(json, readEntry);
}

}  // namespace murmurine::core
