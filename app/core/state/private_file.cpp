/*
 * Replaces a file so that its path shows either the old contents or all of the new ones. A draft
 * opens a temporary file when constructed, takes bytes through write and moves into place in
 * commit. The steps share fd_: below zero means failed, committed or discarded, and write, commit
 * and discard then leave the disk alone.
 */
#include "core/state/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace murmurine::core {
namespace {

QString systemError(const char* what) { return QStringLiteral("%1: %2").arg(QLatin1String(what), strerror(errno)); }

// Creates the folder and any missing ancestors, each new one 0700.
bool makeFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return true;
  const QString parent = QFileInfo(folder).absolutePath();
  if (parent != folder && !makeFolder(parent)) return false;
  // EEXIST counts as success because another process may create the folder after the check above.
  return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

PrivateFileDraft::PrivateFileDraft(const QString& path) : path_(QFile::encodeName(path)) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!makeFolder(folder)) {
    error_ = systemError("cannot create the folder");
    return;
  }
  // The draft lies in the target's own folder because rename cannot cross file systems. mkstemp
  // replaces the X's in place, so temporary_ then holds the real name.
  temporary_ =
      QFile::encodeName(folder + QStringLiteral("/.") + QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
  fd_ = ::mkstemp(temporary_.data());  // mode 0600
  if (fd_ < 0) error_ = systemError("cannot create a temporary file");
}

PrivateFileDraft::~PrivateFileDraft() { discard(); }

bool PrivateFileDraft::write(QByteArrayView bytes) {
  if (fd_ < 0) return false;
  const char* data = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, data, size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // The text is taken before discard, whose close and unlink may change errno.
      error_ = systemError("cannot write");
      discard();
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

QString PrivateFileDraft::commit() {
  if (fd_ < 0) return error_;
  // Syncing comes before the rename, so that a crash cannot leave the final name on contents that
  // never reached the disk.
  if (::fsync(fd_) != 0) {
    error_ = systemError("cannot write");
  } else if (::rename(temporary_.constData(), path_.constData()) != 0) {
    error_ = systemError("cannot replace the file");
  } else {
    ::close(fd_);
    // Keeps the destructor's discard from closing the descriptor a second time.
    fd_ = -1;
    return {};
  }
  discard();
  return error_;
}

void PrivateFileDraft::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.constData());
}

QString writePrivateFileAtomically(const QString& path, const QByteArray& contents) {
  PrivateFileDraft draft(path);
  if (!draft.write(contents)) return draft.error();
  return draft.commit();
}

}  // namespace murmurine::core
