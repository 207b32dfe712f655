#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>

namespace murmurine::core {

// The web sign-ins this process started and still waits for. Only a callback
// that answers one of them may reach the code exchange: its "state" is the
// random value sent with one of this run's authorization requests, that
// request is at most 10 minutes old, and no callback answered it yet. Every
// press of the sign-in button starts one more, so the answer of any browser
// tab still counts. Main thread only.
class PendingSignIn {
 public:
  static constexpr qint64 kLifetimeSecs = 10 * 60;

  // Starts waiting for a new sign-in and returns its random state value.
  QString start(const QDateTime& now = QDateTime::currentDateTimeUtc());
  // Whether `callback` answers a pending sign-in; when it does, that sign-in
  // is no longer pending. A callback without a state answers none.
  bool take(const QUrl& callback, const QDateTime& now = QDateTime::currentDateTimeUtc());
  // Stops waiting for the sign-in that `start` returned `state` for.
  void cancel(const QString& state) { startedAt_.remove(state); }
  bool isPending() const { return !startedAt_.isEmpty(); }

 private:
  void forgetExpired(const QDateTime& now);

  QHash<QString, QDateTime> startedAt_;  // by state
};

}  // namespace murmurine::core
