#include "core/services/sound_manager.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace murmurine::core {
namespace {

std::unique_ptr<QSoundEffect> loadCue(const QString& folder, const QString& name, const QAudioDevice& output) {
  const QFileInfo file(folder + '/' + name + QStringLiteral(".wav"));
  if (!file.exists()) return nullptr;
  auto cue = std::make_unique<QSoundEffect>(output);
  const QString path = file.filePath();
  cue->setSource(path.startsWith(':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path));
  return cue;
}

}  // namespace

SoundManager::SoundManager(QSettings& userDefaults, const QString& cueFolder) : cueFolder_(cueFolder) {
  const QString stored = userDefaults.value(kStyleKey.toString()).toString();
  selectedStyle_ = soundStyleFromRawValue(stored).value_or(SoundStyle::Mellow);
  loadCues(QMediaDevices::defaultAudioOutput());
}

void SoundManager::followDefaultOutput() {
  // A sound effect keeps the output it was made for, so a new default output
  // takes new effects.
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output != output_) loadCues(output);
}

void SoundManager::loadCues(const QAudioDevice& output) {
  output_ = output;
  cues_.clear();
  for (const SoundStyle style : {SoundStyle::Mellow, SoundStyle::Resonant, SoundStyle::Warm}) {
    auto start = loadCue(cueFolder_, rawValue(style) + QStringLiteral("_start"), output);
    auto stop = start ? loadCue(cueFolder_, rawValue(style) + QStringLiteral("_stop"), output) : nullptr;
    if (stop) cues_[style] = Cues{std::move(start), std::move(stop)};
  }
}

SoundManager::~SoundManager() = default;

bool SoundManager::isReady(SoundStyle style) const {
  const auto found = cues_.find(style);
  return found != cues_.end() && found->second.start->status() == QSoundEffect::Ready &&
         found->second.stop->status() == QSoundEffect::Ready;
}

void SoundManager::play(SoundStyle style, std::unique_ptr<QSoundEffect> Cues::*cue) {
  // The sound server does not announce every change of the default output,
  // so each cue asks for it; a cue just made plays as soon as it has loaded.
  followDefaultOutput();
  const auto found = cues_.find(style);
  if (found == cues_.end()) return;
  QSoundEffect& effect = *(found->second.*cue);
  effect.stop();
  effect.play();
}

}  // namespace murmurine::core
