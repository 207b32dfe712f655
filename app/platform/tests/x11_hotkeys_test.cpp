// The hot keys and the Escape watch on the real display of the test session,
// driven by exact XTest key presses.
#include <QGuiApplication>
#include <QSettings>
#include <QTest>

#include "core/services/global_hotkey_manager.h"
#include "fake_hotkey_clock.h"
#include "platform/global_escape_key_source.h"
#include "platform/key_codes.h"
#include "platform/x11_global_key_source.h"
#include "support/stdout_capture.h"
#include "x11_test_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/X.h>
#include <X11/keysym.h>
// clang-format on

using murmurine::core::FakeHotkeyClock;
using murmurine::core::GlobalHotkeyManager;
using murmurine::core::HotkeyClock;
using murmurine::core::SteadyHotkeyClock;
using murmurine::platform::GlobalEscapeKeySource;
using murmurine::platform::X11GlobalKeySource;
using murmurine::testing::StdoutCapture;
using murmurine::testing::X11TestDisplay;
namespace modifier = murmurine::platform::modifier;

namespace {

// Sends real key presses through XTest and checks which callbacks follow. Events go from the
// server through X11GlobalKeySource to the manager, whose callbacks append words to a Rig's log,
// and the manager cases compare that log in order. Such a case builds its own Rig, sets any custom
// shortcut, calls start and only then presses keys. Expected entries are polled for; the absence
// of one is shown by a fixed wait or by a later key press whose entry must come next.
constexpr quint16 kR = 15;
// The manager takes these numbers while the display takes keysyms: kR is driven by XK_r and kJ by
// XK_j.
constexpr quint16 kJ = 38;

// A running manager on the X11 key source whose callbacks append to a log;
// on a clock that stands still, no hold ever begins.
struct Rig {
  explicit Rig(std::unique_ptr<HotkeyClock> clock = std::make_unique<SteadyHotkeyClock>())
      : manager(&source, std::move(clock)) {
    // The callbacks capture this, so a Rig has to stay where it was built.
    manager.onToggle = [this] { log.append("toggle"); };
    manager.onPushToTalkBegan = [this] {
      log.append("began");
      return true;
    };
    manager.onPushToTalkEnded = [this] { log.append("ended"); };
    manager.onAssistant = [this] { log.append("assistant"); };
  }

  // Declared before the manager, which receives its address: the source is built first and
  // destroyed last.
  X11GlobalKeySource source{XK_Control_R};
  GlobalHotkeyManager manager;
  QStringList log;
};

}  // namespace

class X11HotkeysTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY(display_.isOpen());
  }

  void fnRoleKeyHeldBeginsAfterTheHoldDelay() {
    Rig rig;
    rig.manager.start();
    QVERIFY(display_.pressKey(XK_Control_R));
    // Has to stay shorter than the hold delay, or "began" would already be in the log at the next
    // check.
    QTest::qWait(150);
    QCOMPARE(rig.log, QStringList{});
    QTRY_COMPARE_WITH_TIMEOUT(rig.log, QStringList{"began"}, 5000);
    QVERIFY(display_.releaseKey(XK_Control_R));
    QTRY_COMPARE_WITH_TIMEOUT(rig.log, (QStringList{"began", "ended"}), 5000);
  }

  void fnRoleKeyDoubleTapToggles() {
    Rig rig;
    rig.manager.start();
    QVERIFY(display_.tapKey(XK_Control_R));
    QVERIFY(display_.tapKey(XK_Control_R));
    // Neither tap lasts long enough for a "began". The pair still logs one "ended", and it must
    // come before "toggle".
    QTRY_COMPARE_WITH_TIMEOUT(rig.log, (QStringList{"ended", "toggle"}), 5000);
    // The left Control never plays the Fn role.
    QVERIFY(display_.tapKey(XK_Control_L));
    QVERIFY(display_.tapKey(XK_Control_L));
    QTest::qWait(400);
    QCOMPARE(rig.log, (QStringList{"ended", "toggle"}));
  }

  void customToggleKeyToggles_andItsAutoRepeatDoesNot() {
    Rig rig;
    rig.manager.setToggleShortcut(kR, modifier::kControl | modifier::kShift);
    rig.manager.start();
    QVERIFY(display_.pressKey(XK_Control_L));
    // The shortcut names Shift without a side, so the right key has to satisfy it.
    QVERIFY(display_.pressKey(XK_Shift_R));
    QVERIFY(display_.pressKey(XK_r));
    QVERIFY(display_.pressKey(XK_r));  // what the keyboard's auto-repeat sends
    QTest::qWait(700);                 // and the server's own, if it repeats
    QVERIFY(display_.releaseKey(XK_r));
    QVERIFY(display_.releaseKey(XK_Shift_R));
    // Control is still down and only Shift is up, so this also shows that part of the modifiers is
    // not enough.
    QVERIFY(display_.tapKey(XK_r));  // without the modifiers: not the shortcut
    QVERIFY(display_.releaseKey(XK_Control_L));
    QTest::qWait(300);
    QCOMPARE(rig.log, QStringList{"toggle"});
  }

  void controlSpaceIsGrabbed() {
    Rig rig;
    rig.manager.start();
    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
    QTRY_COMPARE_WITH_TIMEOUT(rig.log, QStringList{"assistant"}, 5000);
    // Held down, it asks once.
    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.pressKey(XK_space));
    // A second press with no release between, as auto-repeat sends it; the wait below leaves room
    // for the server's own repeats.
    QVERIFY(display_.pressKey(XK_space));
    QTest::qWait(700);
    QVERIFY(display_.releaseKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
    QTest::qWait(200);
    // The first entry is from the tap above, the second from the whole hold.
    QCOMPARE(rig.log, (QStringList{"assistant", "assistant"}));
  }

  void controlSpaceHeldByAnotherClientFallsBackToTheKeyStream() {
    // A second connection counts as another client. X gives a key and modifier combination to one
    // client at a time, so the manager's own grab of Control + Space is refused.
    X11TestDisplay other;
    QVERIFY(other.grabKey(XK_space, ControlMask));
    Rig rig;
    // Must exist before start, which is what prints the message.
    StdoutCapture output;
    rig.manager.start();  // reported on standard output, not fatal
    QVERIFY(rig.manager.isRunning());
    // Matched only up to "status=", so the test does not depend on the number that follows.
    QVERIFY(QString::fromStdString(output.text())
                .contains(QStringLiteral("[Assistant] Failed to register hotkey grab (status=")));
    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
    QTRY_COMPARE_WITH_TIMEOUT(rig.log, QStringList{"assistant"}, 5000);
  }

  // Right Ctrl plays the Fn role and stays a Control key: Right Ctrl + Space
  // toggles the assistant as Left Ctrl + Space does, and no release of it
  // after a chord ends anything.
  void rightControlSpaceTogglesTheAssistant() {
    // With the clock standing still, Right Ctrl can stay down for as long as a slow run takes
    // without starting push-to-talk.
    Rig rig(std::make_unique<FakeHotkeyClock>());
    rig.manager.start();
    for (int press = 1; press <= 2; ++press) {
      QVERIFY(display_.pressKey(XK_Control_R));
      QVERIFY(display_.tapKey(XK_space));
      QVERIFY(display_.releaseKey(XK_Control_R));
      // Waits for each chord's entry before the next begins, so a missing one fails in its own
      // round.
      QTRY_COMPARE_WITH_TIMEOUT(rig.log.size(), press, 5000);
    }
    // Left Ctrl + Space after it: anything the releases caused came first.
    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
    QTRY_COMPARE_WITH_TIMEOUT(rig.log.size(), 3, 5000);
    QCOMPARE(rig.log, (QStringList{"assistant", "assistant", "assistant"}));
  }

  void rightControlSpaceReachesTheKeyStreamAsControl() {
    X11TestDisplay other;
    // With the grab taken, the chord can only arrive through the key stream, where Right Ctrl has
    // to count as Control although it plays the Fn role.
    QVERIFY(other.grabKey(XK_space, ControlMask));
    Rig rig(std::make_unique<FakeHotkeyClock>());
    rig.manager.start();
    QVERIFY(display_.pressKey(XK_Control_R));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_R));
    QTRY_COMPARE_WITH_TIMEOUT(rig.log, QStringList{"assistant"}, 5000);
  }

  void aRightControlChordDuringADoubleTapDictationEndsNothing() {
    Rig rig(std::make_unique<FakeHotkeyClock>());
    rig.manager.start();
    QVERIFY(display_.tapKey(XK_Control_R));
    QVERIFY(display_.tapKey(XK_Control_R));
    QTRY_COMPARE_WITH_TIMEOUT(rig.log, (QStringList{"ended", "toggle"}), 5000);
    QVERIFY(display_.pressKey(XK_Control_R));
    QVERIFY(display_.tapKey(XK_c));
    // Another modifier goes down and up while Right Ctrl is held, so the role's key sees a
    // modifier change as well as an ordinary key.
    QVERIFY(display_.pressKey(XK_Shift_L));
    QVERIFY(display_.releaseKey(XK_Shift_L));
    QVERIFY(display_.releaseKey(XK_Control_R));
    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
    // Left Ctrl + Space serves as an end mark. Had the chord logged an "ended", that would be the
    // third entry and the comparison below would fail.
    QTRY_COMPARE_WITH_TIMEOUT(rig.log.size(), 3, 5000);
    QCOMPARE(rig.log, (QStringList{"ended", "toggle", "assistant"}));
  }

  // The shortcut recorder stores Right Ctrl + J as Control + J.
  void aControlShortcutFiresWithRightControl() {
    Rig rig(std::make_unique<FakeHotkeyClock>());
    rig.manager.setToggleShortcut(kJ, modifier::kControl);
    rig.manager.start();
    QVERIFY(display_.pressKey(XK_Control_R));
    QVERIFY(display_.tapKey(XK_j));
    QVERIFY(display_.releaseKey(XK_Control_R));
    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
    // The assistant entry is again the end mark: an "ended" from releasing Right Ctrl would stand
    // between the two words.
    QTRY_COMPARE_WITH_TIMEOUT(rig.log.size(), 2, 5000);
    QCOMPARE(rig.log, (QStringList{"toggle", "assistant"}));
  }

  void escapeWatchReportsEachPressWhileItLives() {
    X11GlobalKeySource source(XK_Control_R);
    GlobalEscapeKeySource escapes(source);
    int count = 0;
    // The watch lasts as long as the returned object. The callback refers to count, which is
    // declared first and so outlives it.
    auto watch = escapes.watchEscape([&] { ++count; });
    QVERIFY(watch);
    QVERIFY(display_.tapKey(XK_Escape));
    // An ordinary key between the two Escapes, which must not raise the count.
    QVERIFY(display_.tapKey(XK_a));
    QVERIFY(display_.tapKey(XK_Escape));
    QTRY_COMPARE_WITH_TIMEOUT(count, 2, 5000);
    watch.reset();
    QVERIFY(display_.tapKey(XK_Escape));
    QTest::qWait(300);
    QCOMPARE(count, 2);
  }

  void fnRoleKeyComesFromTheUserDefault() {
    QSettings defaults;
    // Relies on the setting being absent at the start, which is why the case removes it at the
    // end.
    QCOMPARE(X11GlobalKeySource::fnRoleKeysym(defaults), (unsigned long)XK_Control_R);
    defaults.setValue("mu.fnKey", "Alt_R");
    QCOMPARE(X11GlobalKeySource::fnRoleKeysym(defaults), (unsigned long)XK_Alt_R);
    // A name that matches no key falls back to Right Ctrl, not to the Alt_R stored before it.
    defaults.setValue("mu.fnKey", "NoSuchKey");
    QCOMPARE(X11GlobalKeySource::fnRoleKeysym(defaults), (unsigned long)XK_Control_R);
    defaults.remove("mu.fnKey");
  }

 private:
  X11TestDisplay display_;
};

QTEST_MAIN(X11HotkeysTest)
#include "x11_hotkeys_test.moc"
