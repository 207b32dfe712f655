// The web sign-in: Google's page in the browser, its answer back as a
// murmurine:// link, the code handed to the engine's exchange.

#include <QUrlQuery>

#include "core/engine/app_settings.h"
#include "core/session/google_authorization.h"
#include "core/state/app_state.h"
#include "platform/device_identifier.h"

namespace murmurine::core {
namespace {

const QString kNotAvailable = QStringLiteral("Google sign-in is not available.");
const QString kLinkRefused = QStringLiteral("This sign-in link is not valid or has expired. Please try again.");

}  // namespace

void AppState::signInWithGoogle() {
  const QString state = pendingSignIn_.start();
  const std::optional<QUrl> url =
      googleAuthorizationUrl(googleAuthEndpointSetting(), googleClientIdSetting(), authRedirectUriSetting(), state);
  if (!url) {
    pendingSignIn_.cancel(state);
    setOptional(authError_, kNotAvailable, &AppState::authErrorChanged);
    return;
  }
  setOptional(authError_, std::nullopt, &AppState::authErrorChanged);
  if (!openInBrowser_(*url)) {
    pendingSignIn_.cancel(state);
    setOptional(authError_, kNotAvailable, &AppState::authErrorChanged);
  }
}

void AppState::completeSignIn(const QUrl& callback) {
  // Anything but the answer to a sign-in of this run could sign the user
  // into someone else's account.
  if (!pendingSignIn_.take(callback)) {
    qInfo("[Murmurine] Refused a sign-in link that answers no sign-in started by this run");
    setOptional(authError_, kLinkRefused, &AppState::authErrorChanged);
    return;
  }
  const QString code = QUrlQuery(callback).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
  if (code.isEmpty()) {
    setOptional(authError_, QStringLiteral("Google sign-in failed. Please try again."), &AppState::authErrorChanged);
    return;
  }
  engineBridge_.authGoogleExchange(code, platform::deviceIdentifier());
}

}  // namespace murmurine::core
