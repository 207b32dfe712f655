#pragma once

#include <QString>
#include <QStringList>

namespace murmurine::platform {

// The identifier that binds a sign-in to this computer: 64 lowercase
// hexadecimal digits, the SHA-256 of the machine's id (/etc/machine-id, else
// /var/lib/dbus/machine-id). Without a readable id it is random, and so new
// with every run. Computed once per process; any thread.
QString deviceIdentifier();

// The same derivation from the first of `machineIdFiles` whose first line is
// not empty, computed afresh on every call.
QString deviceIdentifierFrom(const QStringList& machineIdFiles);

}  // namespace murmurine::platform
