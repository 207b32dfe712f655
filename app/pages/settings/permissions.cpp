/*
 * Keeps the last probed permission state for QML and probes again on activation, so a grant made
 * in the desktop's settings shows when the user comes back. Probing and opening settings go
 * through one process-wide set of functions, which usePlatform() replaces for existing instances
 * too.
 */
#include "permissions.h"

#include <QGuiApplication>

#include "platform/system_settings.h"

namespace murmurine::pages {
namespace {

Permissions::Platform& currentPlatform() {
  // Built on first use and returned by reference, so usePlatform() assigns to the same object the
  // instances read.
  static Permissions::Platform current = Permissions::desktopPlatform();
  return current;
}

}  // namespace

Permissions::Platform Permissions::desktopPlatform() {
  return {.probe = &platform::probePermissions,
          .openSettings = [](const QString& anchor) { platform::openSystemSettings(anchor); },
          .hasSettings = [](const QString& anchor) { return platform::hasSystemSettings(anchor); }};
}

void Permissions::usePlatform(Platform replacement) { currentPlatform() = std::move(replacement); }

Permissions::Permissions(QObject* parent) : QObject(parent) {
  refresh();
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) refresh();
  });
}

void Permissions::refresh() {
  const platform::PermissionStatus status = currentPlatform().probe();
  // All three properties share changed(), so an unchanged probe must not emit it.
  if (status == status_) return;
  status_ = status;
  emit changed();
}

void Permissions::openSettings(const QString& anchor) { currentPlatform().openSettings(anchor); }

bool Permissions::canOpenSettings(const QString& anchor) const { return currentPlatform().hasSettings(anchor); }

}  // namespace murmurine::pages
