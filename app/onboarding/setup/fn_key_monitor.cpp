/*
 * Tracks whether the Fn-role key is held. It prefers a watch on the global key source and
 * otherwise filters the key events that reach this application. Both ways end in setHeld(), and
 * stopWatching() undoes whichever is in use.
 */
#include "onboarding/setup/fn_key_monitor.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/fn_role_key.h"
#include "platform/key_codes.h"

namespace murmurine::onboarding {

using platform::KeyEvent;

FnKeyMonitor::FnKeyMonitor(QObject* parent) : QObject(parent) {}

FnKeyMonitor::~FnKeyMonitor() { stopWatching(); }

void FnKeyMonitor::setAppState(core::AppState* state) {
  if (state_ == state) return;
  stopWatching();
  state_ = state;
  if (state) {
    // The key source outlives the state: the watch must end with the state.
    connect(state, &QObject::destroyed, this, &FnKeyMonitor::stopWatching);
    if (platform::GlobalKeySource* keys = state->hotkeyManager().keySource()) {
      watch_ = keys->watchKeys([this](const KeyEvent& event) {
        if (event.kind == KeyEvent::Kind::FlagsChanged && event.keyCode == platform::key::kFunction)
          setHeld(event.flags & platform::modifier::kFunction);
      });
    }
    // Reached without a watch when there is no key source or it gave none. A keysym of 0 means no
    // usable key name, and also marks that no filter is installed.
    if (!watch_) {
      ownEventsKeysym_ = platform::keysymFromName(state->fnRoleKeysymName());
      if (ownEventsKeysym_ != 0) QCoreApplication::instance()->installEventFilter(this);
    }
  }
  emit appStateChanged();
}

void FnKeyMonitor::stopWatching() {
  watch_.reset();
  if (ownEventsKeysym_ != 0) QCoreApplication::instance()->removeEventFilter(this);
  ownEventsKeysym_ = 0;
  // Otherwise the old state's destruction would later end the watch on a newer state.
  if (state_) disconnect(state_, &QObject::destroyed, this, nullptr);
}

bool FnKeyMonitor::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  // Auto-repeat sends further releases and presses while the key stays down, which would make the
  // held state flicker.
  if (keyEvent.nativeVirtualKey() == ownEventsKeysym_ && !keyEvent.isAutoRepeat())
    setHeld(event->type() == QEvent::KeyPress);
  // Returning false lets the event travel on to its receiver; the monitor only listens.
  return false;
}

void FnKeyMonitor::setHeld(bool held) {
  if (held_ == held) return;
  held_ = held;
  emit heldChanged();
}

}  // namespace murmurine::onboarding
