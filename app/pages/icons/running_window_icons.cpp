// The running windows' icons, read from the X11 window properties.
#include <QGuiApplication>

#include "pages/icons/application_icons.h"

// Xlib's macros (Bool, Status, ...) clash with Qt's headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace murmurine::pages {
namespace {

// The largest image of _NET_WM_ICON (width, height, then ARGB pixels, each
// a long, repeated for each size).
QImage windowIcon(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 4194304 values are read. A property of another type
  // than XA_CARDINAL gives a count of 0, and the loop below does not run.
  if (XGetWindowProperty(display, window, property, 0, 1 << 22, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) != Success ||
      !data)
    return {};
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  QImage best;
  for (unsigned long at = 0; at + 2 <= count;) {
    const unsigned long width = values[at];
    const unsigned long height = values[at + 1];
    // A bad size ends the walk, because the start of the next image depends on it. The limit of
    // 1024 is tested before the product is used, which keeps it within 1048576, and the last test
    // stops at an image the data does not hold in full.
    if (width == 0 || height == 0 || width > 1024 || height > 1024 || at + 2 + width * height > count) break;
    // A null image counts as 0 pixels, so the first valid one is taken; of equal sizes the earlier
    // stays.
    if (width * height > qulonglong(best.width()) * qulonglong(best.height())) {
      best = QImage(int(width), int(height), QImage::Format_ARGB32);
      for (unsigned long i = 0; i < width * height; ++i)
        best.setPixel(int(i % width), int(i / width), uint(values[at + 2 + i]));
    }
    // A 16 by 16 image takes 2 + 256 values, so the next header is at 258.
    at += 2 + width * height;
  }
  XFree(data);
  return best;
}

}  // namespace

QList<IconCandidate> runningWindowIcons() {
  // The interface is null when Qt runs on another platform than X11, and the list is then empty.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return {};
  const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 4096, False, XA_WINDOW, &type, &format,
                         &count, &remaining, &data) != Success ||
      !data)
    return {};
  QList<IconCandidate> applications;
  const auto* windows = reinterpret_cast<const Window*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    XClassHint hint{};
    if (!XGetClassHint(display, windows[i], &hint)) continue;
    // The class is copied before Xlib's strings are freed; both of them belong to the caller.
    const QString className = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    const QImage icon = windowIcon(display, windows[i]);
    // The class serves as identifier and as name, so lookups by name search it too.
    if (!icon.isNull()) applications.append({className, className, icon});
  }
  XFree(data);
  return applications;
}

}  // namespace murmurine::pages
