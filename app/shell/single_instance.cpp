/*
 * A lock file decides which process is first, and a local socket carries text to it. claim() takes
 * the lock and then listens; a process that finds the lock taken can send one newline-terminated
 * line with forward(). In the first process, accept() checks the connection's user, reads that
 * line and closes, and deliver() turns the text into one of three signals or drops it. release()
 * undoes claim() in reverse order.
 */
#include "single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace murmurine::shell {
namespace {

// The kernel supplies the peer's user id, not the peer's own message; a failed query counts as
// another user.
bool fromSameUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::getuid();
}

}  // namespace

SingleInstance::SingleInstance(QString runtimeFolder, QObject* parent)
    : QObject(parent),
      socketPath_(QDir(runtimeFolder).filePath(QStringLiteral("murmurine.sock"))),
      lock_(QDir(runtimeFolder).filePath(QStringLiteral("murmurine.lock"))) {
  // Held for the whole run: only a crashed holder makes it stale.
  lock_.setStaleLockTime(0);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

QString SingleInstance::defaultRuntimeFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstance::isCallbackUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("murmurine");
}

bool SingleInstance::claim() {
  // Does not wait: a held lock means another process is first. The socket file may be removed only
  // once the lock is owned, or a running listener would lose it.
  if (!lock_.tryLock(0)) return false;
  // A socket left behind by a run that crashed.
  QLocalServer::removeServer(socketPath_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // The lock alone decides the result, so claim() returns true even when listening fails.
  if (!server_.listen(socketPath_)) {
    qWarning("[Murmurine] Later launches cannot reach this one: %s", qPrintable(server_.errorString()));
  }
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &SingleInstance::release,
          Qt::UniqueConnection);
  return true;
}

bool SingleInstance::forward(const QString& message, int timeoutMs) {
  // All waits share one deadline: of 5000 ms, a connection made after 1200 ms leaves 3800 ms for
  // the write.
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  for (;;) {
    socket.connectToServer(socketPath_);
    if (socket.waitForConnected(int(deadline.remainingTime()))) break;
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);  // the running program may not listen yet
  }
  socket.write(message.toUtf8() + '\n');
  const bool written = socket.waitForBytesWritten(int(deadline.remainingTime()));
  socket.disconnectFromServer();
  // waitForBytesWritten() also returns false when nothing was left to write, so an empty buffer
  // counts as sent.
  return written || socket.bytesToWrite() == 0;
}

void SingleInstance::accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!fromSameUser(*socket)) {
      socket->abort();
      continue;
    }
    // Cuts off a peer that never completes its line. With the socket as context, the timer does
    // nothing once the socket is deleted.
    QTimer::singleShot(kConnectionTimeoutMs, socket, &QLocalSocket::abort);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // A line can arrive in pieces, so this waits for the next readyRead unless more than 4096
      // bytes have come without a newline.
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxMessageBytes) socket->abort();
        return;
      }
      // The extra byte is for the newline: 4096 bytes of text and their '\n' fit, while a longer
      // line is cut, lacks the '\n' and is dropped.
      const QByteArray line = socket->readLine(kMaxMessageBytes + 1);
      socket->abort();
      if (line.endsWith('\n')) deliver(QString::fromUtf8(line.chopped(1)));
    });
  }
}

void SingleInstance::deliver(const QString& text) {
  if (text.isEmpty()) {
    emit activationRequested();
    return;
  }
  if (text == kMenuRequest) {
    emit menuRequested();
  } else if (isCallbackUrl(text)) {
    emit urlReceived(QUrl(text, QUrl::StrictMode));
  } else {
    qInfo("[Murmurine] Ignored a message from a later launch that is not a murmurine: link nor a request");
  }
}

void SingleInstance::release() {
  // Closing removes the socket file, so it comes before the unlock; the other way round, it could
  // remove the socket of a new first process.
  server_.close();
  lock_.unlock();
}

}  // namespace murmurine::shell
