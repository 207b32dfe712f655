/*
 * Translates between X11 key codes and the program's own through one table, searched from either
 * side. No code occurs twice in either column, so a key that has a row comes back unchanged from a
 * round trip. A new row must keep it that way, since both searches stop at the first match.
 */
#include "platform/key_codes.h"

#include <linux/input-event-codes.h>

#include <utility>

namespace murmurine::platform {
namespace {

// X11 key codes are the kernel's evdev codes shifted by 8.
constexpr int kX11KeyCodeOffset = 8;

// Kernel evdev code -> key code, one row per key place.
constexpr std::pair<int, quint16> kKeys[] = {
    {KEY_A, 0},
    {KEY_S, 1},
    {KEY_D, 2},
    {KEY_F, 3},
    {KEY_H, 4},
    {KEY_G, 5},
    {KEY_Z, 6},
    {KEY_X, 7},
    {KEY_C, 8},
    {KEY_V, key::kV},
    {KEY_102ND, 10},
    {KEY_B, 11},
    {KEY_Q, 12},
    {KEY_W, 13},
    {KEY_E, 14},
    {KEY_R, 15},
    {KEY_Y, 16},
    {KEY_T, 17},
    {KEY_1, 18},
    {KEY_2, 19},
    {KEY_3, 20},
    {KEY_4, 21},
    {KEY_6, 22},
    {KEY_5, 23},
    {KEY_EQUAL, 24},
    {KEY_9, 25},
    {KEY_7, 26},
    {KEY_MINUS, 27},
    {KEY_8, 28},
    {KEY_0, 29},
    {KEY_RIGHTBRACE, 30},
    {KEY_O, 31},
    {KEY_U, 32},
    {KEY_LEFTBRACE, 33},
    {KEY_I, 34},
    {KEY_P, 35},
    {KEY_ENTER, 36},
    {KEY_L, 37},
    {KEY_J, 38},
    {KEY_APOSTROPHE, 39},
    {KEY_K, 40},
    {KEY_SEMICOLON, 41},
    {KEY_BACKSLASH, 42},
    {KEY_COMMA, 43},
    {KEY_SLASH, 44},
    {KEY_N, 45},
    {KEY_M, 46},
    {KEY_DOT, 47},
    {KEY_TAB, 48},
    {KEY_SPACE, key::kSpace},
    {KEY_GRAVE, 50},
    {KEY_BACKSPACE, 51},
    {KEY_ESC, key::kEscape},
    {KEY_RIGHTMETA, key::kRightCommand},
    {KEY_LEFTMETA, key::kCommand},
    {KEY_LEFTSHIFT, key::kShift},
    {KEY_CAPSLOCK, key::kCapsLock},
    {KEY_LEFTALT, key::kOption},
    {KEY_LEFTCTRL, key::kControl},
    {KEY_RIGHTSHIFT, key::kRightShift},
    {KEY_RIGHTALT, key::kRightOption},
    {KEY_RIGHTCTRL, key::kRightControl},
    {KEY_F17, 64},
    {KEY_KPDOT, 65},
    {KEY_KPASTERISK, 67},
    {KEY_KPPLUS, 69},
    {KEY_NUMLOCK, 71},
    {KEY_VOLUMEUP, 72},
    {KEY_VOLUMEDOWN, 73},
    {KEY_MUTE, 74},
    {KEY_KPSLASH, 75},
    {KEY_KPENTER, 76},
    {KEY_KPMINUS, 78},
    {KEY_F18, 79},
    {KEY_F19, 80},
    {KEY_KPEQUAL, 81},
    {KEY_KP0, 82},
    {KEY_KP1, 83},
    {KEY_KP2, 84},
    {KEY_KP3, 85},
    {KEY_KP4, 86},
    {KEY_KP5, 87},
    {KEY_KP6, 88},
    {KEY_KP7, 89},
    {KEY_F20, 90},
    {KEY_KP8, 91},
    {KEY_KP9, 92},
    {KEY_F5, 96},
    {KEY_F6, 97},
    {KEY_F7, 98},
    {KEY_F3, 99},
    {KEY_F8, 100},
    {KEY_F9, 101},
    {KEY_F11, 103},
    {KEY_F13, 105},
    {KEY_F16, 106},
    {KEY_F14, 107},
    {KEY_F10, 109},
    {KEY_F12, 111},
    {KEY_F15, 113},
    {KEY_INSERT, 114},
    {KEY_HOME, 115},
    {KEY_PAGEUP, 116},
    {KEY_DELETE, 117},
    {KEY_F4, 118},
    {KEY_END, 119},
    {KEY_F2, 120},
    {KEY_PAGEDOWN, 121},
    {KEY_F1, 122},
    {KEY_LEFT, 123},
    {KEY_RIGHT, 124},
    {KEY_DOWN, 125},
    {KEY_UP, 126},
};

}  // namespace

// X11 code 38 is evdev 30, KEY_A, and gives key code 0. Since 0 is a real key, a missing one has
// to be reported as none and not as 0.
std::optional<quint16> keyCodeFromX11(int x11KeyCode) {
  for (const auto& [evdev, keyCode] : kKeys) {
    if (evdev + kX11KeyCodeOffset == x11KeyCode) return keyCode;
  }
  return std::nullopt;
}

// kSpace, 49, is found at KEY_SPACE, evdev 57, and gives 57 + 8 = 65. kFunction has no row, so it
// gives none: the key playing that role has its own place in the table under another code.
std::optional<int> x11KeyCodeFromKeyCode(quint16 keyCode) {
  for (const auto& [evdev, code] : kKeys) {
    if (code == keyCode) return evdev + kX11KeyCodeOffset;
  }
  return std::nullopt;
}

// The left and right keys of a pair share one flag: 56 and 60 both give 0x20000. The flag alone
// therefore does not tell which side is held; that takes the key code.
quint64 modifierFlagOfKey(quint16 keyCode) {
  switch (keyCode) {
    case key::kShift:
    case key::kRightShift:
      return modifier::kShift;
    case key::kControl:
    case key::kRightControl:
      return modifier::kControl;
    case key::kOption:
    case key::kRightOption:
      return modifier::kOption;
    case key::kCommand:
    case key::kRightCommand:
      return modifier::kCommand;
    // Handled here although the table never yields this code, because the key in the Fn role
    // arrives under it.
    case key::kFunction:
      return modifier::kFunction;
    default:
      return 0;
  }
}

}  // namespace murmurine::platform
