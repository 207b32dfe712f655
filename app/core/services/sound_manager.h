#pragma once

#include <QSettings>

#include "core/services/sound_style.h"

namespace murmurine::core {

// The start and stop cues of a recording in the chosen style. The style is
// read once from the user default "soundEffectStyle" (mellow when missing or
// unknown); its owner changes it and stores the default itself. Main thread.
class SoundManager {
 public:
  static constexpr QStringView kStyleKey = u"soundEffectStyle";

  // `userDefaults` is not owned and must outlive the manager.
  explicit SoundManager(QSettings& userDefaults);

  SoundStyle selectedStyle() const { return selectedStyle_; }
  void setSelectedStyle(SoundStyle style) { selectedStyle_ = style; }

  // The selected style's cues, and any style's start cue for a preview. They
  // are silent until the cue player is attached.
  void playStartCue() {}
  void playStopCue() {}
  void previewCue(SoundStyle) {}

 private:
  SoundStyle selectedStyle_ = SoundStyle::Mellow;
};

}  // namespace murmurine::core
