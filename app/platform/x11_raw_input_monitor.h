#pragma once

#include <QList>
#include <QObject>
#include <bitset>

class QSocketNotifier;
typedef struct _XDisplay Display;

namespace murmurine::platform {

// Watches the whole X11 session for keys and mouse-button presses, whichever
// application they go to: XInput 2 raw events of the root window, read on a
// connection of its own through a socket notifier on the main thread. It
// reports the keys it was asked for (by keysym), and every key's transitions
// only when asked to; it never keeps or logs a key. Auto-repeated presses of
// the watched keys are ignored. The hot-key grabs live on a second
// connection: the server withholds raw events from the client that holds the
// keyboard grab, so one connection would miss every key going up while a
// grabbed key is down (and take it as still held).
class X11RawInputMonitor : public QObject {
  Q_OBJECT

 public:
  enum class KeyTransitions { Ignored, Reported };

  // `keysyms`: the keys to report; `buttons`: whether to report button
  // presses; `transitions`: whether to report every key going down and up.
  // Starts at once; isActive() tells whether the display offers XInput 2.2
  // (it does not off X11).
  X11RawInputMonitor(const QList<unsigned long>& keysyms, bool buttons,
                     KeyTransitions transitions = KeyTransitions::Ignored, QObject* parent = nullptr);
  ~X11RawInputMonitor() override;

  bool isActive() const { return notifier_ != nullptr; }

  // Grabs the key with exactly these core modifiers on the root window, with
  // and without Caps Lock and Num Lock; 0 or the X error (BadAccess when
  // another client holds it, in which case nothing stays grabbed).
  int grabKey(int x11KeyCode, unsigned int modifiers);
  void ungrabKey(int x11KeyCode, unsigned int modifiers);
  // The X11 key code of the keysym in the current keyboard map; 0 for none.
  int keyCodeOf(unsigned long keysym);
  // The lock modifiers (core mask) locked now; a round trip.
  unsigned int lockedModifiers();

 signals:
  void keyPressed(unsigned long keysym);
  // Every key going down or up, by X11 key code; `repeated` for a key-down
  // of a key already down.
  void keyTransition(int x11KeyCode, bool down, bool repeated);
  // A grabbed key went down (not its auto-repeat); `modifiers` without the
  // lock modifiers.
  void grabbedKeyPressed(int x11KeyCode, unsigned int modifiers);
  // X11 button number: 1 left, 2 middle, 3 right, 4 to 7 the wheel.
  void buttonPressed(int button);

 private:
  void readEvents();
  void readGrabEvents();
  void handleRawEvent(int type, int detail, bool flaggedRepeat);
  // The grabs' connection, opened at the first grab; null when it cannot.
  Display* grabDisplay();

  Display* display_ = nullptr;
  QSocketNotifier* notifier_ = nullptr;
  Display* grabDisplay_ = nullptr;
  QSocketNotifier* grabNotifier_ = nullptr;
  int xinputOpcode_ = 0;
  // Keycode -> keysym of the watched keys.
  QList<std::pair<int, unsigned long>> watchedKeys_;
  bool reportsTransitions_ = false;
  std::bitset<256> keysDown_;
  std::bitset<256> grabbedKeysDown_;
};

}  // namespace murmurine::platform
