#pragma once

#include <QSettings>
#include <QString>
#include <map>
#include <memory>

#include "core/services/sound_style.h"

class QSoundEffect;

namespace murmurine::core {

// The start and stop cues of a recording in the chosen style. The style is
// read once from the user default "soundEffectStyle" (mellow when missing or
// unknown); its owner changes it and stores the default itself. Every cue is
// loaded at construction, so none waits for a file when a recording starts;
// a style whose start or stop file is missing stays silent. Main thread.
class SoundManager {
 public:
  static constexpr QStringView kStyleKey = u"soundEffectStyle";
  // The cues shipped in the program: "<style>_start.wav" and "<style>_stop.wav".
  static constexpr QStringView kCueFolder = u":/sounds";

  // `userDefaults` is not owned and must outlive the manager.
  explicit SoundManager(QSettings& userDefaults, const QString& cueFolder = kCueFolder.toString());
  ~SoundManager();

  SoundStyle selectedStyle() const { return selectedStyle_; }
  void setSelectedStyle(SoundStyle style) { selectedStyle_ = style; }

  // The selected style's cues, and any style's start cue for a preview,
  // each from its beginning; a start and a stop cue may overlap.
  void playStartCue() { play(selectedStyle_, &Cues::start); }
  void playStopCue() { play(selectedStyle_, &Cues::stop); }
  void previewCue(SoundStyle style) { play(style, &Cues::start); }

  // Whether the style has both cues, decoded and ready to sound.
  bool isReady(SoundStyle style) const;

 private:
  struct Cues {
    std::unique_ptr<QSoundEffect> start;
    std::unique_ptr<QSoundEffect> stop;
  };

  void play(SoundStyle style, std::unique_ptr<QSoundEffect> Cues::*cue);

  std::map<SoundStyle, Cues> cues_;
  SoundStyle selectedStyle_ = SoundStyle::Mellow;
};

}  // namespace murmurine::core
