/*
 * Sorts an engine error message into a kind by searching its lowercased text for words from a
 * fixed table.
 */
#include "core/state/error_kind.h"

#include <array>
#include <utility>

namespace murmurine::core {

QString classifyErrorKind(const QString& message) {
  // Order decides: "audio encoding failed" gives "encoding", because "audio" is tried last.
  static constexpr std::array<std::pair<const char*, const char*>, 6> kKinds = {{
      {"network", "network"},
      {"server error", "server"},
      {"m4a", "encoding"},
      {"encoding", "encoding"},
      {"no speech", "no_speech"},
      {"audio", "audio"},
  }};
  const QString lowered = message.toLower();
  for (const auto& [word, kind] : kKinds) {
    if (lowered.contains(QLatin1String(word))) return QLatin1String(kind);
  }
  return QStringLiteral("other");
}

}  // namespace murmurine::core
