/*
 * Drives and inspects an X session over one connection: it makes windows, asks the window manager
 * to activate or close them, reads state back from properties and server replies, and fakes input
 * through XTest. Xlib queues requests and delivers errors late, so changes are pushed out with
 * XSync or XFlush, and queries on windows that may be gone run inside an ErrorTrap, which turns a
 * protocol error into an empty result. Activation and closing are only requests, so their effect
 * has to be polled for. The connection is null when no display could be opened, so isOpen() must
 * hold before the other calls that use it.
 */
#include "x11_test_display.h"

#include <QByteArray>
#include <QProcess>

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace murmurine::testing {
namespace {

// A BadWindow (or other) error while it lives is recorded, not fatal.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    // Errors of earlier requests must arrive while the old handler is still set, or this trap
    // would count them as its own. The handler is a plain function without captures, so the flag
    // is static and shared: a second trap inside the first would reset it.
    XSync(display_, False);
    failed_ = false;
    previous_ = XSetErrorHandler([](Display*, XErrorEvent*) {
      failed_ = true;
      return 0;
    });
  }
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  bool failed() {
    // Waits until the server has handled all queued requests. A request without a reply, such as
    // XGrabKey, would otherwise report its error after the flag was read.
    XSync(display_, False);
    return failed_;
  }

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
  static inline bool failed_ = false;
};

// One property as a list of 32-bit items (longs, as Xlib returns them).
QList<unsigned long> longProperty(Display* display, ::Window window, const char* name, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  QList<unsigned long> values;
  ErrorTrap trap(display);
  // Reads from offset 0 at most 1024 units of 32 bits, so longer lists are cut there. A property
  // that is not set still counts as Success but leaves `data` null.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType, &format,
                         &count, &remaining, &data) == Success &&
      data) {
    // Only format 32 comes back as an array of longs; formats 8 and 16 are packed as chars and
    // shorts and would be misread by the cast.
    if (format == 32) {
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      values = QList<unsigned long>(items, items + count);
    }
    XFree(data);
  }
  return trap.failed() ? QList<unsigned long>() : values;
}

}  // namespace

X11TestDisplay::X11TestDisplay() : display_(XOpenDisplay(nullptr)) {}

X11TestDisplay::~X11TestDisplay() {
  if (display_) XCloseDisplay(display_);
}

X11TestDisplay::WindowId X11TestDisplay::createFocusWindow(const QRect& geometry, const QColor& colour,
                                                           const QString& title) {
  const int screen = DefaultScreen(display_);
  const ::Window root = RootWindow(display_, screen);
  XSetWindowAttributes attributes{};
  // QRgb carries alpha in its top byte; the mask leaves the pixel of a 24-bit true-colour visual:
  // 0xFF336699 becomes 0x336699.
  attributes.background_pixel = colour.rgb() & 0xFFFFFF;
  const ::Window window = XCreateWindow(display_, root, geometry.x(), geometry.y(), geometry.width(), geometry.height(),
                                        0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
  const QByteArray name = title.toUtf8();
  XStoreName(display_, window, name.constData());
  // XStoreName sets WM_NAME without marking it as UTF-8, so a title beyond ASCII needs this typed
  // property as well. windowTitle() reads it first.
  XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False),
                  XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.constData()), int(name.size()));
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(display_, window, &hints);
  XSizeHints size{};
  // Marks place and size as chosen by the user, which window managers respect more readily than a
  // program's own wish.
  size.flags = USPosition | USSize;
  size.x = geometry.x();
  size.y = geometry.y();
  size.width = geometry.width();
  size.height = geometry.height();
  XSetWMNormalHints(display_, window, &size);
  // No frame: the window covers exactly the rectangle asked for.
  const long motifHints[5] = {2, 0, 0, 0, 0};  // decorations: none
  const Atom motif = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
  // Format 32 data is passed as longs whatever their size, hence the type of the array; the 5
  // counts items, not bytes.
  XChangeProperty(display_, window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motifHints), 5);
  // All hints are set before this, because a window manager reads them when it handles the map
  // request.
  XMapRaised(display_, window);
  XSync(display_, False);
  requestActivation(window);
  return window;
}

bool X11TestDisplay::hasWindowManager() {
  return !longProperty(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty();
}

void X11TestDisplay::requestActivation(WindowId window) {
  XEvent activate{};
  activate.xclient.type = ClientMessage;
  activate.xclient.window = window;
  activate.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  activate.xclient.format = 32;
  activate.xclient.data.l[0] = 2;  // from a pager: honoured at once
  activate.xclient.data.l[1] = CurrentTime;
  // A window manager listens on the root window with these masks, so the event goes there and
  // names its target in the `window` field.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &activate);
  XFlush(display_);
}

void X11TestDisplay::requestClose(WindowId window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
  close.xclient.format = 32;
  // The time comes first and the source second here, the reverse of _NET_ACTIVE_WINDOW.
  close.xclient.data.l[0] = CurrentTime;
  close.xclient.data.l[1] = 2;  // from a pager
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &close);
  XFlush(display_);
}

void X11TestDisplay::destroyWindow(WindowId window) {
  // The window must still exist: no ErrorTrap is set here, and Xlib's default handler ends the
  // program on BadWindow.
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

void X11TestDisplay::unmapWindow(WindowId window) {
  XUnmapWindow(display_, window);
  XSync(display_, False);
}

X11TestDisplay::WindowId X11TestDisplay::activeWindow() {
  const QList<unsigned long> values =
      longProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return values.isEmpty() ? 0 : values.first();
}

X11TestDisplay::WindowId X11TestDisplay::inputFocus() {
  ::Window focus = 0;
  int revert = 0;
  // The result can also be 0 (None) or 1 (PointerRoot), which are not windows.
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

QRect X11TestDisplay::geometry(WindowId window) {
  ErrorTrap trap(display_);
  XWindowAttributes attributes{};
  ::Window child = 0;
  int x = 0;
  int y = 0;
  // The attributes give a position relative to the parent, which may be the window manager's
  // frame. Translating the window's origin to the root gives the screen position: origin (5, 25)
  // in a frame at (100, 100) yields (105, 125).
  if (!XGetWindowAttributes(display_, window, &attributes) ||
      !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child) || trap.failed()) {
    return {};
  }
  return QRect(x, y, attributes.width, attributes.height);
}

QColor X11TestDisplay::pixel(WindowId window, QPoint point) {
  ErrorTrap trap(display_);
  // Fails with BadMatch when the window is not viewable or the point lies outside it; the trap
  // turns that into an invalid colour. The image is one pixel, so it is read at (0, 0) whatever
  // `point` was.
  XImage* image = XGetImage(display_, window, point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
  if (!image || trap.failed()) return {};
  const unsigned long value = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // A true-colour visual, as the test session's display has.
  return QColor(QRgb(value & 0xFFFFFF));
}

bool X11TestDisplay::exists(WindowId window) {
  ErrorTrap trap(display_);
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_, window, &attributes) && !trap.failed();
}

bool X11TestDisplay::isViewable(WindowId window) {
  ErrorTrap trap(display_);
  XWindowAttributes attributes{};
  // IsViewable needs all ancestors mapped too, so a mapped window inside an unmapped frame gives
  // false.
  return XGetWindowAttributes(display_, window, &attributes) && !trap.failed() && attributes.map_state == IsViewable;
}

QString X11TestDisplay::windowTitle(WindowId window) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  ErrorTrap trap(display_);
  QString title;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(display_, "UTF8_STRING", False), &actualType, &format, &count, &remaining,
                         &data) == Success &&
      data) {
    // For format 8 `count` is in bytes; the limit of 1024 units allows 4096 of them.
    title = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
    XFree(data);
  }
  if (title.isEmpty()) {
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
      title = QString::fromLocal8Bit(name);
      XFree(name);
    }
  }
  return trap.failed() ? QString() : title;
}

QList<X11TestDisplay::WindowId> X11TestDisplay::clientWindowsNamed(const QString& title) {
  QList<WindowId> named;
  for (const unsigned long window :
       longProperty(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST", XA_WINDOW)) {
    // A window that closes after the list was read gives an empty title here instead of an error.
    if (windowTitle(window) == title) named.append(window);
  }
  return named;
}

qint64 X11TestDisplay::desktop(WindowId window) {
  const QList<unsigned long> values = longProperty(display_, window, "_NET_WM_DESKTOP", XA_CARDINAL);
  // Where long has 64 bits, Xlib may sign-extend an item. The mask makes "every workspace"
  // 4294967295 again and keeps it apart from the -1 for unset.
  return values.isEmpty() ? -1 : qint64(values.first() & 0xFFFFFFFF);
}

QByteArrayList X11TestDisplay::netWmState(WindowId window) {
  QByteArrayList names;
  for (const unsigned long atom : longProperty(display_, window, "_NET_WM_STATE", XA_ATOM)) {
    if (char* name = XGetAtomName(display_, atom)) {
      names.append(name);
      XFree(name);
    }
  }
  return names;
}

bool X11TestDisplay::tapKey(unsigned long keysym) { return pressKey(keysym) && releaseKey(keysym); }

namespace {

bool sendKeyCode(Display* display, unsigned int code, bool down) {
  // XKeysymToKeycode gives 0 for a keysym the map lacks; real key codes start at 8.
  if (code == 0) return false;
  XTestFakeKeyEvent(display, code, down, CurrentTime);
  XSync(display, False);
  return true;
}

bool sendKey(Display* display, unsigned long keysym, bool down) {
  // Only the key is looked up, not its shift level: the keysyms of "a" and "A" press the same key,
  // and Shift has to be pressed separately.
  return sendKeyCode(display, XKeysymToKeycode(display, keysym), down);
}

}  // namespace

bool X11TestDisplay::pressKey(unsigned long keysym) { return sendKey(display_, keysym, true); }

bool X11TestDisplay::releaseKey(unsigned long keysym) { return sendKey(display_, keysym, false); }

bool X11TestDisplay::pressKeyCode(unsigned int x11KeyCode) { return sendKeyCode(display_, x11KeyCode, true); }

bool X11TestDisplay::releaseKeyCode(unsigned int x11KeyCode) { return sendKeyCode(display_, x11KeyCode, false); }

bool X11TestDisplay::lockKeyboardGroup(unsigned int group) {
  const bool sent = XkbLockGroup(display_, XkbUseCoreKbd, group);
  XSync(display_, False);
  return sent;
}

bool X11TestDisplay::setKeyboardLayouts(const QString& layouts, const QString& variants) {
  QProcess setxkbmap;
  setxkbmap.start(QStringLiteral("setxkbmap"),
                  {QStringLiteral("-layout"), layouts, QStringLiteral("-variant"), variants});
  // A program that cannot start or runs past 10 seconds fails the first test. The exit code means
  // something only after a normal exit, so that is checked before it.
  return setxkbmap.waitForFinished(10000) && setxkbmap.exitStatus() == QProcess::NormalExit &&
         setxkbmap.exitCode() == 0;
}

bool X11TestDisplay::grabKey(unsigned long keysym, unsigned int modifiers) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) return false;
  ErrorTrap trap(display_);
  // Another client already holding this key with the same modifiers causes BadAccess, reported as
  // false. The grab lasts until the connection closes.
  XGrabKey(display_, code, modifiers, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync);
  return !trap.failed();
}

void X11TestDisplay::click(QPoint point, int button) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), point.x(), point.y(), CurrentTime);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

}  // namespace murmurine::testing
