/*
 * Drives the hot-key manager with scripted key events on a clock that stands still between steps,
 * and compares a time-stamped log of its callbacks with the expected one. A data row gets a fresh
 * Rig, starts the manager and plays its script through the fake source. Posted work is flushed
 * after each step, so a callback is logged at the time of the event that caused it. The later
 * tests check which watches exist and what stopping or destroying the manager cancels.
 */
#include "core/services/global_hotkey_manager.h"

#include <QCoreApplication>
#include <QTest>

#include "fake_global_key_source.h"
#include "fake_hotkey_clock.h"

using murmurine::core::FakeHotkeyClock;
using murmurine::core::GlobalHotkeyManager;
using murmurine::platform::FakeGlobalKeySource;
using murmurine::platform::KeyEvent;
namespace key = murmurine::platform::key;
namespace modifier = murmurine::platform::modifier;

namespace {

constexpr quint16 kC = 8;
constexpr quint16 kR = 15;
constexpr quint16 kT = 17;
using Kind = KeyEvent::Kind;
// The Fn-role key held is Right Ctrl: the function flag and Control.
constexpr quint64 kFnHeld = modifier::kFunction | modifier::kControl;

// The events a script names. The custom toggle key is Control+R, the custom
// push-to-talk key Option+T; "fn..." events happen while the Fn-role key is
// held.
const QHash<QString, KeyEvent> kEvents{
    {"fn+", {Kind::FlagsChanged, key::kFunction, modifier::kFunction}},
    {"fn-", {Kind::FlagsChanged, key::kFunction, 0}},
    {"shift+", {Kind::FlagsChanged, key::kShift, modifier::kShift}},
    {"shift-", {Kind::FlagsChanged, key::kShift, 0}},
    {"tog", {Kind::KeyDown, kR, modifier::kControl}},
    {"tog*", {Kind::KeyDown, kR, modifier::kControl, true}},
    {"tog-", {Kind::KeyUp, kR, modifier::kControl}},
    {"togCaps", {Kind::KeyDown, kR, modifier::kControl | modifier::kCapsLock}},
    {"togShift", {Kind::KeyDown, kR, modifier::kControl | modifier::kShift}},
    {"ptt", {Kind::KeyDown, kT, modifier::kOption}},
    {"ptt*", {Kind::KeyDown, kT, modifier::kOption, true}},
    {"ptt-", {Kind::KeyUp, kT, modifier::kShift}},
    {"ctrlSpace", {Kind::KeyDown, key::kSpace, modifier::kControl}},
    {"ctrlSpace*", {Kind::KeyDown, key::kSpace, modifier::kControl, true}},
    {"ctrlShiftSpace", {Kind::KeyDown, key::kSpace, modifier::kControl | modifier::kShift}},
    {"space", {Kind::KeyDown, key::kSpace, 0}},
    {"fnC", {Kind::KeyDown, kC, kFnHeld}},
    {"fnC*", {Kind::KeyDown, kC, kFnHeld, true}},
    {"fnC-", {Kind::KeyUp, kC, kFnHeld}},
    {"fnSpace", {Kind::KeyDown, key::kSpace, kFnHeld}},
    {"fnTog", {Kind::KeyDown, kR, kFnHeld}},
    {"fnShift+", {Kind::FlagsChanged, key::kShift, kFnHeld | modifier::kShift}},
    {"fnShift-", {Kind::FlagsChanged, key::kShift, kFnHeld}},
};

// A manager on a fake key source and clock, with a log of its callbacks as
// "milliseconds name".
struct Rig {
  // Declared before the manager and so destroyed after it: the manager's watches remove themselves
  // from the source as they die.
  FakeGlobalKeySource source;
  // The manager owns the clock from the next line on; this pointer only lets the test move it.
  FakeHotkeyClock* clock = new FakeHotkeyClock;
  GlobalHotkeyManager manager{&source, std::unique_ptr<FakeHotkeyClock>(clock)};
  QStringList log;
  std::chrono::milliseconds origin = clock->now();
  // What the push-to-talk begin answers: whether a recording began.
  bool beginsRecording = true;

  Rig() {
    const auto record = [this](const char* name) {
      // The time is read when the callback runs, not when it is made.
      return [this, name] { log.append(QStringLiteral("%1 %2").arg((clock->now() - origin).count()).arg(name)); };
    };
    manager.onToggle = record("toggle");
    manager.onPushToTalkBegan = [this, began = record("began")] {
      began();
      return beginsRecording;
    };
    manager.onPushToTalkEnded = record("ended");
    manager.onAssistant = record("assistant");
  }

  // "0 fn+; 350 fn-": each step at its time after the start; posted
  // callbacks run before the next step.
  void run(const QString& script) {
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
      const QStringList parts = step.trimmed().split(' ');
      advanceTo(parts[0].toInt());
      if (parts[1] == QLatin1String("grab")) {
        // A failed check leaves only run(); the calling test still goes on to compare the log.
        QVERIFY(source.pressGrabbedKey());
      } else {
        QVERIFY2(kEvents.contains(parts[1]), qPrintable(parts[1]));
        source.send(kEvents[parts[1]]);
      }
      QCoreApplication::sendPostedEvents();
    }
    // Running on to 5 s exposes a hold that a release failed to cancel: after "0 fn+; 100 fn-" it
    // would add "300 began".
    advanceTo(5000);
  }
  void advanceTo(int milliseconds) {
    // Timer work on the way sees its own due time, but what it posts is logged at the target time.
    // The "300 began" of a script that steps from 0 to 350 thus needs the hold to call back
    // straight from the timer; posted, it would read 350.
    clock->advanceTo(origin + std::chrono::milliseconds(milliseconds));
    QCoreApplication::sendPostedEvents();
  }
};

}  // namespace

class GlobalHotkeyManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void gestures_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Fn held 0.35 s") << "0 fn+; 350 fn-" << QStringList{"300 began", "350 ended"};
    // A lone tap sends an end without a begin, so the receiver has to accept one.
    QTest::newRow("Fn tapped") << "0 fn+; 100 fn-" << QStringList{"100 ended"};
    // The toggle comes on the second press, 250 ms after the first, and that press's release sends
    // no end.
    QTest::newRow("double tap") << "0 fn+; 100 fn-; 250 fn+; 300 fn-" << QStringList{"100 ended", "250 toggle"};
    // The interval runs from press to press and must be under 300 ms; at exactly 300 the press
    // starts a new hold, due at 600.
    QTest::newRow("second press exactly 0.3 s later holds")
        << "0 fn+; 100 fn-; 300 fn+; 700 fn-" << QStringList{"100 ended", "600 began", "700 ended"};
    // A toggle uses up both presses: the third, only 100 ms after the second, does not toggle
    // again but begins a hold at 200 + 300.
    QTest::newRow("three quick presses") << "0 fn+; 50 fn-; 100 fn+; 150 fn-; 200 fn+; 600 fn-"
                                         << QStringList{"50 ended", "100 toggle", "500 began", "600 ended"};
    QTest::newRow("other modifiers never reach the Fn logic") << "0 shift+; 400 shift-" << QStringList{};
    // Both ways to toggle share one debounce: 250 is only 150 ms after the toggle at 100.
    QTest::newRow("double tap then the custom toggle within 0.2 s")
        << "0 fn+; 50 fn-; 100 fn+; 150 fn-; 250 tog" << QStringList{"50 ended", "100 toggle"};
    QTest::newRow("custom toggle, again after the debounce")
        << "0 tog; 100 tog-; 300 tog" << QStringList{"0 toggle", "300 toggle"};
    // The repeat at 600 lies well past the 200 ms debounce, so only the repeat mark can keep it
    // from toggling.
    QTest::newRow("auto-repeat of a held toggle key toggles once")
        << "0 tog; 250 tog*; 280 tog*; 600 tog*; 900 tog-" << QStringList{"0 toggle"};
    QTest::newRow("custom toggle needs its exact flags") << "0 togCaps; 400 togShift" << QStringList{};
    // The release carries Shift instead of Option: it is matched by key code alone, or letting go
    // of the modifier first would leave push-to-talk running.
    QTest::newRow("push-to-talk key: one begin, release with any modifiers")
        << "0 ptt; 300 ptt*; 330 ptt*; 800 ptt-" << QStringList{"0 began", "800 ended"};
    // While the grab lives, the same key seen in the stream raises nothing.
    QTest::newRow("the grabbed assistant key") << "0 grab; 40 ctrlSpace" << QStringList{"0 assistant"};
  }
  void gestures() {
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    Rig rig;
    // The extra low bits are masked away on setting; kept, they would stop "tog", which carries
    // Control alone, from matching.
    rig.manager.setToggleShortcut(kR, modifier::kControl | 0x0102);
    rig.manager.setPushToTalkShortcut(kT, modifier::kOption);
    rig.manager.start();
    rig.run(script);
    QCOMPARE(rig.log, expected);
  }

  // Right Ctrl plays the Fn role and is a Control key too: a chord with it is
  // a shortcut of another application, never a dictation gesture.
  void fnRoleKeyChords_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("beginsRecording");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a key pressed within the hold delay")
        << "0 fn+; 100 fnC; 150 fnC-; 400 fn-" << true << QStringList{};
    // A flags change is a press when the key's own flag is set in it, and a release when it is
    // not, as in the next row.
    QTest::newRow("a modifier pressed within the hold delay")
        << "0 fn+; 100 fnShift+; 150 fnShift-; 200 fn-" << true << QStringList{};
    QTest::newRow("a modifier released is no press")
        << "0 fn+; 100 fnShift-; 200 fn-" << true << QStringList{"200 ended"};
    QTest::newRow("the repeat of a key held before is no press")
        << "0 fn+; 100 fnC*; 200 fn-" << true << QStringList{"200 ended"};
    // The presses are 200 ms apart, yet the chord wipes the first one from the double-tap count.
    QTest::newRow("a chord counts for no double tap")
        << "0 fn+; 50 fnC; 100 fn-; 200 fn+; 250 fn-" << true << QStringList{"250 ended"};
    // The stream event marks the chord and the grab fires the assistant, so both are sent at the
    // same time.
    QTest::newRow("the assistant key: its release ends nothing")
        << "0 fn+; 100 fnSpace; 100 grab; 200 fn-" << true << QStringList{"100 assistant"};
    QTest::newRow("the assistant key, pressed again to end it")
        << "0 fn+; 100 fnSpace; 100 grab; 200 fn-; 3000 fn+; 3100 fnSpace; 3100 grab; 3200 fn-" << true
        << QStringList{"100 assistant", "3100 assistant"};
    // The event carries the function flag besides Control and still matches the Control+R
    // shortcut. It also marks the chord, which keeps the release silent.
    QTest::newRow("the custom toggle key with the Fn-role key as its Control")
        << "0 fn+; 100 fnTog; 200 fn-" << true << QStringList{"100 toggle"};
    QTest::newRow("a chord during a double-tap dictation")
        << "0 fn+; 50 fn-; 100 fn+; 150 fn-; 1000 fn+; 1100 fnC; 1200 fn-" << false
        << QStringList{"50 ended", "100 toggle"};
    // The hold fires at 1300 but its begin answers false, so the key at 1500 can still make the
    // press a chord and no end follows.
    QTest::newRow("a slow chord during a double-tap dictation")
        << "0 fn+; 50 fn-; 100 fn+; 150 fn-; 1000 fn+; 1500 fnC; 1600 fn-" << false
        << QStringList{"50 ended", "100 toggle", "1300 began"};
    // The chord also uses up the end that the toggle had suppressed; left over, it would swallow
    // the one at 300.
    QTest::newRow("a chord on the second press of a double tap")
        << "0 fn+; 50 fn-; 100 fn+; 150 fnC; 200 fn-; 250 fn+; 300 fn-" << true
        << QStringList{"50 ended", "100 toggle", "300 ended"};
    QTest::newRow("a hold that began a recording stays a hold")
        << "0 fn+; 400 fnC; 500 fn-" << true << QStringList{"300 began", "500 ended"};
  }
  void fnRoleKeyChords() {
    QFETCH(QString, script);
    QFETCH(bool, beginsRecording);
    QFETCH(QStringList, expected);
    Rig rig;
    rig.beginsRecording = beginsRecording;
    rig.manager.setToggleShortcut(kR, modifier::kControl);
    rig.manager.start();
    rig.run(script);
    QCOMPARE(rig.log, expected);
  }

  void assistantFallsBackToTheKeyStreamWhenTheGrabIsRefused_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Control+Space") << "0 ctrlSpace" << QStringList{"0 assistant"};
    // The watched fallback accepts further modifiers beside Control, unlike the grab, which is for
    // Control alone.
    QTest::newRow("Control+Shift+Space") << "0 ctrlShiftSpace" << QStringList{"0 assistant"};
    QTest::newRow("held: once") << "0 ctrlSpace; 500 ctrlSpace*; 530 ctrlSpace*" << QStringList{"0 assistant"};
    QTest::newRow("Space alone") << "0 space" << QStringList{};
    QTest::newRow("the Fn-role key's Control, the release ending nothing")
        << "0 fn+; 100 fnSpace; 200 fn-" << QStringList{"100 assistant"};
  }
  void assistantFallsBackToTheKeyStreamWhenTheGrabIsRefused() {
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    Rig rig;
    // Set before start(), which is when the grab is tried and the fallback chosen.
    rig.source.grabsSucceed = false;
    rig.manager.start();
    QVERIFY(!rig.source.isGrabbed());
    rig.run(script);
    QCOMPARE(rig.log, expected);
  }

  void grabsExactlyControlSpace() {
    Rig rig;
    rig.manager.start();
    QVERIFY(rig.source.isGrabbed());
    QCOMPARE(rig.source.grabbedKey(), std::make_pair(key::kSpace, modifier::kControl));
    // The grab alone serves the assistant: no second way to fire it twice.
    rig.run("0 ctrlSpace");
    QCOMPARE(rig.log, QStringList{});
  }

  void startAndStopInstallAndRemoveEveryWatch() {
    Rig rig;
    rig.manager.setToggleShortcut(kR, modifier::kControl);
    QCOMPARE(rig.source.watchCount(), 0);  // stopped: the key is only kept
    rig.manager.start();
    rig.manager.start();
    QCOMPARE(rig.source.watchCount(), 2);  // Fn and the toggle key
    // While running, a changed shortcut takes effect at once, with no restart. The count leaves
    // out the assistant's grab, which the fake source keeps apart.
    rig.manager.setPushToTalkShortcut(kT, 0);
    QCOMPARE(rig.source.watchCount(), 3);
    rig.manager.setToggleShortcut(GlobalHotkeyManager::kFnKeyCode, modifier::kControl);
    QCOMPARE(rig.manager.toggleKey(), std::nullopt);
    QCOMPARE(rig.source.watchCount(), 2);

    rig.manager.stop();
    QVERIFY(!rig.manager.isRunning());
    QCOMPARE(rig.source.watchCount(), 0);
    QVERIFY(!rig.source.isGrabbed());
    rig.manager.start();
    // The Fn watch and the push-to-talk key's: settings outlive stop(), and the cleared toggle key
    // stays cleared.
    QCOMPARE(rig.source.watchCount(), 2);
    QVERIFY(rig.source.isGrabbed());
    // With the toggle key cleared, the Fn double tap still toggles.
    rig.run("0 fn+; 50 fn-; 100 fn+; 150 fn-");
    QCOMPARE(rig.log, (QStringList{"50 ended", "100 toggle"}));
  }

  void stopCancelsAPendingHold() {
    Rig rig;
    rig.manager.start();
    // This press schedules a hold 300 ms ahead; stop() has to drop it before the clock passes that
    // time.
    rig.source.send(kEvents["fn+"]);
    QCoreApplication::sendPostedEvents();
    rig.manager.stop();
    rig.advanceTo(1000);
    QCOMPARE(rig.log, QStringList{});
  }

  void nothingArrivesFromAManagerThatIsGone() {
    bool called = false;
    // Outside the inner block, so that the source outlives the manager and can show that no watch
    // is left.
    FakeGlobalKeySource source;
    {
      GlobalHotkeyManager manager(&source, std::make_unique<FakeHotkeyClock>());
      manager.onToggle = [&] { called = true; };
      manager.setToggleShortcut(kR, modifier::kControl);
      manager.start();
      source.send(kEvents["tog"]);  // queued, not yet delivered
    }
    QCOMPARE(source.watchCount(), 0);
    QCoreApplication::sendPostedEvents();
    QVERIFY(!called);
  }

  void withoutAKeySourceItKeepsItsSettings() {
    GlobalHotkeyManager manager;
    manager.start();
    QVERIFY(manager.isRunning());
    // Without a source the flags are masked just the same, so the low bits are gone when the key
    // is read back.
    manager.setPushToTalkShortcut(kT, modifier::kOption | 0x00FF);
    QCOMPARE(manager.pushToTalkKey(), (murmurine::core::CustomShortcutKey{kT, modifier::kOption}));
  }
};

// Supplies the application object that delivering posted events relies on.
QTEST_MAIN(GlobalHotkeyManagerTest)
#include "global_hotkey_manager_test.moc"
