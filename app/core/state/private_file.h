#pragma once

#include <QByteArray>
#include <QString>

namespace murmurine::core {

// Replaces `path` with `contents` atomically: a new file of mode 0600 beside
// it, flushed to disk, then renamed over it. The folder is created with mode
// 0700 when missing. Returns the error text, empty on success.
QString writePrivateFileAtomically(const QString& path, const QByteArray& contents);

}  // namespace murmurine::core
