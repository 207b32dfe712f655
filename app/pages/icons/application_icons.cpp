/*
 * Answers from a cache first: iconFor joins both arguments into a key, and lookUp searches when
 * that pair has not been asked before. A search reads the running windows afresh but keeps the
 * installed list after its first use, since that list is read from disk. Misses are cached as
 * well, so an application that starts later stays unfound under a pair already asked for.
 */
#include "pages/icons/application_icons.h"

namespace murmurine::pages {
namespace {

std::optional<QImage> byIdentifier(const QList<IconCandidate>& candidates, const QString& applicationId) {
  for (const IconCandidate& candidate : candidates) {
    if (candidate.applicationId.compare(applicationId, Qt::CaseInsensitive) == 0) return candidate.icon;
  }
  return std::nullopt;
}

// Spaces and tabs, not line breaks, are trimmed from both ends.
QString trimmedName(const QString& name) {
  qsizetype begin = 0;
  qsizetype end = name.size();
  const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
  while (begin < end && blank(name[begin])) ++begin;
  while (end > begin && blank(name[end - 1])) --end;
  return name.mid(begin, end - begin);
}

}  // namespace

std::optional<QImage> ApplicationIcons::iconFor(const QString& applicationId, const QString& name) {
  // The line break keeps pairs apart that would otherwise join to the same text, such as "ab" with
  // "c" and "a" with "bc".
  const QString key = applicationId + QLatin1Char('\n') + name;
  const auto cached = answers_.constFind(key);
  if (cached != answers_.cend()) return *cached;
  const std::optional<QImage> icon = lookUp(applicationId, name);
  answers_.insert(key, icon);
  return icon;
}

std::optional<QImage> ApplicationIcons::lookUp(const QString& applicationId, const QString& name) {
  const QList<IconCandidate> running = running_();
  if (!applicationId.isEmpty()) {
    if (auto icon = byIdentifier(running, applicationId)) return icon;
    if (!installedCache_) installedCache_ = installed_();
    if (auto icon = byIdentifier(*installedCache_, applicationId)) return icon;
  }
  const QString wanted = trimmedName(name);
  // Every string contains the empty one, so a blank name would match the first named window.
  if (wanted.isEmpty()) return std::nullopt;
  for (const IconCandidate& candidate : running) {
    // The first match in list order wins: "fire" finds "Firefox".
    if (!candidate.name.isEmpty() && candidate.name.contains(wanted, Qt::CaseInsensitive)) return candidate.icon;
  }
  return std::nullopt;
}

ApplicationIcons& ApplicationIcons::shared() {
  static ApplicationIcons icons;
  return icons;
}

}  // namespace murmurine::pages
