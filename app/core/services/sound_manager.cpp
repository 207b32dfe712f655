#include "core/services/sound_manager.h"

namespace murmurine::core {

SoundManager::SoundManager(QSettings& userDefaults) {
  const QString stored = userDefaults.value(kStyleKey.toString()).toString();
  selectedStyle_ = soundStyleFromRawValue(stored).value_or(SoundStyle::Mellow);
}

}  // namespace murmurine::core
