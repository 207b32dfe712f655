// The workspace, the text injector and the session context on the real
// display of the test session, against other applications' windows: the
// test target (a Qt program of the test suite), xterm as installed, and plain
// windows.
#include <QClipboard>
#include <QDBusInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "other_application.h"
#include "platform/atspi_session_context_source.h"
#include "platform/x11_primary_selection.h"
#include "platform/x11_text_injector.h"
#include "platform/x11_workspace.h"
#include "x11_test_display.h"

using namespace murmurine::platform;
using murmurine::testing::Application;
using murmurine::testing::X11TestDisplay;

namespace {

// Checks window lookup, activation, screenshots, text injection and context capture against real
// windows on an X display. A typical case starts another program or creates a plain window, waits
// until it is in front, calls the code under test and polls for the effect, because window and
// input changes arrive asynchronously. The cases share one display connection, one workspace and
// the session's clipboard. Nothing resets the clipboard in between, so a case that relies on
// earlier contents sets them itself.
const QString kDictated = QString::fromUtf8("héllo wörld ✓");

// The mode is the program's only argument and decides what it shows; accessible only changes the
// environment it is started with.
Application startTarget(const QString& mode, bool accessible = true) {
  return Application(MURMURINE_TEST_TARGET, {mode}, Application::targetEnvironment(accessible));
}

}  // namespace

class X11DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before the other slots, and a skip or failure here keeps all of them from
  // running.
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the X11 display of the test session");
    QVERIFY(display_.isOpen());
    QVERIFY(display_.hasWindowManager());
    // A desktop session runs its accessibility bus before any application
    // starts; the applications started here find it only when it is up.
    QDBusInterface bus("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus");
    // The call blocks until an answer comes. An error or a time-out arrives as a message of
    // another type and fails here.
    QVERIFY(bus.call("GetAddress").type() == QDBusMessage::ReplyMessage);
  }

  void frontmostApplicationIsTheActiveWindowsClient() {
    Application target = startTarget("paste");
    QVERIFY(target.waitUntilReady());
    const std::optional<RunningApplication> front = workspace_.frontmostApplication();
    QVERIFY(front);
    QCOMPARE(front->windowId, target.window);
    QCOMPARE(front->processId, target.processId());
    QCOMPARE(front->applicationId, "TestTarget");
    QCOMPARE(front->name, "TestTarget");
    QCOMPARE(workspace_.windowTitle(front->windowId), "Test target");
    QVERIFY(!workspace_.isTerminated(*front));
  }

  void activationBringsTheTargetBack() {
    Application target = startTarget("paste");
    QVERIFY(target.waitUntilReady());
    // Taken while the target is still in front, since this copy is what activate receives after
    // the focus has moved away.
    const RunningApplication application = *workspace_.frontmostApplication();
    const auto other = display_.createFocusWindow(QRect(600, 400, 100, 100), Qt::gray, "Other");
    // Without this wait the target might still be in front, and the last comparison would pass
    // even if activate did nothing.
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), other, 5000);
    workspace_.activate(application);
    QTRY_COMPARE_WITH_TIMEOUT(workspace_.frontmostApplication()->windowId, target.window, 5000);
    display_.destroyWindow(other);
  }

  void screenshotOfAWindowOfKnownColours() {
    const QColor colour(200, 40, 90);
    const auto window = display_.createFocusWindow(QRect(200, 150, 240, 160), colour, "Colours");
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), window, 5000);
    QTest::qWait(200);  // painted
    // Only the window is filled in, so the capture has to work without a process or names.
    const std::optional<QByteArray> jpeg = workspace_.windowScreenshotJpeg({0, window, {}, {}});
    QVERIFY(jpeg);
    // FF D8 is the marker that opens every JPEG stream.
    QVERIFY(jpeg->startsWith("\xFF\xD8"));
    const QImage image = QImage::fromData(*jpeg, "JPEG");
    QCOMPARE(image.size(), QSize(240, 160));
    // Two points near opposite corners and the centre, so a shifted or partly filled capture
    // shows. JPEG is lossy, hence the margin: a red of 200 passes from 189 to 211.
    for (const QPoint point : {QPoint(10, 10), QPoint(120, 80), QPoint(230, 150)}) {
      const QColor seen = image.pixelColor(point);
      QVERIFY2(qAbs(seen.red() - colour.red()) < 12 && qAbs(seen.green() - colour.green()) < 12 &&
                   qAbs(seen.blue() - colour.blue()) < 12,
               qPrintable(seen.name()));
    }
    display_.destroyWindow(window);
    // The same id after its window is gone must give no picture, not an old or empty one.
    QCOMPARE(workspace_.windowScreenshotJpeg({0, window, {}, {}}), std::nullopt);
  }

  void pastesIntoAQtField() {
    Application target = startTarget("paste");
    QVERIFY(target.waitUntilReady());
    QGuiApplication::clipboard()->setText("what the user selected", QClipboard::Selection);
    X11TextInjector injector(workspace_);
    std::optional<bool> delivered;
    // The return value comes at once, while the outcome is reported later through the callback.
    QVERIFY(
        injector.injectText(kDictated, workspace_.frontmostApplication(), [&](bool pasted) { delivered = pasted; }));
    QTRY_COMPARE_WITH_TIMEOUT(target.lastText(), kDictated, 10000);
    // Compared without a further wait, so the callback has to have run by the time the target's
    // text is seen.
    QCOMPARE(delivered, std::optional(true));
    // Control+V reads the CLIPBOARD: the user's selection stays as it was.
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), "what the user selected");
  }

  void pastesIntoXtermAsInstalled() {
    QTemporaryDir folder;
    const QString file = folder.filePath("line");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    // The shell takes the pasted bytes as they come (a raw terminal), so the
    // test waits for the text itself rather than for a guessed moment.
    const QString readPaste = QStringLiteral("stty raw -echo; head -c %1 > \"$0\"").arg(kDictated.toUtf8().size());
    Application terminal("xterm", {"-u8", "-e", "sh", "-c", readPaste, file}, environment);
    std::optional<RunningApplication> front;
    // Each poll assigns front anew, and the test for a value comes before the access to its id.
    // The last value found is the one passed to the injector below.
    QTRY_VERIFY_WITH_TIMEOUT((front = workspace_.frontmostApplication()) && front->applicationId == "XTerm", 20000);
    X11TextInjector injector(workspace_);
    QVERIFY(injector.injectText(kDictated, front, {}));
    // A file that does not exist yet has size 0, so polling may begin before the shell has created
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(file).size(), qint64(kDictated.toUtf8().size()), 10000);
    QFile line(file);
    QVERIFY(line.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(line.readAll()), kDictated);
    // xterm pastes PRIMARY; the CLIPBOARD holds the text as for any target.
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), kDictated);
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), kDictated);
  }

  void targetNotInFrontTypesNothingAndKeepsTheClipboard() {
    const auto hidden = display_.createFocusWindow(QRect(50, 50, 80, 80), Qt::blue, "Hidden");
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), hidden, 5000);
    const RunningApplication target = *workspace_.frontmostApplication();
    // Unmapped but not destroyed: the target's window id stays valid, yet the window can no longer
    // be in front.
    display_.unmapWindow(hidden);
    Application other = startTarget("paste");
    QVERIFY(other.waitUntilReady());

    X11TextInjector injector(workspace_);
    std::optional<bool> delivered;
    // True although nothing will be pasted; the failed delivery is told only by the callback's
    // false.
    QVERIFY(injector.injectText(kDictated, target, [&](bool pasted) { delivered = pasted; }));
    QTRY_COMPARE_WITH_TIMEOUT(delivered, std::optional(false), 5000);
    // Leaves time for a stray paste to reach the other application before its text is checked for
    // being empty.
    QTest::qWait(200);
    QCOMPARE(other.lastText(), QString());
    // What is kept is the dictated text, not what the clipboard held before.
    QCOMPARE(QGuiApplication::clipboard()->text(), kDictated);
    display_.destroyWindow(hidden);
  }

  void noTargetLeavesTheClipboardAlone() {
    QGuiApplication::clipboard()->setText("before");
    X11TextInjector injector(workspace_);
    std::optional<bool> delivered;
    QVERIFY(injector.injectText(kDictated, std::nullopt, [&](bool pasted) { delivered = pasted; }));
    // No event loop runs between the call and this line, so without a target the callback must
    // fire before injectText returns.
    QCOMPARE(delivered, std::optional(true));
    QCOMPARE(QGuiApplication::clipboard()->text(), "before");
  }

  void selectedTextThroughTheAccessibilityInterface() {
    Application target = startTarget("select");
    QVERIFY(target.waitUntilReady());
    AtspiSessionContextSource source(workspace_);
    const SessionContext context = source.captureSessionContext();
    QCOMPARE(context.appName, "TestTarget");
    QCOMPARE(context.bundleIdentifier, "TestTarget");
    QCOMPARE(context.windowTitle, "Test target");
    // The target selects this text by itself in its "select" mode; the test sends no click or key.
    QCOMPARE(context.selectedText, "beta gamma");
  }

  void passwordFieldIsNeverRead() {
    Application target = startTarget("password");
    QVERIFY(target.waitUntilReady());
    AtspiSessionContextSource source(workspace_);
    const SessionContext context = source.captureSessionContext();
    QCOMPARE(context.appName, "TestTarget");
    QCOMPARE(context.selectedText, std::nullopt);
    QCOMPARE(context.focusedFieldValue, std::nullopt);
    // A missing visible context passes as empty text; one that is present must not contain the
    // password.
    QVERIFY(!context.visibleContext.value_or("").contains("hunter2"));
  }

  void selectedTextThroughPrimaryWhenTheTargetOwnsIt() {
    // Without accessibility: the PRIMARY selection is all there is.
    Application target = startTarget("select", false);
    QVERIFY(target.waitUntilReady());
    display_.click(target.word);
    display_.click(target.word);  // a double click selects the word "alpha"
    // The deadline limits a single read to a second, while the outer wait repeats the read until
    // the double click has taken effect.
    QTRY_COMPARE_WITH_TIMEOUT(primarySelectionOwnedBy(target.window, QDeadlineTimer(1000)), "alpha", 5000);
    AtspiSessionContextSource source(workspace_);
    QCOMPARE(source.captureSessionContext().selectedText, "alpha");

    // Owned by another client than the target's: not read.
    const auto other = display_.createFocusWindow(QRect(700, 500, 50, 50), Qt::green, "Not the owner");
    // The selection still exists here, so an empty result shows that ownership is checked and not
    // just the presence of text.
    QCOMPARE(primarySelectionOwnedBy(other, QDeadlineTimer(1000)), std::nullopt);
    display_.destroyWindow(other);
  }

 private:
  X11TestDisplay display_;
  X11Workspace workspace_;
};

QTEST_MAIN(X11DesktopTest)
#include "x11_desktop_test.moc"
