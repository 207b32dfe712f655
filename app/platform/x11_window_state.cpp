/*
 * Sets two window manager properties on a window so that it shows on every desktop, one by state
 * and one by desktop number.
 */
#include "x11_window_state.h"

#include <QGuiApplication>
#include <QWindow>

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace murmurine::platform {

void requestOnAllWorkspaces(QWindow& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;
  Display* display = x11->display();
  const ::Window id = window.winId();
  Atom sticky = XInternAtom(display, "_NET_WM_STATE_STICKY", False);
  // Appending keeps the states the window already has.
  XChangeProperty(display, id, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                  reinterpret_cast<unsigned char*>(&sticky), 1);
  // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, so an int would
  // not do here.
  long allDesktops = 0xFFFFFFFF;
  XChangeProperty(display, id, XInternAtom(display, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&allDesktops), 1);
  XFlush(display);
}

}  // namespace murmurine::platform
