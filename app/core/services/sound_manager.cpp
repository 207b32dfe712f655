#include "core/services/sound_manager.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace murmurine::core {
namespace {

std::unique_ptr<QSoundEffect> loadCue(const QString& folder, const QString& name) {
  const QFileInfo file(folder + '/' + name + QStringLiteral(".wav"));
  if (!file.exists()) return nullptr;
  auto cue = std::make_unique<QSoundEffect>();
  const QString path = file.filePath();
  cue->setSource(path.startsWith(':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path));
  return cue;
}

}  // namespace

SoundManager::SoundManager(QSettings& userDefaults, const QString& cueFolder) {
  const QString stored = userDefaults.value(kStyleKey.toString()).toString();
  selectedStyle_ = soundStyleFromRawValue(stored).value_or(SoundStyle::Mellow);

  for (const SoundStyle style : {SoundStyle::Mellow, SoundStyle::Resonant, SoundStyle::Warm}) {
    auto start = loadCue(cueFolder, rawValue(style) + QStringLiteral("_start"));
    auto stop = start ? loadCue(cueFolder, rawValue(style) + QStringLiteral("_stop")) : nullptr;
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
  const auto found = cues_.find(style);
  if (found == cues_.end()) return;
  QSoundEffect& effect = *(found->second.*cue);
  effect.stop();
  effect.play();
}

}  // namespace murmurine::core
