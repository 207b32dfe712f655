/*
 * Turns the application's key events into a stored shortcut. setTarget() drives a recording: a
 * target name installs the event filter and stops the global hot keys, an empty one undoes both.
 * Key events pass through eventFilter(), translate() and handle(). A press stores a pending key
 * and shows its label; the release of that same key makes commit() save it through the app state
 * and end the recording. A key refused for lack of a modifier shows an error for a while and the
 * recording goes on.
 */
#include "shortcut_recorder.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "core/state/app_state.h"
#include "platform/fn_role_key.h"
#include "platform/key_codes.h"
#include "shortcut_labels.h"

namespace murmurine::pages {
namespace {

namespace key = platform::key;
namespace modifier = platform::modifier;

const QString kToggle = QStringLiteral("toggle");
const QString kPushToTalk = QStringLiteral("pushToTalk");
const QString kFnFn = QStringLiteral("fn fn");
const QString kHoldFn = QStringLiteral("Hold Fn");
// The Lock bit of an X11 modifier state. Qt's own modifiers have none for Caps Lock, so it is read
// from the native ones.
constexpr quint32 kX11LockMask = 0x2;

bool isModifierKey(quint16 keyCode) { return keyCode == key::kCapsLock || platform::modifierFlagOfKey(keyCode) != 0; }

// Alt is stored as Option and Super (Qt's Meta) as Command.
quint64 flagsOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  quint64 flags = 0;
  if (held & Qt::ControlModifier) flags |= modifier::kControl;
  if (held & Qt::AltModifier) flags |= modifier::kOption;
  if (held & Qt::ShiftModifier) flags |= modifier::kShift;
  if (held & Qt::MetaModifier) flags |= modifier::kCommand;
  if (event.nativeModifiers() & kX11LockMask) flags |= modifier::kCapsLock;
  return flags;
}

// Control+Space is the assistant's key, Caps Lock or not.
bool isAssistantKey(quint16 keyCode, quint64 flags) {
  return keyCode == key::kSpace &&
         (flags & modifier::kDeviceIndependentMask & ~modifier::kCapsLock) == modifier::kControl;
}

}  // namespace

ShortcutRecorder::ShortcutRecorder(QObject* parent) : QObject(parent) {
  errorClear_.setSingleShot(true);
  errorClear_.setInterval(kErrorDisplayMs);
  connect(&errorClear_, &QTimer::timeout, this, [this] { setShortcutError({}); });
}

ShortcutRecorder::~ShortcutRecorder() { endRecording(); }

void ShortcutRecorder::setAppState(core::AppState* state) {
  if (state_ == state) return;
  // Comes before state_ changes, so that the hot keys stopped on the old state are started again
  // on that one and not on its successor.
  cancel();
  if (state_) disconnect(state_, nullptr, this, nullptr);
  state_ = state;
  if (state_) {
    connect(state_, &core::AppState::isAuthenticatedChanged, this, [this] {
      if (!state_->isAuthenticated()) cancel();
    });
  }
  emit appStateChanged();
}

void ShortcutRecorder::toggleRecording(const QString& target) {
  if (target != kToggle && target != kPushToTalk) return;
  // The other target's name switches over directly, without an empty target in between.
  setTarget(target_ == target ? QString() : target);
}

void ShortcutRecorder::restoreDefaults() {
  cancel();
  if (state_) state_->restoreShortcutDefaults();
}

void ShortcutRecorder::setTarget(const QString& target) {
  // cancel() with no target set ends here, without a signal.
  if (target_ == target) return;
  target_ = target;
  if (target_.isEmpty()) {
    endRecording();
  } else {
    startRecording();
  }
  emit targetChanged();
}

void ShortcutRecorder::startRecording() {
  // On a switch between targets a recording is still on. Ending it first drops its pending key and
  // gives the hot keys back before they are looked at below.
  endRecording();
  if (!state_) return;
  core::GlobalHotkeyManager& hotkeys = state_->hotkeyManager();
  // Hot keys that were not running stay unmarked, so the end of the recording does not start them.
  if (hotkeys.isRunning()) {
    hotkeys.stop();
    stoppedHotkeys_ = true;
  }
  qApp->installEventFilter(this);
  filtering_ = true;
}

void ShortcutRecorder::endRecording() {
  if (filtering_) qApp->removeEventFilter(this);
  filtering_ = false;
  setLiveShortcut({});
  pendingKeyCode_.reset();
  pendingFlags_ = 0;
  pendingCharacters_.clear();
  // Without this a timeout left from one recording could wipe an error shown early in the next.
  errorClear_.stop();
  setShortcutError({});
  // state_ is a QPointer, so it is null once the app state is gone and there is nothing to
  // restart.
  if (stoppedHotkeys_ && state_) state_->hotkeyManager().start();
  stoppedHotkeys_ = false;
}

bool ShortcutRecorder::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Taken here, so that no menu or control acts on the keys.
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
      // On X11 a held key repeats as release and press pairs; the first such release would commit
      // while the key is still down.
      if (keyEvent.isAutoRepeat()) return true;
      if (auto recorded = translate(keyEvent)) handle(*recorded);
      return true;
    }
    default:
      return false;
  }
}

std::optional<RecordedKey> ShortcutRecorder::translate(const QKeyEvent& event) {
  const RecordedKey::Kind kind =
      event.type() == QEvent::KeyPress ? RecordedKey::Kind::Press : RecordedKey::Kind::Release;
  // Matched by keysym before the key code is looked up. The event's own modifiers are dropped, so
  // a Control key in this role does not record as Control.
  const quint32 fnRoleKey = platform::keysymFromName(state_->fnRoleKeysymName());
  if (fnRoleKey != 0 && event.nativeVirtualKey() == fnRoleKey) {
    return RecordedKey{kind, key::kFunction, kind == RecordedKey::Kind::Press ? modifier::kFunction : 0, {}};
  }
  const auto keyCode = platform::keyCodeFromX11(int(event.nativeScanCode()));
  // A key without a stored code records nothing, yet eventFilter() still swallows it.
  if (!keyCode) return std::nullopt;
  // Qt's key would follow the held modifiers (Shift+1 is "!"); the label
  // names the key by what it types alone.
  const QString characters = kind == RecordedKey::Kind::Press ? keyboardLayout_.keyCharacters(*keyCode) : QString();
  return RecordedKey{kind, *keyCode, flagsOf(event), characters};
}

void ShortcutRecorder::handle(const RecordedKey& key) {
  if (target_.isEmpty()) return;
  const bool press = key.kind == RecordedKey::Kind::Press;
  if (key.keyCode == key::kFunction) {
    if (!press) return commit(key::kFunction);
    pendingKeyCode_ = key::kFunction;
    pendingFlags_ = modifier::kFunction;
    pendingCharacters_.clear();
    return setLiveShortcut(target_ == kToggle ? kFnFn : kHoldFn);
  }
  // Presses and releases of modifiers change the shown text alone; the pending key and its flags
  // stay as they were.
  if (isModifierKey(key.keyCode)) return setLiveShortcut(modifierSymbols(key.flags));
  if (!press) return commit(key.keyCode);
  if (key.keyCode == key::kEscape) return cancel();
  const QString label = shortcutLabel(key.keyCode, key.flags, key.characters);
  // A nameless key, such as a dead accent, is passed over and an earlier pending key stays.
  if (label.isEmpty()) return;
  pendingKeyCode_ = key.keyCode;
  pendingFlags_ = key.flags;
  pendingCharacters_ = key.characters;
  setLiveShortcut(label);
}

void ShortcutRecorder::commit(quint16 releasedKeyCode) {
  // An empty optional differs from any code, so the release of a key held since before the
  // recording ends here. So does Control+K when Control is let go first, since the live text is
  // empty by then.
  if (pendingKeyCode_ != releasedKeyCode || liveShortcut_.isEmpty() || !state_) return;
  const quint16 code = *pendingKeyCode_;
  const bool standsAlone = code == key::kFunction || !functionKeyName(code).isEmpty();
  // Judged by symbols, so Caps Lock with K still counts as having no modifier.
  if (!standsAlone && modifierSymbols(pendingFlags_).isEmpty()) {
    setShortcutError(QStringLiteral("Add a modifier key (Ctrl, Alt, Shift, or Super)"));
    // Starting a running timer begins its interval anew, so a second error gets its full 2500 ms.
    errorClear_.start();
    return;
  }
  // The assistant's key ends the recording without being saved.
  if (!isAssistantKey(code, pendingFlags_)) {
    // The label of the keys committed, not what is held by now.
    const QString label =
        code == key::kFunction ? liveShortcut_ : shortcutLabel(code, pendingFlags_, pendingCharacters_);
    // Push-to-talk has another spelling here than in target_; toggle has the same. With
    // Control+Shift+K and Shift released first, the live text is down to Control, but the saved
    // label still has both.
    state_->saveShortcutKey(target_ == kPushToTalk ? QStringLiteral("push_to_talk") : kToggle, code, pendingFlags_,
                            label);
  }
  // Comes last: it clears target_ and the pending key, which the save reads, and restarts the hot
  // keys after the new shortcut is stored.
  cancel();
}

void ShortcutRecorder::setLiveShortcut(const QString& text) {
  if (liveShortcut_ == text) return;
  liveShortcut_ = text;
  emit liveShortcutChanged();
}

void ShortcutRecorder::setShortcutError(const QString& text) {
  if (shortcutError_ == text) return;
  shortcutError_ = text;
  emit shortcutErrorChanged();
}

}  // namespace murmurine::pages
