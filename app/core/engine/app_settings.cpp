#include "core/engine/app_settings.h"

#include "app_build_settings.h"

namespace murmurine::core {

QString apiBaseUrlSetting() {
  static constexpr char kVariable[] = "MURMURINE_API_BASE_URL";
  return qEnvironmentVariableIsSet(kVariable) ? qEnvironmentVariable(kVariable)
                                              : QStringLiteral(MURMURINE_API_BASE_URL);
}

}  // namespace murmurine::core
