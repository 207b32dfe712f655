// The program in its first run on the test display: the user leaves the
// onboarding on a setup step by closing the main window, and the global
// shortcuts work again, so a held Fn-role key dictates into another
// application's window through the virtual microphone and the local server.
#include <X11/keysym.h>

#include <QProcess>
#include <QTest>
#include <algorithm>

#include "other_application.h"
#include "program_under_test.h"
#include "support/speech_file.h"
#include "x11_test_display.h"

using namespace murmurine;
using core::testing::sharedServer;
using murmurine::testing::Application;
using murmurine::testing::ProgramUnderTest;
using murmurine::testing::SpeechFile;
using murmurine::testing::X11TestDisplay;

namespace {

// A program records from the test session's sound server: a recording
// stream with a client (the virtual microphone's own stream has none).
bool microphoneOpen() {
  QProcess pactl;
  pactl.start(QStringLiteral("pactl"),
              {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")});
  pactl.waitForFinished();
  const QStringList streams = QString::fromUtf8(pactl.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  return std::any_of(streams.begin(), streams.end(),
                     [](const QString& stream) { return stream.split('\t').value(2) != "-"; });
}

}  // namespace

class ClosedOnboardingE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!display_.isOpen() || !display_.hasWindowManager()) QSKIP("needs the test session's display");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs the test session's keyring");
    if (qEnvironmentVariableIsEmpty("MURMURINE_TEST_VIRTUAL_MIC")) QSKIP("needs the test session's microphone");
    QVERIFY(speech_.made());
    sharedServer();
  }
  void init() { testing::storeSignedInSession(QStringLiteral("first-run@example.com")); }
  void cleanup() { testing::clearSignedInSession(); }

  void aDictationGoesThroughWithTheWindowClosedMidOnboarding() {
    const QString text = QStringLiteral("Dictated while the onboarding waits.");
    sharedServer().answer("POST /v1/dictation", {200, QStringLiteral(R"({"text":"%1"})").arg(text).toStdString()});
    const int onboardingsBefore = testing::analyticsEventCount(QStringLiteral("onboarding_started"));
    ProgramUnderTest program;
    program.start();
    QTRY_VERIFY_WITH_TIMEOUT(!display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 20000);
    const X11TestDisplay::WindowId main = display_.clientWindowsNamed(QStringLiteral("Murmurine")).first();
    QTRY_VERIFY_WITH_TIMEOUT(display_.isViewable(main), 10000);
    // The welcome, the first setup step, is on screen: it holds the shortcuts.
    QTRY_COMPARE_WITH_TIMEOUT(testing::analyticsEventCount(QStringLiteral("onboarding_started")), onboardingsBefore + 1,
                              20000);
    display_.requestClose(main);
    QTRY_VERIFY_WITH_TIMEOUT(!display_.isViewable(main), 10000);

    Application target(MURMURINE_TEST_TARGET, {QStringLiteral("paste")}, Application::targetEnvironment(false));
    QVERIFY(target.waitUntilReady());
    QVERIFY(display_.pressKey(XK_Control_R));
    // The hold starts a recording: the program opens the microphone.
    QTRY_VERIFY_WITH_TIMEOUT(microphoneOpen(), 10000);
    // The phrase, then a pause as a person makes before letting go.
    QVERIFY(testing::play_into_virtual_microphone(speech_.path()));
    QTest::qWait(600);
    QVERIFY(display_.releaseKey(XK_Control_R));
    QTRY_COMPARE_WITH_TIMEOUT(target.lastText(), text, 30000);
  }

 private:
  X11TestDisplay display_;
  SpeechFile speech_{"Please write this sentence down for me."};
};

QTEST_MAIN(ClosedOnboardingE2eTest)
#include "closed_onboarding_e2e_test.moc"
