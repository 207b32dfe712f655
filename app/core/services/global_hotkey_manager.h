#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace murmurine::core {

// A custom key of a gesture: a virtual key code and its device-independent
// modifier flags.
struct CustomShortcutKey {
  quint16 keyCode = 0;
  quint64 flags = 0;

  bool operator==(const CustomShortcutKey&) const = default;
};

// Turns system-wide keyboard gestures into four callbacks: the toggle, the
// start and end of push-to-talk, and the assistant key. It keeps the custom
// toggle and push-to-talk keys and whether it runs. Main thread only.
//
// The keys reach it from the desktop's key source; until that source is
// attached the manager keeps its settings and raises nothing.
class GlobalHotkeyManager {
 public:
  static constexpr quint16 kFnKeyCode = 63;
  static constexpr quint64 kDeviceIndependentFlagsMask = 0xFFFF0000;

  using Callback = std::function<void()>;
  Callback onToggle;
  Callback onPushToTalkBegan;
  Callback onPushToTalkEnded;
  Callback onAssistant;

  bool isRunning() const { return running_; }
  void start() { running_ = true; }
  void stop() { running_ = false; }

  // Key code 63 (Fn) clears the custom key; other flags are masked to their
  // device-independent part.
  void setToggleShortcut(quint16 keyCode, quint64 flags) { toggleKey_ = customKey(keyCode, flags); }
  void setPushToTalkShortcut(quint16 keyCode, quint64 flags) { pushToTalkKey_ = customKey(keyCode, flags); }
  std::optional<CustomShortcutKey> toggleKey() const { return toggleKey_; }
  std::optional<CustomShortcutKey> pushToTalkKey() const { return pushToTalkKey_; }

 private:
  static std::optional<CustomShortcutKey> customKey(quint16 keyCode, quint64 flags) {
    if (keyCode == kFnKeyCode) return std::nullopt;
    return CustomShortcutKey{keyCode, flags & kDeviceIndependentFlagsMask};
  }

  bool running_ = false;
  std::optional<CustomShortcutKey> toggleKey_;
  std::optional<CustomShortcutKey> pushToTalkKey_;
};

}  // namespace murmurine::core
