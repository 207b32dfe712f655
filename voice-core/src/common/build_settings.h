#pragma once

#include <string>

namespace murmurine::settings {

// Endpoints and keys the engine is built with (CMake cache values). An
// environment variable of the same name overrides each one, so that a test can
// point the engine at a server on 127.0.0.1.
std::string default_api_base_url();   // MURMURINE_DEFAULT_API_BASE_URL
std::string analytics_host();         // MURMURINE_ANALYTICS_HOST
std::string analytics_project_key();  // MURMURINE_ANALYTICS_PROJECT_KEY
std::string auth_redirect_uri();      // MURMURINE_AUTH_REDIRECT_URI

}  // namespace murmurine::settings
