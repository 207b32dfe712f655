/*
 * Decides at construction whether the Wayland notice is due and lets it be dismissed once.
 */
#include "desktop_session.h"

namespace murmurine::shell {

DesktopSession::DesktopSession(const QProcessEnvironment& environment, QObject* parent)
    : QObject(parent), waylandNoticeDue_(isWaylandSession(environment)) {}

bool DesktopSession::isWaylandSession(const QProcessEnvironment& environment) {
  return environment.value(QStringLiteral("XDG_SESSION_TYPE")).compare(QLatin1String("wayland"), Qt::CaseInsensitive) ==
             0 ||
         !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

void DesktopSession::dismissWaylandNotice() {
  if (!waylandNoticeDue_) return;
  // Changed before the signal, so that a binding reading the property in response sees the new
  // value.
  waylandNoticeDue_ = false;
  emit waylandNoticeDueChanged();
}

}  // namespace murmurine::shell
