#include "platform/x11_keyboard_layout.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

#include "platform/x11_display.h"

namespace murmurine::platform {

X11KeyboardLayout::X11KeyboardLayout() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

X11KeyboardLayout::~X11KeyboardLayout() {
  if (connection_) xcb_disconnect(connection_);
}

bool X11KeyboardLayout::connect() {
  if (connection_ && !xcb_connection_has_error(connection_)) return true;
  if (connection_) xcb_disconnect(connection_);
  connection_ = nullptr;
  const std::optional<QByteArray> display = applicationDisplayName();
  if (!display) return false;
  connection_ = xcb_connect(display->isEmpty() ? nullptr : display->constData(), nullptr);
  if (!xcb_connection_has_error(connection_) &&
      xkb_x11_setup_xkb_extension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
    return true;
  }
  xcb_disconnect(connection_);
  connection_ = nullptr;
  return false;
}

QString X11KeyboardLayout::keyCharacters(quint16 keyCode) {
  if (!context_ || !connect()) return {};
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection_);
  if (device < 0) return {};
  const XkbKeymapPtr keymap(
      xkb_x11_keymap_new_from_device(context_.get(), connection_, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) return {};
  const XkbStatePtr state(xkb_x11_state_new_from_device(keymap.get(), connection_, device));
  if (!state) return {};
  return platform::keyCharacters(keymap.get(), xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE),
                                 keyCode);
}

}  // namespace murmurine::platform
