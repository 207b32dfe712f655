# Settings of the build: endpoints and keys the engine and the application are
# shipped with. Each can be overridden at run time by the environment variable of
# the same name (see voice-core/src/common/build_settings.h and
# app/core/engine/app_settings.h), which is how tests point them at 127.0.0.1.
set(MURMURINE_DEFAULT_API_BASE_URL "https://api.murmurine.app" CACHE STRING "Dictation origin used until the application sets one")
set(MURMURINE_ANALYTICS_HOST "https://analytics.murmurine.app" CACHE STRING "Analytics service origin; events go to its /capture/ path")
set(MURMURINE_ANALYTICS_PROJECT_KEY "" CACHE STRING "Analytics project key")
set(MURMURINE_AUTH_REDIRECT_URI "https://murmurine.app/auth/google" CACHE STRING "Sign-in redirect page (the application uses the same)")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/build_settings_values.h @ONLY)

# The application's own settings, in a header of their own.
set(MURMURINE_API_BASE_URL "https://api.murmurine.app" CACHE STRING "Server API the application sends its requests to")
set(MURMURINE_UPDATE_FEED_URL "https://murmurine.app/updates/linux.json" CACHE STRING "Update feed the application checks; https only")
set(MURMURINE_UPDATE_PUBLIC_KEY "" CACHE STRING
    "Ed25519 public key (base64) that update files are signed with (murmurine-sign-update keygen); empty: no updates")
set(MURMURINE_GOOGLE_AUTH_ENDPOINT "https://accounts.google.com/o/oauth2/v2/auth" CACHE STRING "Google's OAuth 2.0 authorization endpoint")
set(MURMURINE_GOOGLE_CLIENT_ID "" CACHE STRING "The service's Google OAuth client identifier; sign-in is unavailable while empty")
configure_file(${CMAKE_CURRENT_LIST_DIR}/app_build_settings.h.in ${PROJECT_BINARY_DIR}/generated/app/app_build_settings.h @ONLY)
