#pragma once

#include <QObject>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/hotkey_clock.h"
#include "platform/global_key_source.h"
#include "platform/key_codes.h"

namespace murmurine::core {

// A custom key of a gesture: a key code and its device-independent modifier
// flags (platform/key_codes.h).
struct CustomShortcutKey {
  quint16 keyCode = 0;
  quint64 flags = 0;

  bool operator==(const CustomShortcutKey&) const = default;
};

// Turns system-wide keyboard gestures into four callbacks: the toggle, the
// start and end of push-to-talk, and the assistant key.
// - The Fn-role key: held for 0.3 s it begins push-to-talk and its release
//   ends it; two presses within 0.3 s toggle. While it is held, a press of
//   any other key makes it that chord's modifier (Right Ctrl + C is a
//   copy): the chord is neither a hold nor a tap, and its release ends
//   nothing. Keys pressed once a hold has begun a recording leave it a hold.
// - The custom toggle and push-to-talk keys, while another application is
//   active.
// - Control+Space, reserved for this program; when another client holds
//   it, watched among the session's keys instead.
// Auto-repeated key-downs are ignored, so a held key acts once. Every
// callback runs on a later turn of the main event loop. Main thread only.
//
// Without a key source the manager keeps its settings and raises nothing.
class GlobalHotkeyManager {
 public:
  static constexpr quint16 kFnKeyCode = platform::key::kFunction;
  static constexpr quint64 kDeviceIndependentFlagsMask = platform::modifier::kDeviceIndependentMask;
  static constexpr std::chrono::milliseconds kDoubleTapInterval{300};
  static constexpr std::chrono::milliseconds kDebounceInterval{200};
  static constexpr quint16 kAssistantKeyCode = platform::key::kSpace;
  static constexpr quint64 kAssistantFlags = platform::modifier::kControl;

  // `keySource` is not owned and must outlive the manager.
  explicit GlobalHotkeyManager(platform::GlobalKeySource* keySource = nullptr,
                               std::unique_ptr<HotkeyClock> clock = std::make_unique<SteadyHotkeyClock>());
  ~GlobalHotkeyManager();
  GlobalHotkeyManager(const GlobalHotkeyManager&) = delete;
  GlobalHotkeyManager& operator=(const GlobalHotkeyManager&) = delete;

  using Callback = std::function<void()>;
  Callback onToggle;
  // Returns whether a recording began (none begins while another runs).
  std::function<bool()> onPushToTalkBegan;
  Callback onPushToTalkEnded;
  Callback onAssistant;

  // The desktop's keys the manager watches; none in a manager without them.
  platform::GlobalKeySource* keySource() const { return keySource_; }
  bool isRunning() const { return running_; }
  // Idempotent; start installs whatever watch is missing.
  void start();
  void stop();

  // Key code 63 (Fn) clears the custom key; other flags are masked to their
  // device-independent part.
  void setToggleShortcut(quint16 keyCode, quint64 flags);
  void setPushToTalkShortcut(quint16 keyCode, quint64 flags);
  std::optional<CustomShortcutKey> toggleKey() const { return toggleKey_; }
  std::optional<CustomShortcutKey> pushToTalkKey() const { return pushToTalkKey_; }

 private:
  static std::optional<CustomShortcutKey> customKey(quint16 keyCode, quint64 flags);
  static bool matches(const CustomShortcutKey& key, const platform::KeyEvent& event);
  static bool isPressOfAnotherKey(const platform::KeyEvent& event);

  void startFnMonitor();
  void handleFnFlagsChanged(quint64 flags);
  void handleKeyDuringFnPress();
  void beginFnHold();
  // True when a recording began.
  bool callPushToTalkBegan();
  void fireToggle();
  void startCustomMonitors();
  void handleToggleKey(const platform::KeyEvent& event);
  void handlePushToTalkKey(const platform::KeyEvent& event);
  void registerAssistantHotKey();
  void installAssistantFallbackMonitor();
  // Runs `work` on a later turn of the event loop, unless the manager is gone.
  void post(std::function<void()> work);
  static void call(const Callback& callback);

  platform::GlobalKeySource* keySource_;
  std::unique_ptr<HotkeyClock> clock_;
  // Receives the posted work; work still queued dies with it.
  QObject postTarget_;
  bool running_ = false;

  // What the Fn-role key's current press has turned out to be.
  enum class FnPress { Released, Down, Hold, Chord };

  std::unique_ptr<platform::KeyWatch> fnWatch_;
  FnPress fnPress_ = FnPress::Released;
  std::optional<std::chrono::milliseconds> lastFnPressTime_;  // none: the distant past
  std::unique_ptr<ScheduledWork> pendingPushToTalk_;
  bool suppressNextPushToTalkEnded_ = false;
  std::optional<std::chrono::milliseconds> lastToggleTime_;

  std::optional<CustomShortcutKey> toggleKey_;
  std::unique_ptr<platform::KeyWatch> toggleWatch_;
  std::optional<CustomShortcutKey> pushToTalkKey_;
  std::unique_ptr<platform::KeyWatch> pushToTalkWatch_;

  std::unique_ptr<platform::KeyWatch> assistantGrab_;
  std::unique_ptr<platform::KeyWatch> assistantFallbackWatch_;
};

}  // namespace murmurine::core
