/*
 * Finds the X display Qt runs on and opens separate Xlib connections to it. X11ErrorTrap swaps
 * Xlib's process-wide error handler for one that records the first error of one display. Its state
 * is shared by the whole file: a nested trap clears the outer one's recorded error, so that must
 * be read first.
 */
#include "platform/x11_display.h"

#include <QGuiApplication>

// Xlib's macros clash with Qt's names: after every Qt header.
#include <X11/Xlib.h>

namespace murmurine::platform {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

Display* trappedDisplay = nullptr;
int trappedErrorCode = 0;

int recordError(Display* display, XErrorEvent* error) {
  if (display == trappedDisplay && trappedErrorCode == 0) trappedErrorCode = error->error_code;
  return 0;
}

}  // namespace

std::optional<QByteArray> applicationDisplayName() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 && x11->display() ? QByteArray(DisplayString(x11->display())) : QByteArray();
}

Display* openApplicationDisplay() {
  const std::optional<QByteArray> name = applicationDisplayName();
  if (!name) return nullptr;
  return XOpenDisplay(name->isEmpty() ? nullptr : name->constData());
}

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
  // Errors arrive late: those of earlier requests must still reach the previous handler.
  XSync(display_, False);
  trappedDisplay = display_;
  trappedErrorCode = 0;
  previousHandler_ = reinterpret_cast<void*>(XSetErrorHandler(&recordError));
}

X11ErrorTrap::~X11ErrorTrap() {
  // Brings in the errors of requests made under the trap before the old handler returns.
  XSync(display_, False);
  XSetErrorHandler(reinterpret_cast<ErrorHandler>(previousHandler_));
  trappedDisplay = nullptr;
}

int X11ErrorTrap::errorCode() {
  XSync(display_, False);
  return trappedErrorCode;
}

}  // namespace murmurine::platform
