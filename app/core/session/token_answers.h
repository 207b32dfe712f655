#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace murmurine::core {

// The server's answer to the sign-in exchange. `expires_in` must be there but
// nothing reads it.
struct AuthSuccessPayload {
  QString device_key;
  QString claims_jwt;
  qint64 expires_in = 0;
};

// The server's answer to a claims refresh.
struct ClaimsRefreshedPayload {
  QString claims_jwt;
  qint64 expires_in = 0;
};

std::optional<AuthSuccessPayload> decodeAuthSuccessPayload(const QByteArray& json);
std::optional<ClaimsRefreshedPayload> decodeClaimsRefreshedPayload(const QByteArray& json);

}  // namespace murmurine::core
