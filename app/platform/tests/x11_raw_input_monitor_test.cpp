#include "platform/x11_raw_input_monitor.h"

#include <X11/keysym.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "x11_test_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/X.h>
// clang-format on

using murmurine::platform::X11RawInputMonitor;
using murmurine::testing::X11TestDisplay;

// The monitor on the real display of the test session, fed by XTest.
class X11RawInputMonitorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY(display_.isOpen());
    const auto target = display_.createFocusWindow(clickTarget(), Qt::darkGray, QStringLiteral("click target"));
    QTRY_VERIFY_WITH_TIMEOUT(display_.activeWindow() == target, 10000);
  }

  // The server keeps raw events from the client holding a keyboard grab:
  // while the grabbed key is down, every key still comes and goes. First,
  // before any click could open a menu of the window manager, which would
  // hold the keyboard.
  void aHeldGrabbedKeyHidesNoTransition() {
    X11RawInputMonitor monitor({}, false, X11RawInputMonitor::KeyTransitions::Reported);
    QVERIFY(monitor.isActive());
    const int control = monitor.keyCodeOf(XK_Control_L);
    const int space = monitor.keyCodeOf(XK_space);
    QCOMPARE(monitor.grabKey(space, ControlMask), 0);
    QSignalSpy transitions(&monitor, &X11RawInputMonitor::keyTransition);
    QSignalSpy grabbed(&monitor, &X11RawInputMonitor::grabbedKeyPressed);

    QVERIFY(display_.pressKey(XK_Control_L));
    QVERIFY(display_.pressKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_L));
    QVERIFY(display_.releaseKey(XK_space));
    QVERIFY(display_.tapKey(XK_space));

    QTRY_COMPARE_WITH_TIMEOUT(transitions.count(), 6, 10000);
    QList<QVariantList> expected{{control, true, false}, {space, true, false}, {control, false, false},
                                 {space, false, false},  {space, true, false}, {space, false, false}};
    QCOMPARE(QList<QVariantList>(transitions.begin(), transitions.end()), expected);
    QTRY_COMPARE_WITH_TIMEOUT(grabbed.count(), 1, 10000);
    monitor.ungrabKey(space, ControlMask);
  }

  void reportsOnlyTheWatchedKeys() {
    X11RawInputMonitor monitor({XK_Escape}, false);
    QVERIFY(monitor.isActive());
    QSignalSpy keys(&monitor, &X11RawInputMonitor::keyPressed);
    QSignalSpy buttons(&monitor, &X11RawInputMonitor::buttonPressed);

    for (const unsigned long keysym : {XK_a, XK_Return, XK_Control_L, XK_space}) QVERIFY(display_.tapKey(keysym));
    QVERIFY(display_.tapKey(XK_Escape));
    display_.click(clickTarget().center(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(keys.count(), 1, 10000);
    QCOMPARE(keys.first().first().value<unsigned long>(), (unsigned long)XK_Escape);
    // Nothing else arrives after the Escape that came last.
    QVERIFY(display_.tapKey(XK_Escape));
    QTRY_COMPARE_WITH_TIMEOUT(keys.count(), 2, 10000);
    QCOMPARE(buttons.count(), 0);
  }

  void reportsButtonsByNumber() {
    X11RawInputMonitor monitor({}, true);
    QVERIFY(monitor.isActive());
    QSignalSpy keys(&monitor, &X11RawInputMonitor::keyPressed);
    QSignalSpy buttons(&monitor, &X11RawInputMonitor::buttonPressed);

    QVERIFY(display_.tapKey(XK_Escape));
    for (const int button : {1, 3, 2, 4}) display_.click(clickTarget().center(), button);

    QTRY_COMPARE_WITH_TIMEOUT(buttons.count(), 4, 10000);
    QList<int> numbers;
    for (const QList<QVariant>& arguments : buttons) numbers.append(arguments.first().toInt());
    QCOMPARE(numbers, (QList<int>{1, 3, 2, 4}));
    QCOMPARE(keys.count(), 0);
  }

  void stopsWatchingWhenDeleted() {
    int escapes = 0;
    {
      X11RawInputMonitor monitor({XK_Escape}, true);
      connect(&monitor, &X11RawInputMonitor::keyPressed, this, [&] { ++escapes; });
      QVERIFY(display_.tapKey(XK_Escape));
      QTRY_COMPARE_WITH_TIMEOUT(escapes, 1, 10000);
    }
    // A second monitor sees the next Escape; the deleted one reports nothing.
    X11RawInputMonitor witness({XK_Escape}, false);
    QSignalSpy seen(&witness, &X11RawInputMonitor::keyPressed);
    QVERIFY(display_.tapKey(XK_Escape));
    QTRY_COMPARE_WITH_TIMEOUT(seen.count(), 1, 10000);
    QCOMPARE(escapes, 1);
  }

 private:
  // Clicks land in a window of the test's own: on the bare desktop the window
  // manager opens its menus, which hold the keyboard until an Escape reaches
  // them, and would take later tests' key grabs away.
  static QRect clickTarget() { return {40, 40, 200, 120}; }

  X11TestDisplay display_;
};

QTEST_MAIN(X11RawInputMonitorTest)
#include "x11_raw_input_monitor_test.moc"
