/*
 * Turns the raw key transitions and grabbed presses of one X11RawInputMonitor into platform key
 * events and hot-key callbacks. A transition is translated to a platform key code, updates the
 * modifier state and goes with the resulting flags to the registered watches; a grabbed press goes
 * to the first grab with the same key and modifiers. Watch and Grab objects enter themselves in
 * the source's lists and leave them on destruction, so the source must outlive them.
 */
#include "platform/x11_global_key_source.h"

#include <QSettings>

#include "platform/fn_role_key.h"
#include "platform/key_codes.h"
#include "platform/x11_raw_input_monitor.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

namespace murmurine::platform {
namespace {

// Flags without a core counterpart here, such as Caps Lock, are dropped. Shift with Command gives
// ShiftMask | Mod4Mask, 1 | 64 = 65.
unsigned int coreModifiers(quint64 flags) {
  unsigned int mask = 0;
  if (flags & modifier::kShift) mask |= ShiftMask;
  if (flags & modifier::kControl) mask |= ControlMask;
  if (flags & modifier::kOption) mask |= Mod1Mask;
  if (flags & modifier::kCommand) mask |= Mod4Mask;
  return mask;
}

}  // namespace

struct X11GlobalKeySource::Watch : KeyWatch {
  Watch(X11GlobalKeySource& source, KeyHandler handler) : source(source), handler(std::move(handler)) {
    source.watches_.append(this);
  }
  ~Watch() override { source.watches_.removeOne(this); }
  X11GlobalKeySource& source;
  KeyHandler handler;
};

struct X11GlobalKeySource::Grab : KeyWatch {
  Grab(X11GlobalKeySource& source, int keyCode, unsigned int modifiers, std::function<void()> onPressed)
      : source(source), keyCode(keyCode), modifiers(modifiers), onPressed(std::move(onPressed)) {
    source.grabs_.append(this);
  }
  ~Grab() override {
    source.grabs_.removeOne(this);
    source.monitor_->ungrabKey(keyCode, modifiers);
  }
  X11GlobalKeySource& source;
  int keyCode;
  unsigned int modifiers;
  std::function<void()> onPressed;
};

X11GlobalKeySource::X11GlobalKeySource(unsigned long fnRoleKeysym)
    : monitor_(std::make_unique<X11RawInputMonitor>(QList<unsigned long>{}, false,
                                                    X11RawInputMonitor::KeyTransitions::Reported)) {
  if (!monitor_->isActive()) return;
  // A keysym absent from the keymap gives 0, a code no real key has, so no key then plays the
  // role.
  fnRoleKeyCode_ = monitor_->keyCodeOf(fnRoleKeysym);
  if (const std::optional<quint16> place = keyCodeFromX11(fnRoleKeyCode_)) fnRoleFlags_ |= modifierFlagOfKey(*place);
  // Later only presses of the key are seen, so the starting state has to be asked for.
  capsLockOn_ = monitor_->lockedModifiers() & LockMask;
  QObject::connect(monitor_.get(), &X11RawInputMonitor::keyTransition, monitor_.get(),
                   [this](int code, bool down, bool repeated) { handleTransition(code, down, repeated); });
  QObject::connect(monitor_.get(), &X11RawInputMonitor::grabbedKeyPressed, monitor_.get(),
                   [this](int code, unsigned int modifiers) { handleGrabbedKey(code, modifiers); });
}

X11GlobalKeySource::~X11GlobalKeySource() = default;

unsigned long X11GlobalKeySource::fnRoleKeysym(const QSettings& userDefaults) {
  const KeySym keysym = XStringToKeysym(fnRoleKeysymName(userDefaults).toLatin1().constData());
  return keysym == NoSymbol ? XK_Control_R : keysym;
}

bool X11GlobalKeySource::isActive() const { return monitor_->isActive(); }

std::unique_ptr<KeyWatch> X11GlobalKeySource::watchKeys(KeyHandler handler) {
  if (!isActive()) return nullptr;
  return std::make_unique<Watch>(*this, std::move(handler));
}

GlobalKeySource::HotKeyGrab X11GlobalKeySource::grabHotKey(quint16 keyCode, quint64 flags,
                                                           std::function<void()> onPressed) {
  const std::optional<int> code = x11KeyCodeFromKeyCode(keyCode);
  // A null grab comes with a nonzero status; BadImplementation covers the failures for which no X
  // request was made.
  if (!isActive() || !code) return {nullptr, BadImplementation};
  const unsigned int modifiers = coreModifiers(flags);
  if (const int status = monitor_->grabKey(*code, modifiers)) return {nullptr, status};
  return {std::make_unique<Grab>(*this, *code, modifiers, std::move(onPressed)), 0};
}

void X11GlobalKeySource::handleTransition(int x11KeyCode, bool down, bool repeated) {
  KeyEvent event;
  if (x11KeyCode == fnRoleKeyCode_) {
    event.keyCode = key::kFunction;
  } else if (const std::optional<quint16> keyCode = keyCodeFromX11(x11KeyCode)) {
    event.keyCode = *keyCode;
  } else {
    return;
  }

  const bool isModifier = event.keyCode == key::kCapsLock || modifierFlagOfKey(event.keyCode) != 0;
  if (isModifier) {
    // Repeats of a held Caps Lock would flip its state again and again.
    if (repeated) return;
    event.kind = KeyEvent::Kind::FlagsChanged;
    if (event.keyCode == key::kCapsLock) {
      if (down) capsLockOn_ = !capsLockOn_;
    } else if (down) {
      // Keys are kept rather than flags, so releasing one Shift while the other is held leaves the
      // Shift flag set.
      modifierKeysDown_.append(event.keyCode);
    } else {
      modifierKeysDown_.removeAll(event.keyCode);
    }
  } else {
    event.kind = down ? KeyEvent::Kind::KeyDown : KeyEvent::Kind::KeyUp;
    event.isRepeat = repeated;
  }
  // Taken after the update: a modifier's press already carries its own flag, and its release no
  // longer does unless another held key sets it.
  event.flags = currentFlags();

  // A handler may end watches: deliver to those alive at the start.
  const QList<Watch*> watches = watches_;
  // The copy keeps the loop valid while handlers change watches_, and the check skips a watch an
  // earlier handler destroyed. A watch added meanwhile first hears the next event.
  for (Watch* watch : watches) {
    if (watches_.contains(watch)) watch->handler(event);
  }
}

void X11GlobalKeySource::handleGrabbedKey(int x11KeyCode, unsigned int modifiers) {
  for (Grab* grab : grabs_) {
    if (grab->keyCode == x11KeyCode && grab->modifiers == modifiers) {
      grab->onPressed();
      // The callback may have changed grabs_, so the loop must not go on.
      return;
    }
  }
}

// Left Shift held with Right Ctrl in the Fn role gives kShift | kFunction | kControl.
quint64 X11GlobalKeySource::currentFlags() const {
  quint64 flags = capsLockOn_ ? modifier::kCapsLock : 0;
  for (const quint16 keyCode : modifierKeysDown_) {
    flags |= keyCode == key::kFunction ? fnRoleFlags_ : modifierFlagOfKey(keyCode);
  }
  return flags;
}

}  // namespace murmurine::platform
