#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace murmurine::core {

// The family of start and stop cues; its raw values are stored in the user
// default "soundEffectStyle" and in the engine's settings.
enum class SoundStyle { None, Mellow, Resonant, Warm };

QString rawValue(SoundStyle style);
// Only the four exact raw values make a style.
std::optional<SoundStyle> soundStyleFromRawValue(QStringView text);

}  // namespace murmurine::core
