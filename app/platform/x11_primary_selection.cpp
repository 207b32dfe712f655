#include "platform/x11_primary_selection.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

#include "platform/x11_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace murmurine::platform {
namespace {

// Two windows belong to the same X client when their identifiers share the
// client's part (the bits above the server's resource mask).
bool sameClient(unsigned long a, unsigned long b) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return false;
  const unsigned long mask = xcb_get_setup(x11->connection())->resource_id_mask;
  return (a & ~mask) == (b & ~mask);
}

// Waits for the owner's answer without ever blocking past the deadline.
bool waitForSelectionNotify(Display* display, ::Window requestor, QDeadlineTimer deadline, XEvent& event) {
  for (;;) {
    if (XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event)) return true;
    const qint64 remaining = deadline.remainingTime();
    if (remaining == 0) return false;
    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
    if (poll(&descriptor, 1, int(remaining)) <= 0) return false;
  }
}

}  // namespace

std::optional<QString> primarySelectionOwnedBy(unsigned long clientWindow, QDeadlineTimer deadline) {
  Display* display = openApplicationDisplay();
  if (!display) return std::nullopt;
  std::optional<QString> text;
  const ::Window owner = XGetSelectionOwner(display, XA_PRIMARY);
  if (owner != None && sameClient(owner, clientWindow)) {
    const ::Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "MURMURINE_SELECTION", False);
    XConvertSelection(display, XA_PRIMARY, utf8, property, requestor, CurrentTime);
    XFlush(display);
    XEvent event;
    if (waitForSelectionNotify(display, requestor, deadline, event) && event.xselection.property == property) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long remaining = 0;
      unsigned char* data = nullptr;
      // A transfer in pieces (INCR) is far beyond what a context keeps: skipped.
      if (XGetWindowProperty(display, requestor, property, 0, 1 << 20, True, utf8, &type, &format, &count, &remaining,
                             &data) == Success &&
          data) {
        if (type == utf8 && format == 8) text = QString::fromUtf8(reinterpret_cast<const char*>(data), count);
        XFree(data);
      }
    }
  }
  XCloseDisplay(display);
  return text;
}

}  // namespace murmurine::platform
