#pragma once

#include <QString>
#include <QtGlobal>

namespace murmurine::pages {

// "F1" to "F12" for their key codes, else empty.
QString functionKeyName(quint16 keyCode);
// The names of keys whose characters are blank or unprintable (Return ↵,
// Tab ⇥, Space, Delete ⌫, the arrows), else empty.
QString specialKeyName(quint16 keyCode);
// The symbols of the held modifiers in their fixed order: ⌃ ⌥ ⇧ ⌘.
QString modifierSymbols(quint64 flags);
// The label of a shortcut key: the modifier symbols, then the key's name (a
// function key's, a special key's, or its characters in upper case). Empty
// when the key has no name, whatever modifiers are held.
QString shortcutLabel(quint16 keyCode, quint64 flags, const QString& charactersIgnoringModifiers);

}  // namespace murmurine::pages
