// Right Ctrl plays the Fn role and is a Control key, on the murmurine program
// itself: a signed-in user past the onboarding, the test session's display,
// keyring and virtual microphone, the local API server, and XTest keys.

#include <QProcess>
#include <QSettings>
#include <QTest>

#include "app_state_rig.h"
#include "program_under_test.h"
#include "support/speech_file.h"
#include "x11_test_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/keysym.h>
// clang-format on

using namespace murmurine;
using core::AppState;
using core::testing::makeToken;
using core::testing::sharedServer;
using murmurine::testing::ProgramUnderTest;
using murmurine::testing::ReceivedRequest;
using murmurine::testing::requestsOn;
using murmurine::testing::SpeechFile;
using murmurine::testing::X11TestDisplay;

namespace {

const QString kService = QStringLiteral("com.murmurine.auth");

bool secretTool(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess tool;
  tool.start(QStringLiteral("secret-tool"), arguments);
  tool.write(input);
  tool.closeWriteChannel();
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool storeSecret(QStringView account, const QString& value) {
  return secretTool({"store", "--label=Murmurine test", "service", kService, "account", account.toString()},
                    value.toUtf8());
}

void clearKeychain() {
  for (QStringView account : {AppState::kDeviceKeyAccount, AppState::kClaimsAccount}) {
    secretTool({"clear", "service", kService, "account", account.toString()});
  }
}

std::string field(const ReceivedRequest& upload, const std::string& name) {
  for (const auto& part : upload.fields) {
    if (part.name == name) return part.content;
  }
  return {};
}

}  // namespace

class FnRoleKeyE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!display_.isOpen() || !display_.hasWindowManager()) QSKIP("needs the test session's display");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs the test session's keyring");
    if (qEnvironmentVariableIsEmpty("MURMURINE_TEST_VIRTUAL_MIC")) QSKIP("needs the test session's microphone");
    QVERIFY(speech_.made());
    sharedServer();
  }
  void init() {
    clearKeychain();
    QVERIFY(storeSecret(AppState::kDeviceKeyAccount, QStringLiteral("dk-fn-role")));
    QVERIFY(storeSecret(AppState::kClaimsAccount, makeToken(QStringLiteral("fn@example.com"))));
    QSettings userDefaults(program_.configFolder() + QStringLiteral("/Murmurine/Murmurine.conf"), QSettings::IniFormat);
    userDefaults.setValue(AppState::kOnboardingCompletedKey.toString(), true);
  }
  void cleanup() {
    program_.stop();
    clearKeychain();
  }

  // The assistant stays open past the release of Right Ctrl; the next
  // Right Ctrl + Space ends it and sends what was said.
  void rightControlSpaceTogglesTheAssistant() {
    sharedServer().answer("POST /v1/dictation",
                          {200, R"({"intent":"display","display":{"content":"An answer on display."}})"});
    program_.start();
    QTRY_VERIFY_WITH_TIMEOUT(!display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 20000);
    // The user turns to another application; asked again while the
    // program's window still comes forward at its launch.
    const auto target = display_.createFocusWindow(QRect(300, 300, 300, 200), Qt::darkCyan, "Target application");
    QTRY_VERIFY_WITH_TIMEOUT((display_.requestActivation(target), display_.activeWindow() == target), 10000);
    const std::size_t uploadsBefore = requestsOn("POST /v1/dictation").size();

    pressRightControlSpace();
    QTRY_VERIFY_WITH_TIMEOUT(assistantShown(), 10000);
    // About a second of room noise, the question, and a pause, as a person
    // speaks; a release that ended the request would leave no speech in it.
    QTest::qWait(1000);
    QVERIFY(murmurine::testing::play_into_virtual_microphone(speech_.path()));
    QTest::qWait(600);
    QVERIFY(assistantShown());
    pressRightControlSpace();

    QTRY_COMPARE_WITH_TIMEOUT(requestsOn("POST /v1/dictation").size(), uploadsBefore + 1, 30000);
    QCOMPARE(field(requestsOn("POST /v1/dictation").back(), "mode"), std::string("assistant"));
    display_.destroyWindow(target);
  }

 private:
  void pressRightControlSpace() {
    QVERIFY(display_.pressKey(XK_Control_R));
    QVERIFY(display_.tapKey(XK_space));
    QVERIFY(display_.releaseKey(XK_Control_R));
  }
  bool assistantShown() {
    const auto panels = display_.clientWindowsNamed(QStringLiteral("Murmurine assistant"));
    return !panels.isEmpty() && display_.isViewable(panels.first());
  }

  X11TestDisplay display_;
  SpeechFile speech_{"What is the weather like tomorrow."};
  ProgramUnderTest program_;
};

QTEST_MAIN(FnRoleKeyE2eTest)
#include "fn_role_key_e2e_test.moc"
