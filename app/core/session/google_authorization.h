#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace murmurine::core {

// Google's authorization request for the web sign-in: the endpoint with
// "client_id", "redirect_uri", "response_type" = "code", "scope" = "openid
// email profile", "access_type" = "offline" and the sign-in's "state", in
// that order. Nothing when the settings cannot make a usable request (an
// endpoint that is not an absolute http(s) URL, an empty client identifier or
// redirect page).
std::optional<QUrl> googleAuthorizationUrl(const QString& endpoint, const QString& clientId, const QString& redirectUri,
                                           const QString& state);

}  // namespace murmurine::core
