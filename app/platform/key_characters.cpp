#include "platform/key_characters.h"

#include "platform/key_codes.h"

namespace murmurine::platform {

QString keyCharacters(xkb_keymap* keymap, xkb_layout_index_t layout, quint16 keyCode) {
  const std::optional<int> x11KeyCode = x11KeyCodeFromKeyCode(keyCode);
  if (!keymap || !x11KeyCode) return {};
  // A state with the layout locked and nothing else: it also maps a key that
  // has fewer layouts than the keymap the way typing would. Num Lock counts
  // as on, so the keypad's keys are named by the digits printed on them.
  const XkbStatePtr state(xkb_state_new(keymap));
  if (!state) return {};
  const xkb_mod_index_t numLock = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_NUM);
  const xkb_mod_mask_t locked = numLock == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t(1) << numLock;
  xkb_state_update_mask(state.get(), 0, 0, locked, 0, 0, layout);
  const char32_t character = xkb_state_key_get_utf32(state.get(), xkb_keycode_t(*x11KeyCode));
  if (character == 0 || QChar::category(character) == QChar::Other_Control) return {};
  return QString::fromUcs4(&character, 1);
}

}  // namespace murmurine::platform
