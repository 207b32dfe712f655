#pragma once

#include <QList>
#include <QObject>

class QSocketNotifier;
typedef struct _XDisplay Display;

namespace murmurine::platform {

// Watches the whole X11 session for a few keys and for mouse-button presses,
// whichever application they go to: XInput 2 raw events of the root window,
// read on a connection of its own through a socket notifier on the main
// thread. It reports only the keys it was asked for (by keysym) and never
// keeps or logs any other key; auto-repeated presses are ignored.
class X11RawInputMonitor : public QObject {
  Q_OBJECT

 public:
  // `keysyms`: the keys to report; `buttons`: whether to report button
  // presses. Starts at once; isActive() tells whether the display offers
  // XInput 2.2 (it does not off X11).
  X11RawInputMonitor(const QList<unsigned long>& keysyms, bool buttons, QObject* parent = nullptr);
  ~X11RawInputMonitor() override;

  bool isActive() const { return notifier_ != nullptr; }

 signals:
  void keyPressed(unsigned long keysym);
  // X11 button number: 1 left, 2 middle, 3 right, 4 to 7 the wheel.
  void buttonPressed(int button);

 private:
  void readEvents();

  Display* display_ = nullptr;
  QSocketNotifier* notifier_ = nullptr;
  int xinputOpcode_ = 0;
  // Keycode -> keysym of the watched keys.
  QList<std::pair<int, unsigned long>> watchedKeys_;
};

}  // namespace murmurine::platform
