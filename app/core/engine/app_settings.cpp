#include "core/engine/app_settings.h"

#include "app_build_settings.h"

namespace murmurine::core {
namespace {

QString environmentOr(const char* variable, const char* builtIn) {
  return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : QString::fromUtf8(builtIn);
}

}  // namespace

QString apiBaseUrlSetting() { return environmentOr("MURMURINE_API_BASE_URL", MURMURINE_API_BASE_URL); }

QString updateFeedUrlSetting() { return environmentOr("MURMURINE_UPDATE_FEED_URL", MURMURINE_UPDATE_FEED_URL); }

}  // namespace murmurine::core
