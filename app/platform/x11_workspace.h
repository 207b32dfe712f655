#pragma once

#include <QList>

#include "platform/workspace.h"

typedef struct _XDisplay Display;

namespace murmurine::platform {

// The desktop through EWMH: the active window (_NET_ACTIVE_WINDOW; without
// a window manager the focus window's top-level client), its WM_CLASS,
// _NET_WM_NAME and _NET_WM_PID; activation through the window manager; the
// screenshot through the screen's grab of the window. Main thread only;
// answers none off X11.
class X11Workspace : public Workspace {
 public:
  X11Workspace();
  ~X11Workspace() override;
  X11Workspace(const X11Workspace&) = delete;
  X11Workspace& operator=(const X11Workspace&) = delete;

  std::optional<RunningApplication> frontmostApplication() override;
  std::optional<QString> ownApplicationId() override;
  QString ownApplicationName() override;
  bool isTerminated(const RunningApplication& application) override;
  void activate(const RunningApplication& application) override;
  std::optional<QByteArray> windowScreenshotJpeg(const RunningApplication& application) override;
  std::optional<QString> clipboardText() override;

  // The applications of the managed windows, the most recently used (top of
  // the stacking order) first, one entry per window.
  QList<RunningApplication> applicationsByRecentUse();
  // The window's title (_NET_WM_NAME, else WM_NAME); empty when it has none.
  QString windowTitle(quint64 windowId);

 private:
  std::optional<RunningApplication> describe(unsigned long window);
  unsigned long clientWindowOfFocus();

  Display* display_;
};

}  // namespace murmurine::platform
