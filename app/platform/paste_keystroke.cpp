/*
 * Finds the X11 key codes for a paste shortcut by searching an XKB keymap for the keys that give
 * its symbols. A symbol is sought in the active layout first and then in the others; the letter
 * alone has a last resort, a fixed key position. The result is whole or absent, since a single
 * missing key gives nothing. No state is kept between calls, and the keymap stays the caller's.
 */
#include "platform/paste_keystroke.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/key_codes.h"

namespace murmurine::platform {
namespace {

// Whether `key` types `keysym` unmodified in `layout`.
bool typesUnmodified(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout, xkb_keysym_t keysym) {
  // A key may define fewer layouts than the keymap has, and libxkbcommon would wrap a layout
  // beyond the key's own back into range. A Control key with layout 0 alone is therefore passed
  // over for layout 1, and keyInAnyLayout finds it in layout 0 afterwards.
  if (layout >= xkb_keymap_num_layouts_for_key(keymap, key)) return false;
  const xkb_keysym_t* symbols = nullptr;
  const int count = xkb_keymap_key_get_syms_by_level(keymap, key, layout, 0, &symbols);
  // A level can carry several symbols or none; the count is checked first because `symbols` may
  // still be null.
  return count == 1 && symbols[0] == keysym;
}

// The lowest key code that types `keysym` unmodified in `layout`.
std::optional<xkb_keycode_t> keyInLayout(xkb_keymap* keymap, xkb_layout_index_t layout, xkb_keysym_t keysym) {
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
    if (typesUnmodified(keymap, key, layout, keysym)) return key;
  }
  return std::nullopt;
}

// The key of `keysym` in the active layout, else in the others in order.
std::optional<xkb_keycode_t> keyInAnyLayout(xkb_keymap* keymap, xkb_layout_index_t activeLayout, xkb_keysym_t keysym) {
  if (const auto key = keyInLayout(keymap, activeLayout, keysym)) return key;
  for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout) {
    if (layout == activeLayout) continue;
    if (const auto key = keyInLayout(keymap, layout, keysym)) return key;
  }
  return std::nullopt;
}

std::optional<xkb_keycode_t> pasteCharacterKey(xkb_keymap* keymap, xkb_layout_index_t activeLayout) {
  if (const auto key = keyInAnyLayout(keymap, activeLayout, XKB_KEY_v)) return key;
  const std::optional<int> place = x11KeyCodeFromKeyCode(key::kV);
  // A key code without a name is not a key of this keymap, so pressing it could not paste.
  if (!place || !xkb_keymap_key_get_name(keymap, xkb_keycode_t(*place))) return std::nullopt;
  return xkb_keycode_t(*place);
}

}  // namespace

std::optional<PasteKeystroke> pasteKeystroke(xkb_keymap* keymap, xkb_layout_index_t activeLayout, PasteKeys keys) {
  if (!keymap) return std::nullopt;
  // Both modifiers are looked up ahead of the switch, but a missing one matters just to the cases
  // that use it: Control+V works without a Shift key.
  const auto control = keyInAnyLayout(keymap, activeLayout, XKB_KEY_Control_L);
  const auto shift = keyInAnyLayout(keymap, activeLayout, XKB_KEY_Shift_L);
  switch (keys) {
    case PasteKeys::ControlV: {
      const auto v = pasteCharacterKey(keymap, activeLayout);
      if (!control || !v) return std::nullopt;
      return PasteKeystroke{{*control}, *v};
    }
    case PasteKeys::ControlShiftV: {
      const auto v = pasteCharacterKey(keymap, activeLayout);
      if (!control || !shift || !v) return std::nullopt;
      return PasteKeystroke{{*control, *shift}, *v};
    }
    case PasteKeys::ShiftInsert: {
      const auto insert = keyInAnyLayout(keymap, activeLayout, XKB_KEY_Insert);
      if (!shift || !insert) return std::nullopt;
      return PasteKeystroke{{*shift}, *insert};
    }
  }
  return std::nullopt;
}

}  // namespace murmurine::platform
