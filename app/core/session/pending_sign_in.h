#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

namespace murmurine::core {

// The one web sign-in this process started and still waits for. Only a
// callback that answers it may reach the code exchange: one is pending, it is
// at most 10 minutes old, and the callback's "state", when it carries one,
// is the random value sent with the authorization request. A callback that
// answers it ends it, so a repeated link does nothing. Main thread only.
class PendingSignIn {
 public:
  static constexpr qint64 kLifetimeSecs = 10 * 60;

  // Starts waiting for a new sign-in, forgetting any older one, and returns
  // its random state value.
  QString start(const QDateTime& now = QDateTime::currentDateTimeUtc());
  // Whether `callback` answers the pending sign-in; when it does, the sign-in
  // is no longer pending.
  bool take(const QUrl& callback, const QDateTime& now = QDateTime::currentDateTimeUtc());
  void cancel() { state_.reset(); }
  bool isPending() const { return state_.has_value(); }

 private:
  std::optional<QString> state_;
  QDateTime startedAt_;
};

}  // namespace murmurine::core
