#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

namespace murmurine::core {

// The claims of the signed-in session's token: who is signed in and until
// when the token is good. Read for display and for the timing of refreshes
// only; the server decides every request by the device key.
struct ClaimsBundle {
  Q_GADGET
  QML_VALUE_TYPE(claimsBundle)
  Q_PROPERTY(QString sub MEMBER sub)
  Q_PROPERTY(QString email MEMBER email)

 public:
  QString sub{};
  QString email{};
  std::optional<QString> machine_id{};
  std::optional<qint64> exp{};  // seconds since 1970-01-01 UTC

  // A token without an expiry never expires; one whose expiry is the current
  // whole second has not expired yet.
  bool isExpired(const QDateTime& now = QDateTime::currentDateTimeUtc()) const {
    return exp && *exp < now.toSecsSinceEpoch();
  }

  bool operator==(const ClaimsBundle&) const = default;
};

}  // namespace murmurine::core

Q_DECLARE_METATYPE(murmurine::core::ClaimsBundle)
