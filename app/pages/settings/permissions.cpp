#include "permissions.h"

#include <QGuiApplication>

#include "platform/system_settings.h"

namespace murmurine::pages {

Permissions::Permissions(QObject* parent) : QObject(parent) {
  refresh();
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) refresh();
  });
}

void Permissions::refresh() {
  const platform::PermissionStatus status = platform::probePermissions();
  if (status == status_) return;
  status_ = status;
  emit changed();
}

void Permissions::openSettings(const QString& anchor) { platform::openSystemSettings(anchor); }

}  // namespace murmurine::pages
