// Recording a shortcut: what is stored, what is refused, and that the global
// hot keys stop while it records and always run again after.
#include "pages/settings/shortcut_recorder.h"

#include <QSignalSpy>
#include <QTest>

#include "app_state_rig.h"
#include "platform/key_codes.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::pages::RecordedKey;
using murmurine::pages::ShortcutRecorder;
namespace modifier = murmurine::platform::modifier;

namespace {

// Zero is a real code here (kA), so a code of 0 cannot be taken to mean that no key was pressed.
constexpr quint16 kK = 40;
constexpr quint16 kA = 0;
constexpr quint16 kF5 = 96;
constexpr quint16 kControl = 59;
constexpr quint16 kOption = 58;
constexpr quint16 kCapsLock = 57;

// The flags are the modifier state with the key down, so a modifier's own press already carries
// its bit. Keys that need no typed text for their label, such as F5 or Control, leave chars empty.
RecordedKey press(quint16 code, quint64 flags, const QString& chars = {}) {
  return {RecordedKey::Kind::Press, code, flags, chars};
}
// The flags are those left after the key went up: releasing Option while Control is held passes
// Control alone. A release carries no text, so the label has to come from the press.
RecordedKey release(quint16 code, quint64 flags) { return {RecordedKey::Kind::Release, code, flags, {}}; }

}  // namespace

// Hand-made key events go straight into the recorder, so no window or focus is needed. Results are
// read from the recorder's own properties, the settings text, the stored defaults and the hot key
// manager.
class ShortcutRecorderTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and again before each data row, so no shortcut
  // stored by one row is seen by the next.
  void init() {
    rig_ = std::make_unique<AppStateRig>();
    state_ = &rig_->start();
    recorder_ = std::make_unique<ShortcutRecorder>();
    recorder_->setAppState(state_);
  }
  // The recorder was given the state that the rig started, so it goes first. When a test has
  // already destroyed the recorder, its reset does nothing.
  void cleanup() {
    recorder_.reset();
    rig_.reset();
  }

  void controlOptionKIsStoredWithItsWholeFlagWord() {
    QVERIFY(state_->hotkeyManager().isRunning());
    recorder_->toggleRecording(QStringLiteral("pushToTalk"));
    QVERIFY(!state_->hotkeyManager().isRunning());
    // The stored flags are compared as a whole word further down, so a recorder that masked this
    // extra bit away would fail.
    const quint64 flags = modifier::kControl | modifier::kOption | 0x100;  // a device-dependent bit too
    // Modifiers alone only fill the live label; nothing is committed until another key is pressed
    // and released.
    recorder_->handle(press(kControl, modifier::kControl));
    recorder_->handle(press(kOption, modifier::kControl | modifier::kOption));
    QCOMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325"));
    recorder_->handle(press(kK, flags, QStringLiteral("K")));
    QCOMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325K"));
    // The release of the last key pressed, with its modifiers still down, is what commits and ends
    // the recording.
    recorder_->handle(release(kK, flags));

    QCOMPARE(recorder_->target(), QString());
    QCOMPARE(state_->settings().shortcutPushToTalk, QStringLiteral("\u2303\u2325K"));
    // A shortcut lives in three places that must agree: the label in the settings, code and flags
    // in the defaults, and the key the manager listens for.
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.ptt.keyCode").toInt(), 40);
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.ptt.flags").toULongLong(), flags);
    QCOMPARE(state_->hotkeyManager().pushToTalkKey()->keyCode, kK);
    QVERIFY(state_->hotkeyManager().isRunning());
  }

  // The label saved is the committed keys', though a modifier went up first.
  void theLabelIsTheCommittedKeys() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    const quint64 both = modifier::kControl | modifier::kOption;
    recorder_->handle(press(kK, both, QStringLiteral("K")));
    // Option goes up while K is still down. The live label follows the keys held and shrinks to
    // Control, but the combination caught at K's press is kept and is what K's release stores,
    // flags included.
    recorder_->handle(release(kOption, modifier::kControl));
    QCOMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303"));
    recorder_->handle(release(kK, modifier::kControl));
    QCOMPARE(state_->settings().shortcutToggle, QStringLiteral("\u2303\u2325K"));
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.toggle.keyCode").toInt(), 40);
    QCOMPARE(state_->hotkeyManager().toggleKey()->flags, both);
  }

  void aKeyWithoutModifierIsRefusedForAWhile() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    QSignalSpy errors(recorder_.get(), &ShortcutRecorder::shortcutErrorChanged);
    // A letter without a modifier is turned down at its release. The recording stays open for
    // another try, so the hot keys remain stopped.
    recorder_->handle(press(kA, 0, QStringLiteral("A")));
    recorder_->handle(release(kA, 0));
    QCOMPARE(recorder_->shortcutError(), QStringLiteral("Add a modifier key (Ctrl, Alt, Shift, or Super)"));
    QCOMPARE(recorder_->target(), QStringLiteral("toggle"));
    QCOMPARE(recorder_->liveShortcut(), QStringLiteral("A"));
    QVERIFY(!state_->hotkeyManager().isRunning());
    // A second refusal restarts the one clearing.
    QTest::qWait(1500);
    recorder_->handle(press(kA, 0, QStringLiteral("A")));
    recorder_->handle(release(kA, 0));
    // Now about 3 s have passed since the first refusal but only 1.5 s since the second. The
    // message must still be there, then vanish within 2 s more, so it lasts between roughly 1.5
    // and 3.5 s after the latest refusal.
    QTest::qWait(1500);
    QVERIFY(!recorder_->shortcutError().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(recorder_->shortcutError(), QString(), 2000);
    QCOMPARE(state_->settings().shortcutToggle, QStringLiteral("fn fn"));
  }

  void standAloneKeysAndTheFnKey() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    // A function key is accepted with no modifier at all, and gets its name from its code since no
    // text comes with it.
    recorder_->handle(press(kF5, 0));
    recorder_->handle(release(kF5, 0));
    QCOMPARE(state_->settings().shortcutToggle, QStringLiteral("F5"));
    QVERIFY(rig_->userDefaults.contains("mu.shortcut.toggle.keyCode"));

    // F5 is stored at this point, so recording Fn must remove an existing code and flags, not
    // merely write none.
    recorder_->toggleRecording(QStringLiteral("toggle"));
    recorder_->handle(press(63, modifier::kFunction));
    QCOMPARE(recorder_->liveShortcut(), QStringLiteral("fn fn"));
    recorder_->handle(release(63, 0));
    QCOMPARE(state_->settings().shortcutToggle, QStringLiteral("fn fn"));
    QVERIFY(!rig_->userDefaults.contains("mu.shortcut.toggle.keyCode"));
    QVERIFY(!rig_->userDefaults.contains("mu.shortcut.toggle.flags"));
    QVERIFY(!state_->hotkeyManager().toggleKey());

    // The same key reads differently by target: "fn fn" for the toggle, "Hold Fn" for push to
    // talk.
    recorder_->toggleRecording(QStringLiteral("pushToTalk"));
    recorder_->handle(press(63, modifier::kFunction));
    recorder_->handle(release(63, 0));
    QCOMPARE(state_->settings().shortcutPushToTalk, QStringLiteral("Hold Fn"));
  }

  void controlSpaceIsTheAssistantsKey_data() {
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Control") << modifier::kControl << false;
    // Caps Lock does not make a different combination, so this row is refused like plain Control,
    // whereas Shift in the next row does.
    QTest::newRow("Control with Caps Lock on") << (modifier::kControl | modifier::kCapsLock) << false;
    QTest::newRow("Control Shift") << (modifier::kControl | modifier::kShift) << true;
  }
  void controlSpaceIsTheAssistantsKey() {
    QFETCH(quint64, flags);
    QFETCH(bool, stored);
    recorder_->toggleRecording(QStringLiteral("toggle"));
    recorder_->handle(press(49, flags, QStringLiteral(" ")));
    recorder_->handle(release(49, flags));
    // Even a refused Control + Space ends the recording, unlike a bare letter, which leaves it
    // open.
    QCOMPARE(recorder_->target(), QString());
    QCOMPARE(rig_->userDefaults.contains("mu.shortcut.toggle.keyCode"), stored);
    QCOMPARE(state_->settings().shortcutToggle != QStringLiteral("fn fn"), stored);
    QVERIFY(state_->hotkeyManager().isRunning());
  }

  // Each way a recording ends brings the global hot keys back, unchanged.
  void everyEndRestoresTheHotKeys_data() {
    // The numbers select the branch of the switch in the test below.
    QTest::addColumn<int>("ending");
    QTest::newRow("Escape") << 0;
    QTest::newRow("second click") << 1;
    QTest::newRow("restore defaults") << 2;
    QTest::newRow("sign-out") << 3;
    QTest::newRow("the page goes away") << 4;
  }
  void everyEndRestoresTheHotKeys() {
    QFETCH(int, ending);
    recorder_->toggleRecording(QStringLiteral("pushToTalk"));
    // K is pressed but not released, so each ending finds a combination waiting that it must drop.
    recorder_->handle(press(kK, modifier::kControl, QStringLiteral("K")));
    QVERIFY(!state_->hotkeyManager().isRunning());
    switch (ending) {
      case 0:
        // Escape ends the recording even with Control held; it is not taken as Control + Escape.
        recorder_->handle(press(53, modifier::kControl));
        break;
      case 1:
        recorder_->toggleRecording(QStringLiteral("pushToTalk"));
        break;
      case 2:
        recorder_->restoreDefaults();
        break;
      case 3:
        state_->logout();
        break;
      case 4:
        // The destructor alone has to start the hot keys again. The recorder's properties can then
        // no longer be read, hence the null check after the switch.
        recorder_.reset();
        break;
    }
    QVERIFY(state_->hotkeyManager().isRunning());
    if (recorder_) {
      QCOMPARE(recorder_->target(), QString());
      QCOMPARE(recorder_->liveShortcut(), QString());
    }
    QCOMPARE(state_->settings().shortcutPushToTalk, QStringLiteral("Hold Fn"));
    QVERIFY(!rig_->userDefaults.contains("mu.shortcut.ptt.keyCode"));
  }

  void releasesThatDoNotCommit() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    // Control goes up before K: the live label empties and K's release is ignored.
    recorder_->handle(press(kControl, modifier::kControl));
    recorder_->handle(press(kK, modifier::kControl, QStringLiteral("K")));
    // With no modifier left the waiting K is dropped as well, although the key itself is still
    // down.
    recorder_->handle(release(kControl, 0));
    QCOMPARE(recorder_->liveShortcut(), QString());
    recorder_->handle(release(kK, 0));
    QCOMPARE(recorder_->target(), QStringLiteral("toggle"));
    // The release of another key than the last one pressed.
    recorder_->handle(press(kK, modifier::kControl, QStringLiteral("K")));
    recorder_->handle(release(kA, modifier::kControl));
    QCOMPARE(recorder_->target(), QStringLiteral("toggle"));
    // A key without a name changes nothing.
    recorder_->handle(press(90, modifier::kControl));
    QCOMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303K"));
    // Caps Lock is a modifier key, not a shortcut key.
    recorder_->handle(press(kCapsLock, modifier::kControl | modifier::kCapsLock));
    // The label falls back to Control alone: Caps Lock adds no sign of its own and replaces the K
    // that was waiting.
    QCOMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303"));
    QCOMPARE(state_->settings().shortcutToggle, QStringLiteral("fn fn"));
  }

  void movingToTheOtherTargetStartsAfresh() {
    recorder_->toggleRecording(QStringLiteral("pushToTalk"));
    recorder_->handle(press(kK, modifier::kControl, QStringLiteral("K")));
    // Asking for the other target while recording switches over instead of ending, so the hot keys
    // stay stopped throughout.
    recorder_->toggleRecording(QStringLiteral("toggle"));
    QCOMPARE(recorder_->target(), QStringLiteral("toggle"));
    QCOMPARE(recorder_->liveShortcut(), QString());
    QVERIFY(!state_->hotkeyManager().isRunning());
    // This K was pressed for the earlier target; its release must not commit anything to the new
    // one.
    recorder_->handle(release(kK, modifier::kControl));
    QCOMPARE(recorder_->target(), QStringLiteral("toggle"));
  }

 private:
  // Members are destroyed in reverse order, so the recorder goes before the rig even without
  // cleanup(). The state pointer is borrowed from the rig and owns nothing.
  std::unique_ptr<AppStateRig> rig_;
  AppState* state_ = nullptr;
  std::unique_ptr<ShortcutRecorder> recorder_;
};

QTEST_MAIN(ShortcutRecorderTest)
#include "shortcut_recorder_test.moc"
