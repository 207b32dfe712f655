// The signed-in session: restored from the secret store at start, kept fresh
// by the claims refresh, ended by sign-out or by the server.

#include <murmurine/voice.h>

#include <QPointer>

#include "core/engine/analytics.h"
#include "core/session/claims_decoder.h"
#include "core/session/token_answers.h"
#include "core/state/app_state.h"

namespace murmurine::core {

void AppState::restoreSession() {
  // The credentials come through a callback. QPointer turns null when AppState is destroyed, so an
  // answer that comes after that is dropped.
  secrets_.read({kDeviceKeyAccount.toString(), kClaimsAccount.toString()},
                [self = QPointer(this)](const QHash<QString, QString>& credentials) {
                  if (self) self->finishRestoringSession(credentials);
                });
}

void AppState::finishRestoringSession(const QHash<QString, QString>& credentials) {
  const QString deviceKey = credentials.value(kDeviceKeyAccount.toString());
  const QString token = credentials.value(kClaimsAccount.toString());
  std::optional<ClaimsBundle> claims;
  // Both entries must be present: value() gives an empty string for a missing one, and a token
  // without its device key cannot restore a session.
  if (credentials.contains(kDeviceKeyAccount.toString()) && credentials.contains(kClaimsAccount.toString())) {
    claims = decodeClaims(token);
  }
  // A missing or undecodable credential is the normal signed-out start: loading ends and no error
  // is shown.
  if (!claims) {
    set(isAuthenticated_, false, &AppState::isAuthenticatedChanged);
    set(authIsLoading_, false, &AppState::authIsLoadingChanged);
    return;
  }
  // The engine gets the key before isAuthenticated_ turns true, so that whatever reacts to that
  // change can already make requests.
  handDeviceKeyToEngine(deviceKey);
  set(claimsBundle_, claims, &AppState::claimsBundleChanged);
  set(isAuthenticated_, true, &AppState::isAuthenticatedChanged);
  set(authIsLoading_, false, &AppState::authIsLoadingChanged);
  scheduleTokenRefresh();
  // An expired token still restores the session; the refresh decides.
  if (claims->isExpired()) engineBridge_.authRefreshClaims();
  if (!claims->email.isEmpty()) identify(engineBridge_, claims->email);
}

void AppState::handleAuthSuccess(const QString& text) {
  const std::optional<AuthSuccessPayload> payload = decodeAuthSuccessPayload(text.toUtf8());
  if (!payload) {
    setOptional(authError_, QStringLiteral("Unexpected server response."), &AppState::authErrorChanged);
    set(authIsLoading_, false, &AppState::authIsLoadingChanged);
    // The credentials are saved further down, so a payload that does not decode leaves the secret
    // store and the engine's key untouched.
    trackEvent(engineBridge_, QStringLiteral("auth_failed"),
               {{QStringLiteral("reason"), QStringLiteral("parse_error")}});
    return;
  }
  secrets_.save(kDeviceKeyAccount.toString(), payload->device_key);
  secrets_.save(kClaimsAccount.toString(), payload->claims_jwt);
  handDeviceKeyToEngine(payload->device_key);
  // Signing in does not depend on this decode, unlike restoring: claimsBundle_ can be empty while
  // isAuthenticated_ is true, so code that reads it must check.
  const std::optional<ClaimsBundle> claims = decodeClaims(payload->claims_jwt);
  set(claimsBundle_, claims, &AppState::claimsBundleChanged);
  set(isAuthenticated_, true, &AppState::isAuthenticatedChanged);
  set(authIsLoading_, false, &AppState::authIsLoadingChanged);
  setOptional(authError_, std::nullopt, &AppState::authErrorChanged);
  scheduleTokenRefresh();
  if (claims && !claims->email.isEmpty()) {
    identify(engineBridge_, claims->email);
    trackEvent(engineBridge_, QStringLiteral("signup_or_login"));
  }
}

void AppState::handleClaimsRefreshed(const QString& text) {
  const std::optional<ClaimsRefreshedPayload> payload = decodeClaimsRefreshedPayload(text.toUtf8());
  if (!payload) return;
  // A token that does not decode would replace a good stored one with one
  // that cannot restore the session: keep the old one everywhere.
  std::optional<ClaimsBundle> claims = decodeClaims(payload->claims_jwt);
  if (!claims) return;
  // The token lives in three places, the secret store, the engine and claimsBundle_, and they
  // change together once it has decoded.
  secrets_.save(kClaimsAccount.toString(), payload->claims_jwt);
  engineBridge_.authSetClaimsJWT(payload->claims_jwt);
  set(claimsBundle_, std::move(claims), &AppState::claimsBundleChanged);
}

void AppState::revalidateOnActivate() {
  if (!isAuthenticated_) return;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // While no time is kept, the check passes. Afterwards, activations within the interval send
  // nothing.
  if (lastRevalidatedAt_ && lastRevalidatedAt_->secsTo(now) < kRevalidationIntervalSecs) return;
  // The time is taken when the request is sent, not when it is answered, so a refresh that fails
  // also counts towards the interval.
  lastRevalidatedAt_ = now;
  engineBridge_.authRefreshClaims();
}

// The order matters: the event is tracked while the analytics identity is still set, and the
// engine logs out while it still holds the device key, which endSession() takes away.
void AppState::logout() {
  trackEvent(engineBridge_, QStringLiteral("logout"));
  tokenRefreshTimer_.stop();
  engineBridge_.authLogout();
  endSession();
  setOptional(authError_, std::nullopt, &AppState::authErrorChanged);
  voice_analytics_reset_identity();
}

// The server has already ended the session, so the engine is not asked to log out. The signal goes
// last, when the credentials and the account's data are gone.
void AppState::handleSessionExpired() {
  tokenRefreshTimer_.stop();
  endSession();
  emit sessionExpired();
}

// The part that logout() and handleSessionExpired() share. Stopping the refresh timer is left to
// them, and both do it first.
void AppState::endSession() {
  handDeviceKeyToEngine(std::nullopt);
  secrets_.remove(kDeviceKeyAccount.toString());
  secrets_.remove(kClaimsAccount.toString());
  set(isAuthenticated_, false, &AppState::isAuthenticatedChanged);
  set(claimsBundle_, std::optional<ClaimsBundle>(), &AppState::claimsBundleChanged);
  // The next account must never see this one's data.
  clearServerData();
}

void AppState::handDeviceKeyToEngine(const std::optional<QString>& key) {
  // A missing key and an empty one both mean no key: "" reaches the engine as nullopt, the same as
  // at sign-out.
  const std::optional<QString> nonEmpty = key && !key->isEmpty() ? key : std::nullopt;
  // The engine takes the key through two calls; they must get the same value, or one would go on
  // with the key of an ended session.
  engineBridge_.authSetDeviceKey(nonEmpty);
  engineBridge_.setCloudDeviceKey(nonEmpty);
}

// Started by a restored session and by a new sign-in; logout() and handleSessionExpired() stop it.
void AppState::scheduleTokenRefresh() { tokenRefreshTimer_.start(); }

}  // namespace murmurine::core
