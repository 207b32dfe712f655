#pragma once

#include <QtGlobal>
#include <optional>

namespace murmurine::platform {

// The key codes and modifier flags that shortcuts are stored and compared
// with. They name keys by their place on the keyboard, not by the letter a
// layout gives them, so a stored shortcut keeps its meaning when the layout
// changes.
namespace key {
inline constexpr quint16 kV = 9;
inline constexpr quint16 kSpace = 49;
inline constexpr quint16 kEscape = 53;
inline constexpr quint16 kRightCommand = 54;
inline constexpr quint16 kCommand = 55;
inline constexpr quint16 kShift = 56;
inline constexpr quint16 kCapsLock = 57;
inline constexpr quint16 kOption = 58;
inline constexpr quint16 kControl = 59;
inline constexpr quint16 kRightShift = 60;
inline constexpr quint16 kRightOption = 61;
inline constexpr quint16 kRightControl = 62;
// X11 never delivers the Fn key itself: the key that plays its role (see
// FnRoleKey) reaches the shortcut logic under this code.
inline constexpr quint16 kFunction = 63;
}  // namespace key

namespace modifier {
inline constexpr quint64 kCapsLock = 0x10000;
inline constexpr quint64 kShift = 0x20000;
inline constexpr quint64 kControl = 0x40000;
inline constexpr quint64 kOption = 0x80000;    // Alt (Mod1)
inline constexpr quint64 kCommand = 0x100000;  // Super (Mod4)
inline constexpr quint64 kFunction = 0x800000;
inline constexpr quint64 kDeviceIndependentMask = 0xFFFF0000;
}  // namespace modifier

// The key code of the key at an X11 key code's place (X11 key code - 8 is
// the kernel's evdev code); none for keys without one.
std::optional<quint16> keyCodeFromX11(int x11KeyCode);
// The X11 key code at a key code's place; none for unknown codes.
std::optional<int> x11KeyCodeFromKeyCode(quint16 keyCode);
// The flag a modifier key sets while it is held; 0 for any other key,
// Caps Lock included (it sets its flag while locked, not while held).
quint64 modifierFlagOfKey(quint16 keyCode);

}  // namespace murmurine::platform
