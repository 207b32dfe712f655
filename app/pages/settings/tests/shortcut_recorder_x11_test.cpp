// Recording a shortcut from real key events: XTest presses the keys on the
// test display while a window of the application has the focus, and the
// desktop's keys then start a recording with the new shortcut.
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include "desktop_app_state.h"
#include "pages/settings/shortcut_recorder.h"
#include "platform/key_codes.h"
#include "x11_test_display.h"

using murmurine::core::AppState;
using murmurine::core::DictationState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::DesktopAppState;
using murmurine::pages::ShortcutRecorder;
using murmurine::testing::X11TestDisplay;
namespace modifier = murmurine::platform::modifier;
using murmurine::platform::x11KeyCodeFromKeyCode;

namespace {

// X11 keysyms, which name what a key produces; the key codes further down name where it sits. The
// right Control key is taken from the rig's constant so that the test presses the same key that
// plays the Fn role there.
constexpr unsigned long kControlL = 0xffe3;
constexpr unsigned long kControlR = DesktopAppState::kFnRoleKeysym;
constexpr unsigned long kAltL = 0xffe9;
constexpr unsigned long kEscape = 0xff1b;
constexpr unsigned long kLetterJ = 0x6a;
constexpr unsigned long kLetterK = 0x6b;
constexpr unsigned long kShiftL = 0xffe1;
// Key codes of two places: the digit 1 and the key that types Z on a US keyboard.
constexpr quint16 kDigitOnePlace = 18;
// These pass through x11KeyCodeFromKeyCode() before they are pressed.
constexpr quint16 kZPlace = 6;

// Gives the test display's keyboard the comma-separated layouts.
bool setLayouts(const QString& layouts) {
  // True only when the program ended normally with code 0 within 10 s. A program that cannot be
  // started also gives false, since there is nothing to wait for.
  QProcess setxkbmap;
  setxkbmap.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts});
  return setxkbmap.waitForFinished(10000) && setxkbmap.exitStatus() == QProcess::NormalExit &&
         setxkbmap.exitCode() == 0;
}

}  // namespace

// Key events travel through the X server and the event loop, so results appear some time after a
// press. That is why the checks poll with QTRY_ macros wherever the recorder or the desktop has to
// catch up.
class ShortcutRecorderX11Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(display_.isOpen());
    desktop_ = std::make_unique<DesktopAppState>();
    state_ = desktop_->state.get();
    rig_ = &desktop_->rig;
    // Signing in completes in the event loop; the tests start recordings of speech, so they wait
    // for it first.
    QTRY_VERIFY_WITH_TIMEOUT(state_->isAuthenticated(), 5000);
    recorder_ = std::make_unique<ShortcutRecorder>();
    recorder_->setAppState(state_);
    window_ = std::make_unique<QWindow>();
    window_->setGeometry(40, 40, 200, 120);
    window_->show();
    window_->requestActivate();
    // Simulated keys go to whichever window has the focus. Pressing before this window has it
    // would send them elsewhere and the recorder would see nothing.
    QTRY_COMPARE(QGuiApplication::focusWindow(), window_.get());
  }
  // The desktop state owns what the recorder points to, so it is released last.
  void cleanup() {
    window_.reset();
    recorder_.reset();
    desktop_.reset();
  }

  void controlAltKIsStoredAsItsPlaceAndFlags() {
    recorder_->toggleRecording(QStringLiteral("pushToTalk"));
    QVERIFY(display_.pressKey(kControlL));
    QVERIFY(display_.pressKey(kAltL));
    // Waiting here shows that both modifiers were handled before K arrives.
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325"));
    QVERIFY(display_.pressKey(kLetterK));
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325K"));
    // K goes up first, while both modifiers are held, and that release commits; the two that
    // follow find the recording already over.
    QVERIFY(display_.releaseKey(kLetterK));
    QVERIFY(display_.releaseKey(kAltL));
    QVERIFY(display_.releaseKey(kControlL));
    // The target empties at the commit, so the stored values are read only after this.
    QTRY_COMPARE(recorder_->target(), QString());

    QCOMPARE(state_->settings().shortcutPushToTalk, QStringLiteral("\u2303\u2325K"));
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.ptt.keyCode").toInt(), 40);
    // Real events may carry device-dependent bits as well, so only the device-independent part is
    // compared.
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.ptt.flags").toULongLong() & modifier::kDeviceIndependentMask,
             modifier::kControl | modifier::kOption);
    QVERIFY(state_->hotkeyManager().isRunning());
  }

  // The recorded toggle works at once, from another application's window.
  void theNewToggleStartsARecordingElsewhere() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    QVERIFY(display_.pressKey(kControlL));
    QVERIFY(display_.pressKey(kAltL));
    QVERIFY(display_.pressKey(kLetterK));
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("\u2303\u2325K"));
    QVERIFY(display_.releaseKey(kLetterK));
    QVERIFY(display_.releaseKey(kAltL));
    QVERIFY(display_.releaseKey(kControlL));
    QTRY_COMPARE(recorder_->target(), QString());
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.toggle.keyCode").toInt(), 40);

    // This window takes the focus away from the application, so the keys below can only reach it
    // through the desktop's hot keys, not through the recorder's window.
    const auto other = display_.createFocusWindow(QRect(300, 300, 200, 100), Qt::darkGreen, "Other application");
    QTRY_COMPARE(display_.activeWindow(), other);
    // The custom keys act only while another application is in front.
    QTRY_VERIFY(QGuiApplication::applicationState() != Qt::ApplicationActive);
    QVERIFY(display_.pressKey(kControlL));
    QVERIFY(display_.pressKey(kAltL));
    QVERIFY(display_.tapKey(kLetterK));
    QVERIFY(display_.releaseKey(kAltL));
    QVERIFY(display_.releaseKey(kControlL));
    // The start is asynchronous too, hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(state_->isRecording(), 5000);
    // Cancelling and waiting leaves the state idle before cleanup() takes it down.
    state_->cancelRecording();
    QTRY_VERIFY(!state_->isRecording());
    display_.destroyWindow(other);
  }

  // Right Ctrl plays the Fn role and is a Control key: held with J it
  // records Control + J, which then works from another application.
  void aShortcutRecordedWithTheFnRoleKeyFires() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    // Pressed alone this key would record Fn. With J added it has to count as a plain Control
    // instead.
    QVERIFY(display_.pressKey(kControlR));
    QVERIFY(display_.pressKey(kLetterJ));
    QVERIFY(display_.releaseKey(kLetterJ));
    QVERIFY(display_.releaseKey(kControlR));
    QTRY_COMPARE(recorder_->target(), QString());
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.toggle.keyCode").toInt(), 38);
    // Equality with Control alone means that no other device-independent bit may be stored beside
    // it.
    QCOMPARE(rig_->userDefaults.value("mu.shortcut.toggle.flags").toULongLong() & modifier::kDeviceIndependentMask,
             modifier::kControl);

    const auto other = display_.createFocusWindow(QRect(300, 300, 200, 100), Qt::darkGreen, "Other application");
    QTRY_COMPARE(display_.activeWindow(), other);
    QTRY_VERIFY(QGuiApplication::applicationState() != Qt::ApplicationActive);
    QVERIFY(display_.pressKey(kControlR));
    QVERIFY(display_.tapKey(kLetterJ));
    QVERIFY(display_.releaseKey(kControlR));
    QTRY_VERIFY_WITH_TIMEOUT(state_->isRecording(), 5000);
    state_->cancelRecording();
    QTRY_VERIFY(!state_->isRecording());
    display_.destroyWindow(other);
  }

  // A key is named by what its place types alone in the layout active at the
  // press: after the server's keymap changed and after a switch of group.
  void labelsFollowTheActiveLayout() {
    // The layout belongs to the X server and would outlast this test. The guard puts it back even
    // when a failed check returns early, as the other tests look keys up by what they type.
    const auto backToUs = qScopeGuard([this] {
      (void)display_.lockKeyboardGroup(0);
      setLayouts(QStringLiteral("us"));
    });
    // One recording: the layouts to load, which of them is active, the key to press with Control
    // and Shift, and the label expected.
    struct Step {
      QString layouts;
      unsigned int group;
      quint16 place;
      QString label;
    };
    // Shift is held but must not alter the name: on the US layout the digit key stays 1 and does
    // not become an exclamation mark. The key typing Z in the US types Y in Germany, and the
    // French digit key types & alone. The last two rows load the same keymap and differ only in
    // group, so a label kept from the previous step would fail.
    const Step steps[] = {
        {QStringLiteral("us"), 0, kDigitOnePlace, QStringLiteral("\u2303\u21E71")},
        {QStringLiteral("de"), 0, kZPlace, QStringLiteral("\u2303\u21E7Y")},
        {QStringLiteral("fr"), 0, kDigitOnePlace, QStringLiteral("\u2303\u21E7&")},
        {QStringLiteral("us,de"), 0, kZPlace, QStringLiteral("\u2303\u21E7Z")},
        {QStringLiteral("us,de"), 1, kZPlace, QStringLiteral("\u2303\u21E7Y")},
    };
    for (const Step& step : steps) {
      QVERIFY(setLayouts(step.layouts));
      // The group is an index into the layouts just loaded, so group 1 means something only after
      // "us,de" is in place.
      QVERIFY(display_.lockKeyboardGroup(step.group));
      // The key is pressed by its position. A keysym would move to another key as the layout
      // changes, and the test would then follow the letter rather than the place.
      const unsigned int x11KeyCode = *x11KeyCodeFromKeyCode(step.place);
      recorder_->toggleRecording(QStringLiteral("pushToTalk"));
      QVERIFY(display_.pressKey(kControlL));
      QVERIFY(display_.pressKey(kShiftL));
      QVERIFY(display_.pressKeyCode(x11KeyCode));
      QTRY_COMPARE(recorder_->liveShortcut(), step.label);
      QVERIFY(display_.releaseKeyCode(x11KeyCode));
      QVERIFY(display_.releaseKey(kShiftL));
      QVERIFY(display_.releaseKey(kControlL));
      // The next step must not begin until this recording is over: toggling the same target during
      // a recording ends it instead of starting one.
      QTRY_COMPARE(recorder_->target(), QString());
      QCOMPARE(state_->settings().shortcutPushToTalk, step.label);
    }
  }

  void theFnRoleKeyAndEscape() {
    recorder_->toggleRecording(QStringLiteral("toggle"));
    QVERIFY(display_.pressKey(kControlR));
    // Alone, right Control shows as Fn and not as the Control sign.
    QTRY_COMPARE(recorder_->liveShortcut(), QStringLiteral("fn fn"));
    QVERIFY(display_.releaseKey(kControlR));
    QTRY_COMPARE(recorder_->target(), QString());
    QCOMPARE(state_->settings().shortcutToggle, QStringLiteral("fn fn"));

    recorder_->toggleRecording(QStringLiteral("toggle"));
    // Escape is pressed with nothing else held and ends the recording without being taken as a
    // shortcut.
    QVERIFY(display_.tapKey(kEscape));
    QTRY_COMPARE(recorder_->target(), QString());
    QVERIFY(state_->hotkeyManager().isRunning());
  }

 private:
  // One connection to the display serves the whole class, while the members below are built anew
  // for each test.
  X11TestDisplay display_;
  std::unique_ptr<DesktopAppState> desktop_;
  // Both point into desktop_ and are valid only between init() and cleanup().
  AppState* state_ = nullptr;
  AppStateRig* rig_ = nullptr;
  std::unique_ptr<ShortcutRecorder> recorder_;
  std::unique_ptr<QWindow> window_;
};

QTEST_MAIN(ShortcutRecorderX11Test)
#include "shortcut_recorder_x11_test.moc"
