/*
 * Checks how DesktopSession tells a Wayland session from an X11 one by two environment variables,
 * and that its notice follows that answer until dismissed. Each test fills its own
 * QProcessEnvironment, so the desktop that runs the tests has no influence.
 */
#include "desktop_session.h"

#include <QSignalSpy>
#include <QTest>

using murmurine::shell::DesktopSession;

class DesktopSessionTest : public QObject {
  Q_OBJECT

 private slots:
  // Either variable is enough: "Wayland" without a display counts, and so does "wayland-1" under
  // the type "tty". With both empty the answer is false.
  void theSessionKind_data() {
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("wayland");
    QTest::newRow("X11") << "x11"
                         << "" << false;
    QTest::newRow("nothing said: the X display is all there is") << ""
                                                                 << "" << false;
    QTest::newRow("a Wayland login") << "wayland"
                                     << "wayland-0" << true;
    QTest::newRow("the type in capitals") << "Wayland"
                                          << "" << true;
    QTest::newRow("a Wayland display under another type") << "tty"
                                                          << "wayland-1" << true;
  }
  void theSessionKind() {
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, wayland);
    QProcessEnvironment environment;
    // An empty column leaves the variable unset, which is not the same as set to an empty value.
    if (!sessionType.isEmpty()) environment.insert(QStringLiteral("XDG_SESSION_TYPE"), sessionType);
    if (!waylandDisplay.isEmpty()) environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    QCOMPARE(DesktopSession::isWaylandSession(environment), wayland);
    QCOMPARE(DesktopSession(environment).waylandNoticeDue(), wayland);
  }

  void theNoticeIsDismissedOnce() {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    DesktopSession session(environment);
    QSignalSpy changes(&session, &DesktopSession::waylandNoticeDueChanged);
    session.dismissWaylandNotice();
    // The second dismissal must change nothing and emit nothing, hence one signal for two calls.
    session.dismissWaylandNotice();
    QVERIFY(!session.waylandNoticeDue());
    QCOMPARE(changes.count(), 1);
  }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(DesktopSessionTest)
#include "desktop_session_test.moc"
