/*
 * Reads which key stands in for Fn and turns its keysym name into a label for people or a number
 * for comparing with key events.
 */
#include "platform/fn_role_key.h"

#include <X11/Xlib.h>

#include <array>
#include <utility>

namespace murmurine::platform {

// An empty stored value counts as unset, so the result is never empty.
QString fnRoleKeysymName(const QSettings& userDefaults) {
  const QString stored = userDefaults.value(kFnRoleKeyDefault.toString()).toString();
  return stored.isEmpty() ? QStringLiteral("Control_R") : stored;
}

QString fnRoleKeyLabel(const QString& keysymName) {
  static constexpr std::array<std::pair<const char*, const char*>, 10> kLabels = {{
      {"Control_R", "Right Ctrl"},
      {"Control_L", "Left Ctrl"},
      {"Alt_R", "Right Alt"},
      {"Alt_L", "Left Alt"},
      {"ISO_Level3_Shift", "AltGr"},
      {"Super_R", "Right Super"},
      {"Super_L", "Left Super"},
      {"Shift_R", "Right Shift"},
      {"Menu", "Menu"},
      {"Caps_Lock", "Caps Lock"},
  }};
  for (const auto& [keysym, label] : kLabels) {
    if (keysymName == QLatin1String(keysym)) return QLatin1String(label);
  }
  // Function keys and letters read well as their keysym names.
  return keysymName;
}

quint32 keysymFromName(const QString& keysymName) {
  // Xlib returns NoSymbol, which is 0, for a name it does not know. "Control_R" gives 0xFFE4.
  return quint32(XStringToKeysym(keysymName.toLatin1().constData()));
}

}  // namespace murmurine::platform
