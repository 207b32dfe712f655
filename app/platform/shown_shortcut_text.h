#pragma once

#include <QString>

namespace murmurine::platform {

// How a shortcut text is shown on this desktop. Shortcut texts are stored in
// the symbol format they were recorded in ("⌃⌥K", "Hold Fn", "fn fn"), which
// a PC keyboard does not explain; shown, the modifiers are Ctrl, Alt, Shift
// and Super joined to the key's name with "+" ("Ctrl+Alt+K"), the symbol
// names of special keys become words ("Ctrl+Return"), "fn fn" is
// "Double-tap " and "Hold Fn" "Hold " followed by `fnRoleLabel`, the name of
// the key that plays the Fn key's role ("Right Ctrl"). Any other text
// ("Press keys…") is shown as it stands, with a word "fn" naming that key.
QString shownShortcutText(const QString& stored, const QString& fnRoleLabel);

}  // namespace murmurine::platform
