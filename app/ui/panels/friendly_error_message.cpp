/*
 * Turns a raw error text into a sentence for the user by searching its lower-case copy for known
 * fragments, in table order. Without a match the caller gets back the raw text, not the lowered
 * copy.
 */
#include "friendly_error_message.h"

#include <array>

namespace murmurine::ui {
namespace {

const QString kNetworkMessage =
    QStringLiteral("Could not reach the server. Check your internet connection and try again.");

// `fragment` must be in lower case: the search is case-sensitive and runs on lowered text, so a
// capital in it would never match.
struct Mapping {
  QLatin1StringView fragment;
  QString message;
};

// Tried in this order; the first fragment found decides, so a connection
// problem wins over a server error named in the same text.
const std::array<Mapping, 10>& mappings() {
  // Built on the first call and shared afterwards. "m4a encoding failed" must stay ahead of
  // "encoding failed", which it contains, for its own message to be used.
  static const std::array<Mapping, 10> table{{
      {QLatin1StringView("network error"), kNetworkMessage},
      {QLatin1StringView("connection"), kNetworkMessage},
      {QLatin1StringView("timed out"), kNetworkMessage},
      {QLatin1StringView("timeout"), kNetworkMessage},
      {QLatin1StringView("could not connect"), kNetworkMessage},
      {QLatin1StringView("no route"), kNetworkMessage},
      {QLatin1StringView("server error"),
       QStringLiteral("Something went wrong on our end. Please try again in a moment.")},
      {QLatin1StringView("no speech detected"),
       QStringLiteral("No speech detected. Try speaking closer to the microphone.")},
      {QLatin1StringView("m4a encoding failed"), QStringLiteral("Audio encoding failed. Please try again.")},
      {QLatin1StringView("encoding failed"), QStringLiteral("Audio encoding failed. Please try again.")},
  }};
  return table;
}

}  // namespace

QString friendlyErrorMessage(const QString& rawText) {
  const QString lowered = rawText.toLower();
  for (const Mapping& mapping : mappings()) {
    if (lowered.contains(mapping.fragment)) return mapping.message;
  }
  return rawText;
}

}  // namespace murmurine::ui
