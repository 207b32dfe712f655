/*
 * Splits a token, decodes its middle segment and reads the claims from that JSON, where the first
 * step to fail ends the work through fail() with its own message.
 */
#include "core/session/claims_decoder.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

ClaimsBundle readClaims(JsonObjectReader& reader) {
  ClaimsBundle claims;
  claims.sub = reader.required<QString>("sub");
  claims.email = reader.required<QString>("email");
  claims.machine_id = reader.optional<QString>("machine_id");
  claims.exp = reader.optional<qint64>("exp");
  return claims;
}

std::optional<ClaimsBundle> fail(QString* error, const QString& description) {
  if (error) *error = description;
  return std::nullopt;
}

}  // namespace

std::optional<ClaimsBundle> decodeClaims(const QString& token, QString* error) {
  const QStringList segments = token.split(QLatin1Char('.'));
  if (segments.size() != 3) return fail(error, QStringLiteral("JWT must have three dot-separated segments"));

  QByteArray payload = segments[1].toUtf8();
  payload.replace('-', '+').replace('_', '/');
  // Tokens leave out the padding, so it is put back up to a multiple of four: 10 characters get (4
  // - 2) % 4 = 2 signs, 12 get (4 - 0) % 4 = 0.
  payload.append(QByteArray((4 - payload.size() % 4) % 4, '='));
  // Without this option illegal characters would be skipped silently and the damage would show up
  // only in the JSON, if at all.
  const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return fail(error, QStringLiteral("Failed to base64url-decode JWT payload"));

  QString jsonError;
  std::optional<ClaimsBundle> claims = decodeJsonRecord<ClaimsBundle>(*decoded, readClaims, &jsonError);
  if (!claims) return fail(error, QStringLiteral("Failed to decode claims: ") + jsonError);
  return claims;
}

}  // namespace murmurine::core
