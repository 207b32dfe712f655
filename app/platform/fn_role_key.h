#pragma once

#include <QSettings>
#include <QString>

namespace murmurine::platform {

// The key that plays the Fn key's role on this desktop (X11 never reports Fn
// itself): a keysym name in the user default "mu.fnKey", Right Ctrl when unset.
inline constexpr QStringView kFnRoleKeyDefault = u"mu.fnKey";
QString fnRoleKeysymName(const QSettings& userDefaults);
// The name texts show wherever they speak of the Fn key, e.g. "Right Ctrl".
QString fnRoleKeyLabel(const QString& keysymName);
// The keysym of a keysym name (what Qt reports as a key event's native
// virtual key); 0 for an unknown name.
quint32 keysymFromName(const QString& keysymName);

}  // namespace murmurine::platform
