// The local history file and the settings that AppState applies and changes.

#include <QDebug>

#include "core/state/app_state.h"
#include "platform/shown_shortcut_text.h"

namespace murmurine::core {
namespace {

// The key code and flags of a role form a pair, written and removed together; storedCustomKey()
// takes half a pair for none.
constexpr auto kToggleKeyCode = "mu.shortcut.toggle.keyCode";
constexpr auto kToggleFlags = "mu.shortcut.toggle.flags";
constexpr auto kPushToTalkKeyCode = "mu.shortcut.ptt.keyCode";
constexpr auto kPushToTalkFlags = "mu.shortcut.ptt.flags";
// With kControlFlag, this recognises the assistant's Control+Space in loadShortcuts().
constexpr quint16 kSpaceKeyCode = 49;
constexpr quint64 kControlFlag = 0x40000;

// These texts are stored as settings, not just shown. loadShortcuts() compares the stored
// push-to-talk text with kHoldFn, so a new wording would no longer match what is already saved.
const QString kFnFn = QStringLiteral("fn fn");
const QString kHoldFn = QStringLiteral("Hold Fn");
// The engine's first-run toggle text, Control and a backslash.
const QString kEngineFirstRunToggle = QStringLiteral("\u2303\\");
// The engine's first-run push-to-talk text, Command, Shift and D.
const QString kEngineFirstRunPushToTalk = QStringLiteral("\u2318\u21E7D");

// A custom key stored by the settings page: both values present, the key code
// a 16-bit integer and the flags an unsigned integer.
std::optional<CustomShortcutKey> storedCustomKey(const QSettings& userDefaults, const char* keyCodeKey,
                                                 const char* flagsKey) {
  const QVariant keyCodeValue = userDefaults.value(QLatin1String(keyCodeKey));
  const QVariant flagsValue = userDefaults.value(QLatin1String(flagsKey));
  if (!keyCodeValue.isValid() || !flagsValue.isValid()) return std::nullopt;
  bool keyCodeOk = false;
  bool flagsOk = false;
  // Read at 64 bits so that a number out of range is seen before the cast: 65585 would become 49
  // as a quint16, a different key, but the check against 0xFFFF refuses it.
  const qlonglong keyCode = keyCodeValue.toLongLong(&keyCodeOk);
  const qulonglong flags = flagsValue.toULongLong(&flagsOk);
  if (!keyCodeOk || !flagsOk || keyCode < 0 || keyCode > 0xFFFF) return std::nullopt;
  return CustomShortcutKey{quint16(keyCode), flags};
}

}  // namespace

QString AppState::shortcutDisplayText(const QString& text) const {
  return platform::shownShortcutText(text, fnKeyLabel());
}

// Hands over the whole list; the store writes it on its own thread, so this does not wait for the
// disk.
void AppState::saveHistory() { historyStore_.save(transcriptionHistory_.items()); }

void AppState::clearHistory() {
  transcriptionHistory_.clear();
  // Saving the emptied list overwrites the file, so the old entries do not come back at the next
  // load.
  saveHistory();
}

void AppState::applySettings() {
  // A style name that is not recognised leaves the sound manager and the stored style as they are,
  // whereas an unknown appearance below falls back to Auto.
  if (auto style = soundStyleFromRawValue(settings_.soundEffectStyle)) {
    soundManager_.setSelectedStyle(*style);
    userDefaults_.setValue(SoundManager::kStyleKey.toString(), rawValue(*style));
  }
  const ui::AppearanceMode mode =
      ui::ThemeManager::appearanceModeFromText(settings_.appearanceMode).value_or(ui::AppearanceMode::Auto);
  // This return skips a needless re-apply of the theme. A step for another setting must go above
  // it, or it would run only when the appearance changes.
  if (mode == theme_.appearanceMode()) return;
  theme_.setAppearanceMode(mode);
  theme_.applyAppearance();
}

void AppState::setLaunchAtLogin(bool enabled) {
  // The wanted value is shown and sent first, then corrected if registration fails. When turning
  // on fails and no entry exists, the setting goes to true and back to false, and the engine is
  // told both times.
  settings_.launchAtLogin = enabled;
  emit settingsChanged();
  engineBridge_.configSetLaunchAtLogin(enabled);
  // An empty text means success.
  const QString error = loginItem_.setRegistered(enabled);
  if (error.isEmpty()) return;
  // The setting keeps telling the truth: it follows the entry as it is.
  qWarning().noquote() << "[Murmurine] Launch at login could not be" << (enabled ? "turned on:" : "turned off:")
                       << error;
  settings_.launchAtLogin = loginItem_.isRegistered();
  emit settingsChanged();
  engineBridge_.configSetLaunchAtLogin(settings_.launchAtLogin);
}

void AppState::setSoundEffectStyle(SoundStyle style) {
  settings_.soundEffectStyle = rawValue(style);
  // Before the signal, so that the style that plays is read anew with it.
  soundManager_.setSelectedStyle(style);
  emit settingsChanged();
  engineBridge_.configSetSoundEffectStyle(rawValue(style));
  userDefaults_.setValue(SoundManager::kStyleKey.toString(), rawValue(style));
}

void AppState::setSoundEffectStyle(const QString& rawStyle) {
  // An unknown name is ignored, so the setting only ever takes a style that exists.
  if (auto style = soundStyleFromRawValue(rawStyle)) setSoundEffectStyle(*style);
}

void AppState::previewSoundEffect(const QString& rawStyle) {
  if (auto style = soundStyleFromRawValue(rawStyle)) soundManager_.previewCue(*style);
}

// Changes only the text of a shortcut. The key that is listened for belongs to hotkeyManager_, so
// a change of key goes through saveShortcutKey(), which updates both.
void AppState::setShortcut(const QString& kind, const QString& shortcut) {
  if (kind == QLatin1String("push_to_talk")) {
    settings_.shortcutPushToTalk = shortcut;
  } else if (kind == QLatin1String("toggle")) {
    settings_.shortcutToggle = shortcut;
  } else if (kind == QLatin1String("assistant")) {
    settings_.shortcutAssistant = shortcut;
  }
  emit settingsChanged();
  engineBridge_.configSetShortcut(kind, shortcut);
}

void AppState::setInputDevice(const QString& deviceId) {
  settings_.inputDeviceId = deviceId;
  emit settingsChanged();
  engineBridge_.configSetInputDevice(deviceId);
}

// Keeps three things in step: the text, the key in force and the stored pair. Pass only
// "push_to_talk" or "toggle" as the kind, since anything else sets the toggle key.
void AppState::saveShortcutKey(const QString& kind, quint16 keyCode, quint64 flags, const QString& label) {
  const bool pushToTalk = kind == QLatin1String("push_to_talk");
  const bool isFn = keyCode == GlobalHotkeyManager::kFnKeyCode;
  // Fn has a fixed text for each role and ignores the label: recorded for the toggle it gives "fn
  // fn", for push-to-talk "Hold Fn", both with flags 0. Another key keeps its label and flags.
  setShortcut(kind, isFn ? (pushToTalk ? kHoldFn : kFnFn) : label);
  if (pushToTalk) {
    hotkeyManager_.setPushToTalkShortcut(keyCode, isFn ? 0 : flags);
  } else {
    hotkeyManager_.setToggleShortcut(keyCode, isFn ? 0 : flags);
  }
  const QLatin1String keyCodeKey(pushToTalk ? kPushToTalkKeyCode : kToggleKeyCode);
  const QLatin1String flagsKey(pushToTalk ? kPushToTalkFlags : kToggleFlags);
  // Fn is stored as the absence of a pair, so a pair left from an earlier custom key has to go, or
  // loadShortcuts() would bring that key back.
  if (isFn) {
    userDefaults_.remove(keyCodeKey);
    userDefaults_.remove(flagsKey);
  } else {
    userDefaults_.setValue(keyCodeKey, int(keyCode));
    userDefaults_.setValue(flagsKey, qulonglong(flags));
  }
}

void AppState::restoreShortcutDefaults() {
  // Going through saveShortcutKey() also removes the stored custom pairs.
  saveShortcutKey(QStringLiteral("toggle"), GlobalHotkeyManager::kFnKeyCode, 0, kFnFn);
  saveShortcutKey(QStringLiteral("push_to_talk"), GlobalHotkeyManager::kFnKeyCode, 0, kHoldFn);
}

// Settles the texts first, then gives the stored custom keys to the hotkey manager. A role without
// a stored pair makes no call there, so the manager keeps the key it has.
void AppState::loadShortcuts() {
  if (settings_.shortcutToggle.isEmpty() || settings_.shortcutToggle == kEngineFirstRunToggle) {
    setShortcut(QStringLiteral("toggle"), kFnFn);
  }
  // A recorded push-to-talk key keeps the text it was recorded with, so that
  // the settings page names the key in force rather than the Fn role's.
  const auto pushToTalk = storedCustomKey(userDefaults_, kPushToTalkKeyCode, kPushToTalkFlags);
  const bool keepsRecordedText = pushToTalk && pushToTalk->keyCode != GlobalHotkeyManager::kFnKeyCode &&
                                 !settings_.shortcutPushToTalk.isEmpty() &&
                                 settings_.shortcutPushToTalk != kEngineFirstRunPushToTalk;
  // A text with no recorded key behind it goes back to "Hold Fn"; one that already says so is not
  // written again.
  if (settings_.shortcutPushToTalk != kHoldFn && !keepsRecordedText) {
    setShortcut(QStringLiteral("push_to_talk"), kHoldFn);
  }

  if (auto toggle = storedCustomKey(userDefaults_, kToggleKeyCode, kToggleFlags)) {
    // Bits outside the mask are ignored, but the rest must equal Control exactly: a further
    // modifier within the mask makes it another shortcut, and the toggle keeps it.
    const bool isAssistantKey = toggle->keyCode == kSpaceKeyCode &&
                                (toggle->flags & GlobalHotkeyManager::kDeviceIndependentFlagsMask) == kControlFlag;
    if (isAssistantKey) {
      // Control+Space belongs to the assistant; a toggle stored on it is void.
      userDefaults_.remove(QLatin1String(kToggleKeyCode));
      userDefaults_.remove(QLatin1String(kToggleFlags));
      // Text, stored pair and key in force all return to Fn together, as in saveShortcutKey().
      setShortcut(QStringLiteral("toggle"), kFnFn);
      hotkeyManager_.setToggleShortcut(GlobalHotkeyManager::kFnKeyCode, 0);
    } else {
      hotkeyManager_.setToggleShortcut(toggle->keyCode, toggle->flags);
    }
  }
  if (pushToTalk) {
    hotkeyManager_.setPushToTalkShortcut(pushToTalk->keyCode, pushToTalk->flags);
  }
}

}  // namespace murmurine::core
