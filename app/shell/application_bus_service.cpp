/*
 * Receives activations and links from desktop launchers over the session bus and hands them to
 * SingleInstance. The constructor exports the object and then claims the name; Activate() and
 * Open() pass on only what fromSameUser() accepts, and release() takes both registrations back, at
 * quit or on destruction.
 */
#include "application_bus_service.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>

#include "single_instance.h"

namespace murmurine::shell {

ApplicationBusService::ApplicationBusService(SingleInstance& instance, QObject* parent)
    : QObject(parent), instance_(instance) {
  // ExportAllSlots puts the class's slots on the bus, so a public slot added later can be called
  // by other programs too.
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The object first: a launcher's call waits for the name, then goes to it.
  if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAllSlots)) {
    qWarning("[Murmurine] Desktop launchers cannot reach this run: %s", qPrintable(bus.lastError().message()));
    return;
  }
  registered_ = true;
  if (!bus.registerService(kBusName)) {
    qWarning("[Murmurine] Desktop launchers cannot reach this run: the bus name %s is taken",
             qPrintable(QString(kBusName)));
  }
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ApplicationBusService::release);
}

ApplicationBusService::~ApplicationBusService() { release(); }

void ApplicationBusService::Activate(const QVariantMap&) {
  if (fromSameUser()) instance_.deliver(QString());
}

void ApplicationBusService::Open(const QStringList& uris, const QVariantMap&) {
  if (!fromSameUser()) return;
  for (const QString& uri : uris) instance_.deliver(uri);
}

void ApplicationBusService::ActivateAction(const QString&, const QVariantList&, const QVariantMap&) {
  if (calledFromDBus()) sendErrorReply(QDBusError::NotSupported, QStringLiteral("Murmurine has no actions"));
}

bool ApplicationBusService::fromSameUser() const {
  if (!calledFromDBus()) return false;
  // The bus itself is asked which user owns the sender's connection; the caller's own data plays
  // no part. A failed lookup counts as another user.
  const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
  if (uid.isValid() && uid.value() == ::getuid()) return true;
  qInfo("[Murmurine] Ignored a bus call from another user");
  return false;
}

void ApplicationBusService::release() {
  if (!registered_) return;
  // aboutToQuit and the destructor both lead here, so the flag makes the second call do nothing.
  registered_ = false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(kBusName);
  bus.unregisterObject(kObjectPath);
}

}  // namespace murmurine::shell
