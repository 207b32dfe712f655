/*
 * Keeps the transcription history in one file and writes it on a thread of its own, so that save()
 * does not wait for the disk. save() leaves the list in pending_ and wakes the writer, which takes
 * it, writes it and waits again. mutex_ guards pending_, writing_ and stopping_, and changed_
 * wakes both the writer and flush(). load() reads on the caller's thread and sets aside a file it
 * cannot use.
 */
#include "core/state/history_store.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include "core/state/private_file.h"

namespace murmurine::core {

QString HistoryStore::defaultFilePath() {
  // The engine keeps config.json in the same folder; both follow XDG_DATA_HOME.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Murmurine/history.json");
}

// The thread runs at once, so the members runWriter() uses must be constructed before writer_.
HistoryStore::HistoryStore(QString filePath) : filePath_(std::move(filePath)), writer_([this] { runWriter(); }) {}

HistoryStore::~HistoryStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

std::optional<QList<TranscriptionHistoryEntry>> HistoryStore::load() {
  const QFileInfo info(filePath_);
  // exists() is false for a link whose target is gone; the second test sends such a link on to be
  // set aside.
  if (!info.exists() && !info.isSymLink()) return std::nullopt;
  QFile file(filePath_);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    moveAside(QStringLiteral("it cannot be read"));
    return std::nullopt;
  }
  const QByteArray contents = file.readAll();
  file.close();
  std::optional<QList<TranscriptionHistoryEntry>> entries = decodeTranscriptionHistory(contents);
  if (!entries) moveAside(QStringLiteral("it is not a list of history entries"));
  return entries;
}

void HistoryStore::save(const QList<TranscriptionHistoryEntry>& entries) {
  {
    std::lock_guard lock(mutex_);
    // Replaces a list not yet written; each save carries the whole history, so only the newest
    // matters.
    pending_ = entries;
  }
  changed_.notify_all();
}

void HistoryStore::flush() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void HistoryStore::runWriter() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    // Checked instead of stopping_, so a list saved just before destruction is still written.
    if (!pending_) return;
    const QList<TranscriptionHistoryEntry> entries = std::move(*pending_);
    pending_.reset();
    // Tells flush() that a write is under way while the lock is released and pending_ is already
    // empty.
    writing_ = true;
    lock.unlock();
    const QString error = writePrivateFileAtomically(filePath_, encodeTranscriptionHistory(entries));
    if (!error.isEmpty()) qWarning().noquote() << "[Murmurine] Failed to save the history:" << error;
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

void HistoryStore::moveAside(const QString& reason) {
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
  const QString aside = filePath_ + QStringLiteral(".unreadable-") + stamp;
  if (QFile::rename(filePath_, aside)) {
    qWarning().noquote() << "[Murmurine] The history file was set aside as" << aside << "because" << reason;
  } else {
    qWarning().noquote() << "[Murmurine] The history file cannot be used because" << reason
                         << "and cannot be set aside";
  }
}

}  // namespace murmurine::core
