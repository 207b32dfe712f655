/*
 * Looks a setting up anew at each call: the environment variable wins when it exists, otherwise
 * the macro compiled in under the same name is used.
 */
#include "core/engine/app_settings.h"

#include "app_build_settings.h"

namespace murmurine::core {
namespace {

QString environmentOr(const char* variable, const char* builtIn) {
  // The test asks whether the variable exists, not what it holds, so one that is set but empty
  // gives an empty setting.
  return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : QString::fromUtf8(builtIn);
}

}  // namespace

QString apiBaseUrlSetting() { return environmentOr("MURMURINE_API_BASE_URL", MURMURINE_API_BASE_URL); }

QString updateFeedUrlSetting() { return environmentOr("MURMURINE_UPDATE_FEED_URL", MURMURINE_UPDATE_FEED_URL); }

QString googleAuthEndpointSetting() {
  return environmentOr("MURMURINE_GOOGLE_AUTH_ENDPOINT", MURMURINE_GOOGLE_AUTH_ENDPOINT);
}

QString googleClientIdSetting() { return environmentOr("MURMURINE_GOOGLE_CLIENT_ID", MURMURINE_GOOGLE_CLIENT_ID); }

QString authRedirectUriSetting() { return environmentOr("MURMURINE_AUTH_REDIRECT_URI", MURMURINE_AUTH_REDIRECT_URI); }

}  // namespace murmurine::core
