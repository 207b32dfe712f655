#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/global_key_source.h"
#include "platform/key_codes.h"

class QSettings;

namespace murmurine::platform {

class X11RawInputMonitor;

// The session's keys from XInput 2 raw events, with the modifier flags
// tracked from the modifier keys seen going down and up (raw events carry
// none), and hot keys through XGrabKey. The key that plays the Fn role is
// reported as key code 63, never as itself; while it is held the flags carry
// the function flag and the flag of the modifier it also is (Right Ctrl:
// Control), as the other applications see it. Main thread only; inactive
// off X11.
class X11GlobalKeySource : public GlobalKeySource {
 public:
  // `fnRoleKeysym`: the X keysym of the key playing the Fn role.
  explicit X11GlobalKeySource(unsigned long fnRoleKeysym);
  ~X11GlobalKeySource() override;

  // The Fn-role key the user chose (a keysym name in the user default
  // "mu.fnKey"); Right Ctrl when unset or unknown.
  static unsigned long fnRoleKeysym(const QSettings& userDefaults);

  bool isActive() const;
  std::unique_ptr<KeyWatch> watchKeys(KeyHandler handler) override;
  HotKeyGrab grabHotKey(quint16 keyCode, quint64 flags, std::function<void()> onPressed) override;

 private:
  struct Watch;
  struct Grab;

  void handleTransition(int x11KeyCode, bool down, bool repeated);
  void handleGrabbedKey(int x11KeyCode, unsigned int modifiers);
  quint64 currentFlags() const;

  std::unique_ptr<X11RawInputMonitor> monitor_;
  int fnRoleKeyCode_ = 0;
  // The flags the Fn-role key sets while it is held.
  quint64 fnRoleFlags_ = modifier::kFunction;
  QList<quint16> modifierKeysDown_;
  bool capsLockOn_ = false;
  QList<Watch*> watches_;
  QList<Grab*> grabs_;
};

}  // namespace murmurine::platform
