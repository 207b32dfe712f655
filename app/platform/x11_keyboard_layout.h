#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/key_characters.h"

struct xcb_connection_t;

namespace murmurine::platform {

// The characters of key places in the X server's active keyboard layout.
// Every query reads the keymap and the active group from the server afresh:
// queries come only from keys pressed by hand, and a fresh read never misses
// a change of layout or group, whoever made it. Main thread.
class X11KeyboardLayout {
 public:
  X11KeyboardLayout();
  ~X11KeyboardLayout();
  X11KeyboardLayout(const X11KeyboardLayout&) = delete;
  X11KeyboardLayout& operator=(const X11KeyboardLayout&) = delete;

  // keyCharacters() of the server's keymap in its active group; empty off
  // X11 or when the server's keymap cannot be read.
  QString keyCharacters(quint16 keyCode);

 private:
  // Connects on first use and again after the connection broke.
  bool connect();

  XkbContextPtr context_;
  xcb_connection_t* connection_ = nullptr;
};

}  // namespace murmurine::platform
