// The program's shell on the test display: the tray's window opened from the
// command line, "Open Dashboard" bringing back a closed main window, quitting
// from the tray's window and on SIGTERM (each reporting "app_quit" once), and
// a second launch raising the first.

#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>

#include "program_under_test.h"
#include "x11_test_display.h"

using namespace murmurine;
using murmurine::testing::analyticsEventCount;
using murmurine::testing::ProgramUnderTest;
using murmurine::testing::X11TestDisplay;

namespace {

constexpr int kStartTimeoutMs = 20000;
// The tray's window, from its bottom edge: "Quit Murmurine" is the last row,
// "Open Dashboard" sits above the divider over it.
constexpr int kQuitFromBottom = 20;
constexpr int kDashboardFromBottom = 61;

}  // namespace

class ShellSmokeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!display_.isOpen() || !display_.hasWindowManager()) QSKIP("needs the test session's display");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs the test session's keyring");
  }

  void theTrayWindowBringsBackTheClosedMainWindowAndSigtermQuits() {
    ProgramUnderTest program;
    program.start();
    const X11TestDisplay::WindowId main = waitForWindow(QStringLiteral("Murmurine"));
    QVERIFY(main);
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), main, 10000);

    display_.requestClose(main);
    QTRY_VERIFY_WITH_TIMEOUT(!display_.isViewable(main), 10000);
    QTest::qWait(300);
    QCOMPARE(program.running().state(), QProcess::Running);

    QCOMPARE(program.launchWith({QStringLiteral("--menu")}), 0);
    const X11TestDisplay::WindowId menu = waitForWindow(QStringLiteral("Murmurine Menu"));
    QVERIFY(menu);
    QTRY_VERIFY_WITH_TIMEOUT(display_.isViewable(menu), 10000);
    const QRect menuArea = display_.geometry(menu);
    // 220, or wider for the toggle shortcut's name.
    QVERIFY2(menuArea.width() >= 220, qPrintable(QString::number(menuArea.width())));
    display_.click({menuArea.center().x(), menuArea.bottom() - kDashboardFromBottom});
    // Closing let the window go; it comes back as a new X window.
    QTRY_VERIFY_WITH_TIMEOUT(viewableWindowNamed(QStringLiteral("Murmurine")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!display_.isViewable(menu), 10000);

    const int quitsBefore = analyticsEventCount(QStringLiteral("app_quit"));
    program.running().terminate();
    QVERIFY(program.running().waitForFinished(10000));
    QCOMPARE(program.running().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.running().exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(analyticsEventCount(QStringLiteral("app_quit")), quitsBefore + 1, 5000);
  }

  void quitFromTheTrayWindowReportsOnce() {
    ProgramUnderTest program;
    program.start();
    const X11TestDisplay::WindowId main = waitForWindow(QStringLiteral("Murmurine"));
    QVERIFY(main);
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), main, 10000);
    QCOMPARE(program.launchWith({QStringLiteral("--menu")}), 0);
    const X11TestDisplay::WindowId menu = waitForWindow(QStringLiteral("Murmurine Menu"));
    QVERIFY(menu);
    QTRY_VERIFY_WITH_TIMEOUT(display_.isViewable(menu), 10000);

    const int quitsBefore = analyticsEventCount(QStringLiteral("app_quit"));
    const QRect menuArea = display_.geometry(menu);
    display_.click({menuArea.center().x(), menuArea.bottom() - kQuitFromBottom});
    QVERIFY(program.running().waitForFinished(10000));
    QCOMPARE(program.running().exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(analyticsEventCount(QStringLiteral("app_quit")), quitsBefore + 1, 5000);
    QTest::qWait(300);
    QCOMPARE(analyticsEventCount(QStringLiteral("app_quit")), quitsBefore + 1);
  }

  void aSecondLaunchRaisesTheFirst() {
    ProgramUnderTest program;
    program.start();
    const X11TestDisplay::WindowId main = waitForWindow(QStringLiteral("Murmurine"));
    QVERIFY(main);
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), main, 10000);
    const X11TestDisplay::WindowId other =
        display_.createFocusWindow({100, 100, 300, 200}, Qt::darkCyan, QStringLiteral("Another program"));
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), other, 10000);

    QCOMPARE(program.launchWith({}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), main, 10000);
    QCOMPARE(program.running().state(), QProcess::Running);
    display_.destroyWindow(other);
  }

 private:
  // The first window named `title`, waiting for it to appear; 0 when none did.
  X11TestDisplay::WindowId waitForWindow(const QString& title) {
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (display_.clientWindowsNamed(title).isEmpty() && !deadline.hasExpired()) QTest::qWait(50);
    const auto found = display_.clientWindowsNamed(title);
    return found.isEmpty() ? 0 : found.first();
  }

  bool viewableWindowNamed(const QString& title) {
    const auto found = display_.clientWindowsNamed(title);
    return std::any_of(found.begin(), found.end(), [this](auto window) { return display_.isViewable(window); });
  }

  X11TestDisplay display_;
};

QTEST_MAIN(ShellSmokeTest)
#include "shell_smoke_test.moc"
