#pragma once

#include <QString>
#include <optional>

#include "core/session/claims_bundle.h"

namespace murmurine::core {

// Reads the claims of a session token (three dot-separated segments, the
// middle one base64url-encoded JSON). The signature is not checked: nothing
// is granted on the strength of these claims. On failure returns nothing and,
// when `error` is given, says why: "JWT must have three dot-separated
// segments", "Failed to base64url-decode JWT payload" or "Failed to decode
// claims: " and the JSON problem.
std::optional<ClaimsBundle> decodeClaims(const QString& token, QString* error = nullptr);

}  // namespace murmurine::core
