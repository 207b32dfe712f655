#pragma once

#include <QByteArrayList>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

typedef struct _XDisplay Display;

namespace murmurine::testing {

// The test's own connection to the X display of the test session: another
// X client beside the application under test. It makes windows that hold the
// focus the way another application's would, reads back what the window
// manager and the server say about windows, and sends key presses and clicks
// through XTest.
class X11TestDisplay {
 public:
  using WindowId = unsigned long;

  X11TestDisplay();
  ~X11TestDisplay();
  X11TestDisplay(const X11TestDisplay&) = delete;
  X11TestDisplay& operator=(const X11TestDisplay&) = delete;

  bool isOpen() const { return display_ != nullptr; }

  // Whether a window manager runs (_NET_SUPPORTING_WM_CHECK).
  bool hasWindowManager();
  // Maps a plain, undecorated window of `colour` named `title`, accepting
  // the focus, and asks the window manager to activate it. Callers wait for activeWindow().
  WindowId createFocusWindow(const QRect& geometry, const QColor& colour, const QString& title);
  // Asks the window manager to make `window` the active one.
  void requestActivation(WindowId window);
  // Asks the window manager to close `window`, as its close button would.
  void requestClose(WindowId window);
  void destroyWindow(WindowId window);
  // Withdraws the window from the screen (it still exists).
  void unmapWindow(WindowId window);

  // _NET_ACTIVE_WINDOW of the root window (0 when unset).
  WindowId activeWindow();
  // The window that has the keyboard focus (XGetInputFocus).
  WindowId inputFocus();

  // Where the window is on the screen and how large, from the server.
  QRect geometry(WindowId window);
  // Whether the server still knows the window.
  bool exists(WindowId window);
  bool isViewable(WindowId window);
  // The window manager's client windows whose _NET_WM_NAME (else WM_NAME) is
  // `title`.
  QList<WindowId> clientWindowsNamed(const QString& title);
  // The atom names of the window's _NET_WM_STATE.
  QByteArrayList netWmState(WindowId window);
  // The window's _NET_WM_DESKTOP; 0xFFFFFFFF is every workspace, -1 unset.
  qint64 desktop(WindowId window);
  // The colour drawn at `point` (window coordinates); invalid when it cannot
  // be read.
  QColor pixel(WindowId window, QPoint point);

  // Presses and releases the key of `keysym`; false when the keyboard map
  // has no key for it.
  [[nodiscard]] bool tapKey(unsigned long keysym);
  // Presses or releases the key of `keysym` alone (XTest, exactly that key:
  // Control_R is the right Control); false when the map has no key for it.
  [[nodiscard]] bool pressKey(unsigned long keysym);
  [[nodiscard]] bool releaseKey(unsigned long keysym);
  // Presses or releases the key at an X11 key code's place, whatever the
  // layout makes of it.
  [[nodiscard]] bool pressKeyCode(unsigned int x11KeyCode);
  [[nodiscard]] bool releaseKeyCode(unsigned int x11KeyCode);
  // Locks the keyboard's layout group, as a layout switcher would.
  [[nodiscard]] bool lockKeyboardGroup(unsigned int group);
  // Gives the keyboard new layouts (comma-separated, with their variants) as
  // setxkbmap does, the first group active.
  [[nodiscard]] static bool setKeyboardLayouts(const QString& layouts, const QString& variants = {});
  // Grabs the key of `keysym` with core `modifiers` on the root window for
  // this connection, as another application holding a hot key would.
  [[nodiscard]] bool grabKey(unsigned long keysym, unsigned int modifiers);
  // Moves the pointer to `point` (screen coordinates) and presses and
  // releases `button` there.
  void click(QPoint point, int button = 1);

 private:
  QString windowTitle(WindowId window);

  Display* display_ = nullptr;
};

}  // namespace murmurine::testing
