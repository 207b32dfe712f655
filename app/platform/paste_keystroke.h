#pragma once

#include <xkbcommon/xkbcommon.h>

#include <optional>
#include <vector>

namespace murmurine::platform {

// The keys an application pastes with in its stock configuration.
enum class PasteKeys {
  ControlV,       // most applications: the CLIPBOARD
  ControlShiftV,  // terminals that keep Control+V for the shell: the CLIPBOARD
  ShiftInsert,    // xterm and its kin, which bind no key to the CLIPBOARD: PRIMARY
};

// X11 key codes to press in order and release in reverse: the modifiers,
// then the key.
struct PasteKeystroke {
  std::vector<xkb_keycode_t> modifiers;
  xkb_keycode_t key = 0;

  bool operator==(const PasteKeystroke&) const = default;
};

// The keystroke for `keys` in `keymap` while `activeLayout` is the active
// group. The paste character is typed by the key that gives it in the active
// group; where that group has none, by the key that gives it in another group
// (applications match shortcuts through the other groups, as a Russian and
// English keyboard needs); where no group has it, by the key at its usual
// place. None when the keymap lacks a key the keystroke needs.
std::optional<PasteKeystroke> pasteKeystroke(xkb_keymap* keymap, xkb_layout_index_t activeLayout, PasteKeys keys);

}  // namespace murmurine::platform
