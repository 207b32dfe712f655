#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/key_characters.h"
#include "platform/paste_keystroke.h"

struct xcb_connection_t;

namespace murmurine::platform {

// The characters of key places in the X server's active keyboard layout,
// and the keys that paste in it. Main thread.
class X11KeyboardLayout {
 public:
  X11KeyboardLayout();
  ~X11KeyboardLayout();
  X11KeyboardLayout(const X11KeyboardLayout&) = delete;
  X11KeyboardLayout& operator=(const X11KeyboardLayout&) = delete;

  // keyCharacters() of the server's keymap in its active group; empty off
  // X11 or when the server's keymap cannot be read. Every query reads the
  // keymap and the group afresh: queries come only from keys pressed by
  // hand, and a fresh read never misses a change of layout.
  QString keyCharacters(quint16 keyCode);

  // pasteKeystroke() of the server's keymap in the group active now; none
  // off X11 or when the keymap cannot be read. The keymap is kept between
  // pastes, which must be quick, and read again once the server announces a
  // new one (setxkbmap, a layout switcher, another keyboard).
  std::optional<PasteKeystroke> pasteKeystroke(PasteKeys keys);

 private:
  // Connects on first use and again after the connection broke.
  bool connect();
  XkbKeymapPtr readKeymap(std::int32_t device);

  XkbContextPtr context_;
  xcb_connection_t* connection_ = nullptr;
  // The keymap of the last paste, on the current connection, and whether
  // that connection hears of keymap changes.
  XkbKeymapPtr pasteKeymap_;
  bool followsKeymapChanges_ = false;
};

}  // namespace murmurine::platform
