/*
 * Answers questions about other programs' windows over an X connection of its own, and activates
 * them. Property reads go through rawProperty(), which longsProperty() and hasProperty() build on,
 * and describe() turns a window id into a RunningApplication. Such windows can vanish between two
 * calls, so requests on them run under an X11ErrorTrap. The screenshot, the clipboard and the
 * program's own names come from Qt instead. Without a display the X queries give empty answers and
 * isTerminated() says true.
 */
#include "platform/x11_workspace.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>

#include "platform/x11_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace murmurine::platform {
namespace {

constexpr int kScreenshotJpegQuality = 70;
// Window nesting searched for a client window below a focus window.
constexpr int kClientSearchDepth = 4;

// A property's raw items; empty when the window or property is missing.
QByteArray rawProperty(Display* display, unsigned long window, const char* name, Atom type, int* format) {
  Atom actualType = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  X11ErrorTrap trap(display);
  QByteArray bytes;
  // The length counts 32-bit units, so at most 256 KiB are read. An existing property of another
  // type than the one asked for gives no items, and so an empty result.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 65536, False, type, &actualType, format,
                         &count, &remaining, &data) == Success &&
      data) {
    // Xlib hands 32-bit items as longs.
    const int itemSize = *format == 32 ? int(sizeof(long)) : *format / 8;
    // With 8-byte longs, three 32-bit items take 24 bytes here, not 12; longsProperty() divides by
    // the same sizeof(long).
    bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count) * itemSize);
    XFree(data);
  }
  return trap.errorCode() ? QByteArray() : bytes;
}

QList<unsigned long> longsProperty(Display* display, unsigned long window, const char* name, Atom type) {
  int format = 0;
  const QByteArray bytes = rawProperty(display, window, name, type, &format);
  // Also the way out for a missing property, whose format is 0.
  if (format != 32) return {};
  const auto* items = reinterpret_cast<const unsigned long*>(bytes.constData());
  return QList<unsigned long>(items, items + bytes.size() / qsizetype(sizeof(long)));
}

// A property that exists without items counts as missing.
bool hasProperty(Display* display, unsigned long window, const char* name) {
  int format = 0;
  return !rawProperty(display, window, name, AnyPropertyType, &format).isEmpty();
}

// The window with WM_STATE at or below `window`, within a few levels.
unsigned long clientBelow(Display* display, unsigned long window, int depth) {
  if (hasProperty(display, window, "WM_STATE")) return window;
  if (depth == 0) return 0;
  ::Window root = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  // The recursion below opens further traps while this one is live, so X11ErrorTrap has to allow
  // nesting.
  X11ErrorTrap trap(display);
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  unsigned long found = 0;
  // XQueryTree() lists children from bottom to top, so counting down tries the topmost first. The
  // search ends at the first client found.
  for (unsigned int i = count; i-- > 0 && !found;) found = clientBelow(display, children[i], depth - 1);
  if (children) XFree(children);
  return found;
}

}  // namespace

X11Workspace::X11Workspace() : display_(openApplicationDisplay()) {}

X11Workspace::~X11Workspace() {
  if (display_) XCloseDisplay(display_);
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() {
  if (!display_) return std::nullopt;
  const ::Window root = DefaultRootWindow(display_);
  unsigned long window = 0;
  // A window manager that follows EWMH sets this property on the root window. An empty or zero
  // active window then means that none is in front, without a fallback to the focus.
  if (hasProperty(display_, root, "_NET_SUPPORTING_WM_CHECK")) {
    const QList<unsigned long> active = longsProperty(display_, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
    window = active.isEmpty() ? 0 : active.first();
  } else {
    window = clientWindowOfFocus();
  }
  return window ? describe(window) : std::nullopt;
}

unsigned long X11Workspace::clientWindowOfFocus() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  const ::Window root = DefaultRootWindow(display_);
  if (focus == None || focus == PointerRoot || focus == root) return 0;
  // Up to the root's child (the frame or the client itself), then down to the client.
  X11ErrorTrap trap(display_);
  ::Window window = focus;
  // Take a focused frame that is a child of the root and has no WM_STATE: the loop breaks with
  // `window` still the frame, and clientBelow() looks for the client inside it.
  for (;;) {
    if (hasProperty(display_, window, "WM_STATE")) return window;
    ::Window rootReturn = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    window = parent;
  }
  return clientBelow(display_, window, kClientSearchDepth);
}

std::optional<RunningApplication> X11Workspace::describe(unsigned long window) {
  RunningApplication application;
  application.windowId = window;
  const QList<unsigned long> pid = longsProperty(display_, window, "_NET_WM_PID", XA_CARDINAL);
  if (!pid.isEmpty()) application.processId = qint64(pid.first());
  // WM_CLASS: the instance and the class, each ended by a NUL.
  int format = 0;
  // The bytes "editor\0Editor\0" split into "editor", "Editor" and an empty piece, so item 1 is
  // the class. A missing property splits into a single empty piece, and the title becomes the
  // name.
  const QList<QByteArray> wmClass = rawProperty(display_, window, "WM_CLASS", XA_STRING, &format).split('\0');
  if (wmClass.size() >= 2 && !wmClass[1].isEmpty()) {
    application.applicationId = QString::fromLocal8Bit(wmClass[1]);
    application.name = *application.applicationId;
  } else {
    application.name = windowTitle(window);
  }
  return application;
}

QString X11Workspace::windowTitle(quint64 windowId) {
  if (!display_) return {};
  int format = 0;
  const QByteArray title =
      rawProperty(display_, windowId, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False), &format);
  if (!title.isEmpty()) return QString::fromUtf8(title);
  return QString::fromLocal8Bit(rawProperty(display_, windowId, "WM_NAME", XA_STRING, &format));
}

QList<RunningApplication> X11Workspace::applicationsByRecentUse() {
  if (!display_) return {};
  QList<RunningApplication> applications;
  const QList<unsigned long> stacking =
      longsProperty(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
  // The property runs from the bottom window to the top one.
  for (auto window = stacking.crbegin(); window != stacking.crend(); ++window) {
    if (auto application = describe(*window)) applications.append(*application);
  }
  return applications;
}

std::optional<QString> X11Workspace::ownApplicationId() {
  // Qt names its windows' WM_CLASS class after the application's name.
  return QCoreApplication::applicationName();
}

QString X11Workspace::ownApplicationName() { return QGuiApplication::applicationDisplayName(); }

// The window decides, not the process: a program that runs on after closing this window counts as
// terminated.
bool X11Workspace::isTerminated(const RunningApplication& application) {
  if (!display_) return true;
  X11ErrorTrap trap(display_);
  XWindowAttributes attributes{};
  return !XGetWindowAttributes(display_, application.windowId, &attributes) || trap.errorCode() != 0;
}

void X11Workspace::activate(const RunningApplication& application) {
  if (!display_) return;
  X11ErrorTrap trap(display_);
  const ::Window root = DefaultRootWindow(display_);
  // Without a window manager nobody would act on the message below, so the window is raised and
  // focused directly.
  if (!hasProperty(display_, root, "_NET_SUPPORTING_WM_CHECK")) {
    XRaiseWindow(display_, application.windowId);
    XSetInputFocus(display_, application.windowId, RevertToParent, CurrentTime);
    return;
  }
  XEvent activate{};
  activate.xclient.type = ClientMessage;
  activate.xclient.window = application.windowId;
  activate.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  activate.xclient.format = 32;
  // As a pager: window managers honour it at once, the user asked for it.
  activate.xclient.data.l[0] = 2;
  activate.xclient.data.l[1] = CurrentTime;
  // Window managers select these two masks on the root window, which is how the message reaches
  // them. Success is not reported: the text injector polls frontmostApplication() to see the
  // change.
  XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &activate);
}

std::optional<QByteArray> X11Workspace::windowScreenshotJpeg(const RunningApplication& application) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!display_ || !screen || isTerminated(application)) return std::nullopt;
  const QImage image = screen->grabWindow(application.windowId).toImage();
  if (image.isNull()) return std::nullopt;
  // QBuffer writes into `jpeg` without owning it, so the array is declared first and outlives the
  // buffer.
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", kScreenshotJpegQuality)) return std::nullopt;
  return jpeg;
}

std::optional<QString> X11Workspace::clipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || !data->hasText()) return std::nullopt;
  return data->text();
}

}  // namespace murmurine::platform
