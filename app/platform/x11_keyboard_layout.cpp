#include "platform/x11_keyboard_layout.h"

#include <xcb/xcb.h>
// The XKB protocol header names a member `explicit`, a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>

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
  pasteKeymap_.reset();
  followsKeymapChanges_ = false;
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

XkbKeymapPtr X11KeyboardLayout::readKeymap(std::int32_t device) {
  return XkbKeymapPtr(xkb_x11_keymap_new_from_device(context_.get(), connection_, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

QString X11KeyboardLayout::keyCharacters(quint16 keyCode) {
  if (!context_ || !connect()) return {};
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection_);
  if (device < 0) return {};
  const XkbKeymapPtr keymap = readKeymap(device);
  if (!keymap) return {};
  const XkbStatePtr state(xkb_x11_state_new_from_device(keymap.get(), connection_, device));
  if (!state) return {};
  return platform::keyCharacters(keymap.get(), xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE),
                                 keyCode);
}

std::optional<PasteKeystroke> X11KeyboardLayout::pasteKeystroke(PasteKeys keys) {
  if (!context_ || !connect()) return std::nullopt;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection_);
  if (device < 0) return std::nullopt;
  if (!followsKeymapChanges_) {
    // The server then tells this connection of every new keymap; the core
    // MappingNotify comes to every client unasked.
    const std::uint16_t changes = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    xcb_xkb_select_events(connection_, xcb_xkb_device_spec_t(device), changes, 0, changes, 0xff, 0xff, nullptr);
    followsKeymapChanges_ = true;
  }
  // The group as it is now. The round trip also brings in every
  // notification the server sent before it: those are the only events this
  // connection receives, and any of them means the keymap changed.
  xcb_xkb_get_state_reply_t* state =
      xcb_xkb_get_state_reply(connection_, xcb_xkb_get_state(connection_, xcb_xkb_device_spec_t(device)), nullptr);
  if (!state) return std::nullopt;
  const xkb_layout_index_t group = state->group;
  std::free(state);
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    std::free(event);
    pasteKeymap_.reset();
  }
  if (!pasteKeymap_) pasteKeymap_ = readKeymap(device);
  return platform::pasteKeystroke(pasteKeymap_.get(), group, keys);
}

}  // namespace murmurine::platform
