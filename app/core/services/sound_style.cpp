/*
 * Turns a cue style into its stored text and back; parsing compares against the same texts that
 * writing produces.
 */
#include "core/services/sound_style.h"

#include <array>

namespace murmurine::core {
namespace {

// The styles parsing tries: one absent here would be written but not read back.
constexpr std::array kStyles = {SoundStyle::None, SoundStyle::Mellow, SoundStyle::Resonant, SoundStyle::Warm};

}  // namespace

QString rawValue(SoundStyle style) {
  switch (style) {
    case SoundStyle::None:
      return QStringLiteral("none");
    case SoundStyle::Mellow:
      return QStringLiteral("mellow");
    case SoundStyle::Resonant:
      return QStringLiteral("resonant");
    case SoundStyle::Warm:
      break;
  }
  return QStringLiteral("warm");
}

std::optional<SoundStyle> soundStyleFromRawValue(QStringView text) {
  for (SoundStyle style : kStyles) {
    if (text == rawValue(style)) return style;
  }
  return std::nullopt;
}

}  // namespace murmurine::core
