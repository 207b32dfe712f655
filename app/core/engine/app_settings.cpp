#include "core/engine/app_settings.h"

#include "app_build_settings.h"

namespace murmurine::core {
namespace {

QString setting(const char* variable, const char* built) {
  return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : QString::fromUtf8(built);
}

}  // namespace

QString apiBaseUrlSetting() { return setting("MURMURINE_API_BASE_URL", MURMURINE_API_BASE_URL); }

QString googleAuthEndpointSetting() {
  return setting("MURMURINE_GOOGLE_AUTH_ENDPOINT", MURMURINE_GOOGLE_AUTH_ENDPOINT);
}

QString googleClientIdSetting() { return setting("MURMURINE_GOOGLE_CLIENT_ID", MURMURINE_GOOGLE_CLIENT_ID); }

QString authRedirectUriSetting() { return setting("MURMURINE_AUTH_REDIRECT_URI", MURMURINE_AUTH_REDIRECT_URI); }

}  // namespace murmurine::core
