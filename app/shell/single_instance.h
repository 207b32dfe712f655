#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QUrl>

namespace murmurine::shell {

// One running program per user: the first launch claims a lock and listens
// on a local socket in the user's runtime folder; a later launch hands its
// murmurine: link, the request to open the tray's window (kMenuRequest), or
// nothing (to bring the running program forward) to the first one and exits. The listener accepts only connections of
// the same user, reads one line of at most kMaxMessageBytes per connection and passes on only murmurine: links. The
// lock and the socket are let go when the program is about to quit, so a relaunch during a slow end is the new first
// one. Main thread only.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  static constexpr qsizetype kMaxMessageBytes = 4096;
  static constexpr int kConnectionTimeoutMs = 5000;
  // The message, and the command-line argument, that opens the tray's window.
  static constexpr QLatin1StringView kMenuRequest{"--menu"};

  // `runtimeFolder`: where the lock and the socket live (the user's runtime
  // folder unless a test gives its own).
  explicit SingleInstance(QString runtimeFolder = defaultRuntimeFolder(), QObject* parent = nullptr);

  static QString defaultRuntimeFolder();
  // Whether `text` is a murmurine: link, the only kind of URL passed on.
  static bool isCallbackUrl(const QString& text);

  // True when this process is the first: it then listens for later launches.
  bool claim();
  // Hands `message` (a link, kMenuRequest, or empty: just bring the window
  // forward) to the running program, waiting for it up to `timeoutMs` while
  // it starts; false when none answered.
  bool forward(const QString& message, int timeoutMs = kConnectionTimeoutMs);
  // Acts on a message from a later launch, or from a desktop launcher over
  // the session bus: emits the signal it asks for, or drops it.
  void deliver(const QString& message);

 signals:
  void urlReceived(const QUrl& url);
  void activationRequested();
  void menuRequested();

 private:
  void accept();
  void release();

  const QString socketPath_;
  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace murmurine::shell
