#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace murmurine::core {

// A private file written in pieces: a new file of mode 0600 beside `path`
// under a hidden temporary name, put in place only by `commit`. Destroyed
// uncommitted, it leaves nothing behind. The folder is created with mode
// 0700 when missing.
class PrivateFileDraft {
 public:
  explicit PrivateFileDraft(const QString& path);
  ~PrivateFileDraft();
  PrivateFileDraft(const PrivateFileDraft&) = delete;
  PrivateFileDraft& operator=(const PrivateFileDraft&) = delete;

  // The first failure's text; empty while all went well.
  const QString& error() const { return error_; }
  // Appends `bytes`; false (with `error`) when they could not be written.
  bool write(QByteArrayView bytes);
  // Flushes the file to disk and renames it over `path`. Returns the error
  // text, empty on success.
  QString commit();

 private:
  void discard();

  QByteArray path_;
  QByteArray temporary_;
  int fd_ = -1;
  QString error_;
};

// Replaces `path` with `contents` atomically through a draft. Returns the
// error text, empty on success.
QString writePrivateFileAtomically(const QString& path, const QByteArray& contents);

}  // namespace murmurine::core
