/*
 * Listens for raw key and button events on one X connection and holds key grabs on a second,
 * opened on demand. Socket notifiers wake readEvents and readGrabEvents, which drain their own
 * connection and emit the signals. Each side keeps its own bit set of held keys to tell a fresh
 * press from an auto-repeat. When the first connection or XInput 2.2 is unavailable, display_ and
 * notifier_ stay null and the other methods fall back to 0 or an error.
 */
#include "x11_raw_input_monitor.h"

#include <QSocketNotifier>

#include "platform/x11_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
// clang-format on

namespace murmurine::platform {
namespace {

// The lock modifiers a grab must ignore: Caps Lock and Num Lock (Mod2).
constexpr unsigned int kLockModifiers = LockMask | Mod2Mask;
// The server matches a grab's modifiers exactly, so each mix of the two locks needs its own grab:
// for Control (4) the masks are 4, 6, 20 and 22.
constexpr unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

}  // namespace

X11RawInputMonitor::X11RawInputMonitor(const QList<unsigned long>& keysyms, bool buttons, KeyTransitions transitions,
                                       QObject* parent)
    : QObject(parent), reportsTransitions_(transitions == KeyTransitions::Reported) {
  display_ = openApplicationDisplay();
  if (!display_) return;
  int event = 0;
  int error = 0;
  int major = 2;
  int minor = 2;
  // The version query overwrites major and minor with what the server supports: 2.2 gives 202 and
  // passes, 2.1 gives 201 and is refused.
  if (!XQueryExtension(display_, "XInputExtension", &xinputOpcode_, &event, &error) ||
      XIQueryVersion(display_, &major, &minor) != Success || major * 100 + minor < 202) {
    XCloseDisplay(display_);
    display_ = nullptr;
    return;
  }

  for (const unsigned long keysym : keysyms) {
    // A keysym that no key produces gives code 0 and is left out.
    if (const KeyCode code = XKeysymToKeycode(display_, keysym)) watchedKeys_.append({code, keysym});
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  // Releases too: a press of a key already down is its auto-repeat.
  if (!watchedKeys_.isEmpty() || reportsTransitions_) {
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
  }
  if (buttons) XISetMask(bits, XI_RawButtonPress);
  XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
  XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
  // A round trip: the watch is on once the constructor returns.
  XSync(display_, False);

  notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &X11RawInputMonitor::readEvents);
}

X11RawInputMonitor::~X11RawInputMonitor() {
  // The notifiers go while their sockets are still open; as children they would otherwise outlive
  // the connections closed below.
  delete notifier_;
  delete grabNotifier_;
  if (display_) XCloseDisplay(display_);
  if (grabDisplay_) XCloseDisplay(grabDisplay_);
}

Display* X11RawInputMonitor::grabDisplay() {
  // An inactive monitor gets no grab connection, so grabKey fails there. A failed open is tried
  // again at the next call.
  if (grabDisplay_ || !display_) return grabDisplay_;
  grabDisplay_ = openApplicationDisplay();
  if (!grabDisplay_) return nullptr;
  // A held grabbed key repeats as presses alone, without releases between.
  XkbSetDetectableAutoRepeat(grabDisplay_, True, nullptr);
  grabNotifier_ = new QSocketNotifier(ConnectionNumber(grabDisplay_), QSocketNotifier::Read, this);
  connect(grabNotifier_, &QSocketNotifier::activated, this, &X11RawInputMonitor::readGrabEvents);
  return grabDisplay_;
}

int X11RawInputMonitor::grabKey(int x11KeyCode, unsigned int modifiers) {
  Display* display = grabDisplay();
  if (!display) return BadImplementation;
  X11ErrorTrap trap(display);
  for (const unsigned int locks : kLockVariants) {
    XGrabKey(display, x11KeyCode, modifiers | locks, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
  }
  // Makes the round trip that brings in the grabs' errors. It must come before the cleanup, whose
  // own trap resets the shared code to 0.
  const int error = trap.errorCode();
  if (error != 0) ungrabKey(x11KeyCode, modifiers);
  return error;
}

void X11RawInputMonitor::ungrabKey(int x11KeyCode, unsigned int modifiers) {
  if (!grabDisplay_) return;
  X11ErrorTrap trap(grabDisplay_);
  for (const unsigned int locks : kLockVariants) {
    XUngrabKey(grabDisplay_, x11KeyCode, modifiers | locks, DefaultRootWindow(grabDisplay_));
  }
  // The release of a key still held may no longer arrive; a leftover bit would make the first
  // press under a new grab look like a repeat.
  grabbedKeysDown_.reset(x11KeyCode);
}

int X11RawInputMonitor::keyCodeOf(unsigned long keysym) { return display_ ? XKeysymToKeycode(display_, keysym) : 0; }

unsigned int X11RawInputMonitor::lockedModifiers() {
  XkbStateRec state{};
  if (!display_ || XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return 0;
  return state.locked_mods;
}

void X11RawInputMonitor::readGrabEvents() {
  while (XPending(grabDisplay_) > 0) {
    XEvent event;
    XNextEvent(grabDisplay_, &event);
    if (event.type != KeyPress && event.type != KeyRelease) continue;
    const int code = int(event.xkey.keycode);
    // Read before the bit is updated: a held key sends press, press, release, and only the first
    // press finds the bit clear.
    const bool wasDown = grabbedKeysDown_.test(code);
    grabbedKeysDown_.set(code, event.type == KeyPress);
    if (event.type == KeyPress && !wasDown) emit grabbedKeyPressed(code, event.xkey.state & ~kLockModifiers);
  }
}

void X11RawInputMonitor::readEvents() {
  // One wake-up can stand for several events, and those Xlib has already read into its queue no
  // longer show on the socket, so the loop runs until none is pending.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xinputOpcode_ || !XGetEventData(display_, cookie)) {
      continue;
    }
    const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
    // The fields are copied out because raw dangles once the event data is freed.
    const int detail = raw->detail;
    const bool repeated = raw->flags & XIKeyRepeat;
    const int type = cookie->evtype;
    XFreeEventData(display_, cookie);
    handleRawEvent(type, detail, repeated);
  }
}

void X11RawInputMonitor::handleRawEvent(int type, int detail, bool flaggedRepeat) {
  if (type == XI_RawButtonPress) {
    emit buttonPressed(detail);
    return;
  }
  // The code indexes a 256-bit set, so values outside 0 to 255 are dropped.
  if (detail < 0 || detail >= int(keysDown_.size())) return;
  const bool down = type == XI_RawKeyPress;
  // Either sign of a repeat counts, the server's flag or a bit already set. Press, press, release
  // reports down, down repeated, up.
  const bool repeated = down && (flaggedRepeat || keysDown_.test(detail));
  keysDown_.set(detail, down);
  if (reportsTransitions_) emit keyTransition(detail, down, repeated);
  if (down && !repeated) {
    // No early exit: two watched keysyms may share one key code, and each is then reported.
    for (const auto& [code, keysym] : watchedKeys_) {
      if (code == detail) emit keyPressed(keysym);
    }
  }
}

}  // namespace murmurine::platform
