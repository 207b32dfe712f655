/*
 * Hashes the first machine id found, or a random UUID when there is none, so the result has the
 * same form either way.
 */
#include "platform/device_identifier.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUuid>

namespace murmurine::platform {
namespace {

QString firstLineOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The trim drops the line's newline, which would otherwise change the hash. A blank line counts
  // as no id.
  return QString::fromUtf8(file.readLine(256)).trimmed();
}

}  // namespace

QString deviceIdentifierFrom(const QStringList& machineIdFiles) {
  QString machineId;
  for (const QString& path : machineIdFiles) {
    machineId = firstLineOf(path);
    if (!machineId.isEmpty()) break;
  }
  if (machineId.isEmpty()) machineId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return QString::fromLatin1(QCryptographicHash::hash(machineId.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString deviceIdentifier() {
  // Kept for the process, so even a random identifier stays the same until exit.
  static const QString identifier =
      deviceIdentifierFrom({QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")});
  return identifier;
}

}  // namespace murmurine::platform
