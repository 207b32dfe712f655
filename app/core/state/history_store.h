#pragma once

#include <QList>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "core/models/transcription_history_entry.h"

namespace murmurine::core {

// The local dictation history file, "history.json" in the product folder: a
// JSON array of entries, newest first, private to the user (0600 in a 0700
// folder) and replaced whole and atomically at every save.
//
// Saves are handed to one writer thread that always writes the newest list it
// was given, so an older list never replaces a newer file, however the saves
// overlap. Load, save and flush are called on one thread (the main thread);
// the writer owns the file while it writes.
class HistoryStore {
 public:
  // $XDG_DATA_HOME/Murmurine/history.json, else ~/.local/share/Murmurine/...
  static QString defaultFilePath();

  explicit HistoryStore(QString filePath = defaultFilePath());
  // Writes what is still pending, then stops the writer.
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  const QString& filePath() const { return filePath_; }

  // The stored entries; none when there is no file. A file that cannot be
  // read or decoded is moved aside under a time-stamped name (one line is
  // logged) and none is returned, so the next save cannot overwrite it.
  std::optional<QList<TranscriptionHistoryEntry>> load();
  // Queues the list for writing and returns at once; a later save supersedes
  // a list that is not written yet.
  void save(const QList<TranscriptionHistoryEntry>& entries);
  // Waits until every list saved so far is written (or its write failed).
  void flush();

 private:
  void runWriter();
  void moveAside(const QString& reason);

  const QString filePath_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<QList<TranscriptionHistoryEntry>> pending_;  // guarded by mutex_
  bool writing_ = false;                                     // guarded by mutex_
  bool stopping_ = false;                                    // guarded by mutex_
  std::thread writer_;                                       // started last
};

}  // namespace murmurine::core
