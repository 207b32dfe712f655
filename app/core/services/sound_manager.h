#pragma once

#include <QAudioDevice>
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
// a style whose start or stop file is missing stays silent. Cues sound on the
// desktop's default output and are loaded again for a new one. Main thread.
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
  // The output the cues sound on: the default one when they were last played
  // or loaded.
  const QAudioDevice& output() const { return output_; }

 private:
  struct Cues {
    std::unique_ptr<QSoundEffect> start;
    std::unique_ptr<QSoundEffect> stop;
  };

  void play(SoundStyle style, std::unique_ptr<QSoundEffect> Cues::*cue);
  // Loads the cues anew for the default output when it is another one.
  void followDefaultOutput();
  void loadCues(const QAudioDevice& output);

  QString cueFolder_;
  // Left without an output, a cue plays on the first one the sound server
  // lists, which need not be the default.
  QAudioDevice output_;
  std::map<SoundStyle, Cues> cues_;
  SoundStyle selectedStyle_ = SoundStyle::Mellow;
};

}  // namespace murmurine::core
