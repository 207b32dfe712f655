#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace murmurine::pages {

// An application as the icon lookup sees it: its identifier (the desktop
// file's name or WM_CLASS), the name people know it by, and its icon.
struct IconCandidate {
  QString applicationId;
  QString name;
  QImage icon;
};

// The running windows' applications (WM_CLASS, _NET_WM_ICON) of the X11
// display, in the window manager's order; none off X11.
QList<IconCandidate> runningWindowIcons();
// The installed applications of the XDG data folders' desktop files that
// name an icon the icon theme (or a file) has.
QList<IconCandidate> installedApplicationIcons();

// Finds the icon of the application a dictation went to: by identifier among
// the running windows, then among the installed applications; else by name
// among the running windows, the name trimmed and matched whole or as a part
// of theirs, letter case aside. Answers are cached for the process's life.
class ApplicationIcons {
 public:
  using Source = QList<IconCandidate> (*)();

  explicit ApplicationIcons(Source running = runningWindowIcons, Source installed = installedApplicationIcons)
      : running_(running), installed_(installed) {}

  std::optional<QImage> iconFor(const QString& applicationId, const QString& name);

  static ApplicationIcons& shared();

 private:
  std::optional<QImage> lookUp(const QString& applicationId, const QString& name);

  Source running_;
  Source installed_;
  std::optional<QList<IconCandidate>> installedCache_;
  QHash<QString, std::optional<QImage>> answers_;
};

}  // namespace murmurine::pages
