/*
 * Decodes two kinds of server answer by giving decodeJsonRecord() the reader function that fills
 * the matching record.
 */
#include "core/session/token_answers.h"

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

AuthSuccessPayload readAuthSuccess(JsonObjectReader& reader) {
  AuthSuccessPayload payload;
  payload.device_key = reader.required<QString>("device_key");
  payload.claims_jwt = reader.required<QString>("claims_jwt");
  payload.expires_in = reader.required<qint64>("expires_in");
  return payload;
}

// Reads no device key, unlike readAuthSuccess(): a refresh brings only a new token and its
// `expires_in`.
ClaimsRefreshedPayload readClaimsRefreshed(JsonObjectReader& reader) {
  ClaimsRefreshedPayload payload;
  payload.claims_jwt = reader.required<QString>("claims_jwt");
  payload.expires_in = reader.required<qint64>("expires_in");
  return payload;
}

}  // namespace

// Passes no place for an error text, unlike decodeClaims(), so the caller learns only that there
// is no payload.
std::optional<AuthSuccessPayload> decodeAuthSuccessPayload(const QByteArray& json) {
  return decodeJsonRecord<AuthSuccessPayload>(json, readAuthSuccess);
}

std::optional<ClaimsRefreshedPayload> decodeClaimsRefreshedPayload(const QByteArray& json) {
  return decodeJsonRecord<ClaimsRefreshedPayload>(json, readClaimsRefreshed);
}

}  // namespace murmurine::core
