#include "x11_raw_input_monitor.h"

#include <QGuiApplication>
#include <QSocketNotifier>

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
// clang-format on

namespace murmurine::platform {
namespace {

// The display the application itself uses, so the monitor watches the same
// session even when it was chosen on the command line.
const char* applicationDisplayName() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->display() ? DisplayString(x11->display()) : nullptr;
}

}  // namespace

X11RawInputMonitor::X11RawInputMonitor(const QList<unsigned long>& keysyms, bool buttons, QObject* parent)
    : QObject(parent) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  display_ = XOpenDisplay(applicationDisplayName());
  if (!display_) return;
  int event = 0;
  int error = 0;
  int major = 2;
  int minor = 2;
  if (!XQueryExtension(display_, "XInputExtension", &xinputOpcode_, &event, &error) ||
      XIQueryVersion(display_, &major, &minor) != Success || major * 100 + minor < 202) {
    XCloseDisplay(display_);
    display_ = nullptr;
    return;
  }

  for (const unsigned long keysym : keysyms) {
    if (const KeyCode code = XKeysymToKeycode(display_, keysym)) watchedKeys_.append({code, keysym});
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (!watchedKeys_.isEmpty()) XISetMask(bits, XI_RawKeyPress);
  if (buttons) XISetMask(bits, XI_RawButtonPress);
  XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
  XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
  // A round trip: the watch is on once the constructor returns.
  XSync(display_, False);

  notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &X11RawInputMonitor::readEvents);
}

X11RawInputMonitor::~X11RawInputMonitor() {
  delete notifier_;
  if (display_) XCloseDisplay(display_);
}

void X11RawInputMonitor::readEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xinputOpcode_ || !XGetEventData(display_, cookie)) {
      continue;
    }
    const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
    const int detail = raw->detail;
    const bool repeated = raw->flags & XIKeyRepeat;
    const int type = cookie->evtype;
    XFreeEventData(display_, cookie);

    if (type == XI_RawButtonPress) {
      emit buttonPressed(detail);
    } else if (type == XI_RawKeyPress && !repeated) {
      for (const auto& [code, keysym] : watchedKeys_) {
        if (code == detail) emit keyPressed(keysym);
      }
    }
  }
}

}  // namespace murmurine::platform
