#pragma once

#include <xkbcommon/xkbcommon.h>

#include <QString>
#include <QtGlobal>
#include <memory>

namespace murmurine::platform {

struct XkbUnref {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
  void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
using XkbContextPtr = std::unique_ptr<xkb_context, XkbUnref>;
using XkbKeymapPtr = std::unique_ptr<xkb_keymap, XkbUnref>;
using XkbStatePtr = std::unique_ptr<xkb_state, XkbUnref>;

// The character that the key at a key code's place types in `layout` of
// `keymap` while no modifier is held (Shift, AltGr and Caps Lock included),
// with Num Lock on so that the keypad types its digits.
// Empty when it types no printable character there: dead keys, Return,
// Delete, keys the keymap lacks.
QString keyCharacters(xkb_keymap* keymap, xkb_layout_index_t layout, quint16 keyCode);

}  // namespace murmurine::platform
