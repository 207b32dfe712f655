#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace murmurine::core {

// One local dictation, an element of the history file. `targetApp` names the
// application the text went to.
struct TranscriptionHistoryEntry {
  QUuid id{};
  QString text{};
  QDateTime timestamp{};
  QString targetApp{};
  std::optional<QString> targetAppBundleID{};
  std::optional<double> durationSeconds{};

  bool operator==(const TranscriptionHistoryEntry&) const = default;
};

// The most characters of an entry's text that a list row lays out.
inline constexpr qsizetype kHistoryPreviewLength = 2000;

// The front of `text` that a row of a few lines can show: the whole text when
// it is at most kHistoryPreviewLength characters, else that many (never half
// a surrogate pair) and an ellipsis, so a long dictation costs no layout of
// lines nobody sees.
QString historyPreview(const QString& text);

// The identifier as the history file and the views write it: the upper-case
// 36-character form without braces.
QString uuidText(const QUuid& id);

// Compact JSON array of the entries: `id` as the upper-case 36-character UUID,
// `timestamp` as seconds (with fraction) since 2001-01-01 00:00:00 UTC, the two
// optional keys left out when absent.
QByteArray encodeTranscriptionHistory(const QList<TranscriptionHistoryEntry>& entries);

// Reads what the encoder writes (the id in either letter case); nothing when
// any element is malformed.
std::optional<QList<TranscriptionHistoryEntry>> decodeTranscriptionHistory(const QByteArray& json);

}  // namespace murmurine::core
