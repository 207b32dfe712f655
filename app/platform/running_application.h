#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace murmurine::platform {

// An application the user works in, as the desktop names it: the process,
// the top-level window that had the focus, the name to show and the
// application's identifier (the class part of WM_CLASS on X11).
struct RunningApplication {
  qint64 processId = 0;
  quint64 windowId = 0;
  QString name{};
  std::optional<QString> applicationId{};

  bool operator==(const RunningApplication&) const = default;
};

}  // namespace murmurine::platform
