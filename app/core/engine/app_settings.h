#pragma once

#include <QString>

namespace murmurine::core {

// Settings the application was built with (cmake/BuildSettings.cmake). Each
// reads the environment variable of the same name first, which is how tests
// point the application at a local server.

// The server API's base address, e.g. "https://api.murmurine.app"
// (MURMURINE_API_BASE_URL).
QString apiBaseUrlSetting();
// Google's OAuth authorization endpoint (MURMURINE_GOOGLE_AUTH_ENDPOINT).
QString googleAuthEndpointSetting();
// The service's Google OAuth client identifier; empty when the build has none
// (MURMURINE_GOOGLE_CLIENT_ID).
QString googleClientIdSetting();
// The service's web sign-in page that Google sends the user back to; the
// engine sends the same in the code exchange (MURMURINE_AUTH_REDIRECT_URI).
QString authRedirectUriSetting();

// The update feed's address, MURMURINE_UPDATE_FEED_URL the same way.
QString updateFeedUrlSetting();

}  // namespace murmurine::core
