#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/escape_key_source.h"

namespace murmurine::platform {

// One key going down or up, or a modifier key changing the modifier flags,
// with the key codes and flags of key_codes.h.
struct KeyEvent {
  enum class Kind { FlagsChanged, KeyDown, KeyUp };

  Kind kind = Kind::KeyDown;
  quint16 keyCode = 0;
  // The modifier flags once the event has happened.
  quint64 flags = 0;
  // A key-down the keyboard repeats while the key is held.
  bool isRepeat = false;

  bool operator==(const KeyEvent&) const = default;
};

// The keys of the whole desktop session, whichever application has the
// focus (this program's own windows included), and hot keys reserved for
// this program alone. Main thread only.
class GlobalKeySource {
 public:
  using KeyHandler = std::function<void(const KeyEvent&)>;
  // A reserved hot key: the watch lives as long as the reservation; when
  // the desktop refuses it, no watch and the desktop's error code.
  struct HotKeyGrab {
    std::unique_ptr<KeyWatch> watch;
    int status = 0;
  };

  virtual ~GlobalKeySource() = default;

  // `handler` runs on the main thread for every key event while the watch
  // lives; the events still reach the application they go to. None when the
  // desktop refuses the watch.
  virtual std::unique_ptr<KeyWatch> watchKeys(KeyHandler handler) = 0;
  // Takes the key with exactly these modifier flags (the lock keys aside)
  // away from every other application; `onPressed` runs on the main thread
  // at each press while the grab lives.
  virtual HotKeyGrab grabHotKey(quint16 keyCode, quint64 flags, std::function<void()> onPressed) = 0;
};

}  // namespace murmurine::platform
