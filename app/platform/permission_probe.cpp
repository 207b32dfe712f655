/*
 * Tests the desktop by using it: Qt is asked for a default audio input, then one short-lived X
 * connection serves both display checks. The microphone answer comes first, so it stands even when
 * no display opens.
 */
#include "platform/permission_probe.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include "platform/x11_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace murmurine::platform {
namespace {

bool hasInputExtensions(Display* display) {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return false;
  int opcode = 0;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) return false;
  major = 2;
  minor = 2;
  // The call overwrites 2.2 with the version the server grants: 2.2 becomes 202 and passes, 2.0
  // becomes 200 and fails.
  return XIQueryVersion(display, &major, &minor) == Success && major * 100 + minor >= 202;
}

bool canGrabRootWindow(Display* display) {
  // The trap must precede the grab, because Xlib's default handler ends the process on a protocol
  // error.
  X11ErrorTrap trap(display);
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, 1, 1, AllPlanes, ZPixmap);
  const bool grabbed = image != nullptr;
  if (image) XDestroyImage(image);
  return grabbed && trap.errorCode() == 0;
}

}  // namespace

PermissionStatus probePermissions() {
  PermissionStatus status;
  status.microphone = !QMediaDevices::defaultAudioInput().isNull();
  Display* display = openApplicationDisplay();
  if (!display) return status;
  status.accessibility = hasInputExtensions(display);
  status.screenRecording = canGrabRootWindow(display);
  XCloseDisplay(display);
  return status;
}

}  // namespace murmurine::platform
