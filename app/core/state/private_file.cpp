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
  return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const QByteArray& contents) {
  const char* data = contents.constData();
  qsizetype left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

}  // namespace

QString writePrivateFileAtomically(const QString& path, const QByteArray& contents) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!makeFolder(folder)) return systemError("cannot create the folder");

  QByteArray temporary =
      QFile::encodeName(folder + QStringLiteral("/.") + QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
  const int fd = ::mkstemp(temporary.data());  // mode 0600
  if (fd < 0) return systemError("cannot create a temporary file");
  const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
  const QString writeError = written ? QString() : systemError("cannot write");
  ::close(fd);
  if (written && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0) return {};
  const QString error = written ? systemError("cannot replace the file") : writeError;
  ::unlink(temporary.constData());
  return error;
}

}  // namespace murmurine::core
