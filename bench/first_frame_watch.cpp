/*
 * Asks the X server to report new children of the root window, attaches a damage report to each,
 * and compares a window's title when drawing into it is reported. The constructor subscribes, and
 * waitForFrame then alternates between draining queued events and sleeping on the connection until
 * a title matches or time runs out. Xlib's error handler is process-wide, so a ready watch
 * replaces it and the destructor puts the old one back.
 */
#include "first_frame_watch.h"

#include <poll.h>

#include <QByteArray>
#include <QDeadlineTimer>

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
// clang-format on

namespace murmurine::bench {
namespace {

// Windows end while they are watched (a program's short-lived helpers): an
// error about one is expected, not fatal.
int ignoreError(Display*, XErrorEvent*) { return 0; }
XErrorHandler previousErrorHandler = nullptr;

QByteArray textProperty(Display* display, ::Window window, Atom property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  QByteArray text;
  // The length of 1024 counts 32-bit units, so at most 4096 bytes are read. A missing property
  // leaves the result empty, which makes windowTitle fall back to the older WM_NAME.
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &remaining,
                         &data) == Success &&
      data) {
    if (format == 8) text = QByteArray(reinterpret_cast<const char*>(data), int(count));
    XFree(data);
  }
  return text;
}

QString windowTitle(Display* display, ::Window window) {
  const QByteArray name = textProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                       XInternAtom(display, "UTF8_STRING", False));
  if (!name.isEmpty()) return QString::fromUtf8(name);
  return QString::fromLatin1(textProperty(display, window, XA_WM_NAME, XA_STRING));
}

}  // namespace

FirstFrameWatch::FirstFrameWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  int errorBase = 0;
  if (!XDamageQueryExtension(display_, &damageEvent_, &errorBase)) {
    // Marks the watch as not ready; the display stays open until the destructor closes it.
    damageEvent_ = -1;
    return;
  }
  previousErrorHandler = XSetErrorHandler(ignoreError);
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // Waits until the server has handled the subscription, so a window created after the constructor
  // returns is reported.
  XSync(display_, False);
}

FirstFrameWatch::~FirstFrameWatch() {
  if (!display_) return;
  if (isReady()) XSetErrorHandler(previousErrorHandler);
  XCloseDisplay(display_);
}

bool FirstFrameWatch::waitForFrame(const QString& title, int timeoutMs) {
  if (!isReady()) return false;
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == CreateNotify) {
        // Every window a program maps on its own starts as the root's child.
        XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == damageEvent_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (windowTitle(display_, damage.drawable) == title) return true;
        // A non-empty report comes once until the damage is cleared. Clearing it lets a window
        // that gets its title after its first drawing still match on a later one.
        XDamageSubtract(display_, damage.damage, None, None);
      }
    }
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, int(qMax<qint64>(1, deadline.remainingTime())));
  }
  return false;
}

}  // namespace murmurine::bench
