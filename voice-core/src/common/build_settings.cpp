/*
 * Answers each setting from the environment variable of its name, or else from the built-in value,
 * looking again on every call.
 */
#include "common/build_settings.h"

#include <cstdlib>

#include "build_settings_values.h"

namespace murmurine::settings {
namespace {

std::string from_environment_or(const char* name, const char* built_in) {
  const char* value = std::getenv(name);
  // Only an unset variable falls back; one set to an empty string wins and gives an empty setting.
  return value != nullptr ? value : built_in;
}

}  // namespace

std::string default_api_base_url() {
  return from_environment_or("MURMURINE_DEFAULT_API_BASE_URL", MURMURINE_DEFAULT_API_BASE_URL);
}

std::string analytics_host() { return from_environment_or("MURMURINE_ANALYTICS_HOST", MURMURINE_ANALYTICS_HOST); }

std::string analytics_project_key() {
  return from_environment_or("MURMURINE_ANALYTICS_PROJECT_KEY", MURMURINE_ANALYTICS_PROJECT_KEY);
}

std::string auth_redirect_uri() {
  return from_environment_or("MURMURINE_AUTH_REDIRECT_URI", MURMURINE_AUTH_REDIRECT_URI);
}

}  // namespace murmurine::settings
