#pragma once

#include <QDateTime>
#include <QList>
#include <QUuid>

#include "core/models/transcription_history_entry.h"

namespace murmurine::testing {

// A local history `count` entries long: "Entry 0", a minute old, is the newest;
// each next one is a minute older.
inline QList<core::TranscriptionHistoryEntry> sampleHistory(int count) {
  QList<core::TranscriptionHistoryEntry> entries;
  entries.reserve(count);
  const QDateTime now = QDateTime::currentDateTime();
  for (int i = 0; i < count; ++i) {
    entries.append({.id = QUuid::createUuid(),
                    .text = QStringLiteral("Entry %1: please send the report to the team by Friday").arg(i),
                    .timestamp = now.addSecs(-60 * (i + 1)),
                    .targetApp = QStringLiteral("Text Editor"),
                    .durationSeconds = 12.5});
  }
  return entries;
}

}  // namespace murmurine::testing
