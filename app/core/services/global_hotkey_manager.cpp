#include "core/services/global_hotkey_manager.h"

#include <QGuiApplication>
#include <QTextStream>
#include <utility>

namespace murmurine::core {

using platform::KeyEvent;

GlobalHotkeyManager::GlobalHotkeyManager(platform::GlobalKeySource* keySource, std::unique_ptr<HotkeyClock> clock)
    : keySource_(keySource), clock_(std::move(clock)) {}

GlobalHotkeyManager::~GlobalHotkeyManager() { stop(); }

void GlobalHotkeyManager::start() {
  if (running_) return;
  running_ = true;
  startFnMonitor();
  startCustomMonitors();
  registerAssistantHotKey();
}

void GlobalHotkeyManager::stop() {
  if (!running_) return;
  running_ = false;
  fnWatch_.reset();
  pendingPushToTalk_.reset();
  toggleWatch_.reset();
  pushToTalkWatch_.reset();
  assistantGrab_.reset();
  assistantFallbackWatch_.reset();
}

void GlobalHotkeyManager::setToggleShortcut(quint16 keyCode, quint64 flags) {
  toggleWatch_.reset();
  toggleKey_ = customKey(keyCode, flags);
  if (running_) startCustomMonitors();
}

void GlobalHotkeyManager::setPushToTalkShortcut(quint16 keyCode, quint64 flags) {
  pushToTalkWatch_.reset();
  pushToTalkKey_ = customKey(keyCode, flags);
  if (running_) startCustomMonitors();
}

std::optional<CustomShortcutKey> GlobalHotkeyManager::customKey(quint16 keyCode, quint64 flags) {
  if (keyCode == kFnKeyCode) return std::nullopt;
  return CustomShortcutKey{keyCode, flags & kDeviceIndependentFlagsMask};
}

// The function flag takes no part: the Fn-role key held in a chord acts as
// the modifier key it is (Right Ctrl as Control), and the shortcut recorder
// stores it that way.
bool GlobalHotkeyManager::matches(const CustomShortcutKey& key, const KeyEvent& event) {
  return event.keyCode == key.keyCode &&
         (event.flags & kDeviceIndependentFlagsMask & ~platform::modifier::kFunction) == key.flags;
}

// A key going down, or a modifier key going down (its flag set by then).
bool GlobalHotkeyManager::isPressOfAnotherKey(const KeyEvent& event) {
  if (event.kind == KeyEvent::Kind::KeyDown) return !event.isRepeat;
  return event.kind == KeyEvent::Kind::FlagsChanged && event.keyCode != kFnKeyCode &&
         (event.flags & platform::modifierFlagOfKey(event.keyCode));
}

void GlobalHotkeyManager::startFnMonitor() {
  if (fnWatch_ || !keySource_) return;
  fnWatch_ = keySource_->watchKeys([this](const KeyEvent& event) {
    if (event.kind == KeyEvent::Kind::FlagsChanged && event.keyCode == kFnKeyCode) {
      post([this, flags = event.flags] { handleFnFlagsChanged(flags); });
    } else if ((event.flags & platform::modifier::kFunction) && isPressOfAnotherKey(event)) {
      post([this] { handleKeyDuringFnPress(); });
    }
  });
}

void GlobalHotkeyManager::handleFnFlagsChanged(quint64 flags) {
  if (!(flags & platform::modifier::kFunction)) {
    pendingPushToTalk_.reset();
    const bool chord = std::exchange(fnPress_, FnPress::Released) == FnPress::Chord;
    if (std::exchange(suppressNextPushToTalkEnded_, false) || chord) return;
    call(onPushToTalkEnded);
    return;
  }

  fnPress_ = FnPress::Down;
  const auto now = clock_->now();
  const bool doubleTap = lastFnPressTime_ && now - *lastFnPressTime_ < kDoubleTapInterval;
  lastFnPressTime_ = now;
  if (!doubleTap) {
    pendingPushToTalk_ = clock_->runAfter(kDoubleTapInterval, [this] { beginFnHold(); });
    return;
  }
  // A third quick press begins a new hold, not a second toggle.
  pendingPushToTalk_.reset();
  lastFnPressTime_.reset();
  suppressNextPushToTalkEnded_ = true;
  fireToggle();
}

void GlobalHotkeyManager::beginFnHold() {
  pendingPushToTalk_.reset();
  if (callPushToTalkBegan() && fnPress_ == FnPress::Down) fnPress_ = FnPress::Hold;
}

// A hold that began a recording stays a hold: the user speaks while keys go
// down. Otherwise the press becomes a chord, and counts for no double tap.
void GlobalHotkeyManager::handleKeyDuringFnPress() {
  if (fnPress_ != FnPress::Down) return;
  fnPress_ = FnPress::Chord;
  pendingPushToTalk_.reset();
  lastFnPressTime_.reset();
}

void GlobalHotkeyManager::fireToggle() {
  const auto now = clock_->now();
  if (lastToggleTime_ && now - *lastToggleTime_ < kDebounceInterval) return;
  lastToggleTime_ = now;
  call(onToggle);
}

void GlobalHotkeyManager::startCustomMonitors() {
  if (!keySource_) return;
  if (!toggleWatch_ && toggleKey_) {
    toggleWatch_ = keySource_->watchKeys([this](const KeyEvent& event) { handleToggleKey(event); });
  }
  if (!pushToTalkWatch_ && pushToTalkKey_) {
    pushToTalkWatch_ = keySource_->watchKeys([this](const KeyEvent& event) { handlePushToTalkKey(event); });
  }
}

// The custom keys act only while another application is active: in this
// program's own windows (the shortcut recorder among them) they are plain keys.
void GlobalHotkeyManager::handleToggleKey(const KeyEvent& event) {
  if (QGuiApplication::applicationState() == Qt::ApplicationActive) return;
  if (event.kind == KeyEvent::Kind::KeyDown && !event.isRepeat && matches(*toggleKey_, event)) {
    post([this] { fireToggle(); });
  }
}

// The release ends push-to-talk whatever modifiers are held by then.
void GlobalHotkeyManager::handlePushToTalkKey(const KeyEvent& event) {
  if (QGuiApplication::applicationState() == Qt::ApplicationActive) return;
  if (event.kind == KeyEvent::Kind::KeyDown && !event.isRepeat && matches(*pushToTalkKey_, event)) {
    post([this] { callPushToTalkBegan(); });
  } else if (event.kind == KeyEvent::Kind::KeyUp && event.keyCode == pushToTalkKey_->keyCode) {
    post([this] { call(onPushToTalkEnded); });
  }
}

void GlobalHotkeyManager::registerAssistantHotKey() {
  if (!keySource_ || assistantGrab_ || assistantFallbackWatch_) return;
  auto grab =
      keySource_->grabHotKey(kAssistantKeyCode, kAssistantFlags, [this] { post([this] { call(onAssistant); }); });
  QTextStream out(stdout);
  if (!grab.watch) {
    out << "[Assistant] Failed to register hotkey grab (status=" << grab.status << "). Falling back to key monitor.\n";
    installAssistantFallbackMonitor();
    return;
  }
  assistantGrab_ = std::move(grab.watch);
  out << "[Assistant] Hotkey registered: keyCode=" << kAssistantKeyCode << ", modifiers=" << kAssistantFlags << "\n";
}

// Control with any other modifiers matches here, while the grab takes
// exactly Control+Space.
void GlobalHotkeyManager::installAssistantFallbackMonitor() {
  assistantFallbackWatch_ = keySource_->watchKeys([this](const KeyEvent& event) {
    if (event.kind == KeyEvent::Kind::KeyDown && !event.isRepeat && event.keyCode == kAssistantKeyCode &&
        (event.flags & platform::modifier::kControl)) {
      post([this] { call(onAssistant); });
    }
  });
}

void GlobalHotkeyManager::post(std::function<void()> work) {
  QMetaObject::invokeMethod(&postTarget_, std::move(work), Qt::QueuedConnection);
}

void GlobalHotkeyManager::call(const Callback& callback) {
  if (callback) callback();
}

bool GlobalHotkeyManager::callPushToTalkBegan() { return onPushToTalkBegan && onPushToTalkBegan(); }

}  // namespace murmurine::core
