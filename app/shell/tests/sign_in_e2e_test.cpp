// The sign-in end to end: the murmurine program on the test display, the
// local API server, the test session's keyring, and later launches of the
// program carrying the browser's murmurine:// link.

#include <X11/keysym.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include "app_state_rig.h"
#include "platform/keychain_manager.h"
#include "program_under_test.h"
#include "x11_test_display.h"

using namespace murmurine;
using core::AppState;
using core::testing::AppStateRig;
using core::testing::makeToken;
using core::testing::sharedServer;
using murmurine::testing::analyticsEventCount;
using murmurine::testing::ProgramUnderTest;
using murmurine::testing::ReceivedRequest;
using murmurine::testing::requestsOn;

namespace {

QString secretTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("secret-tool"), arguments);
  tool.waitForFinished(10000);
  return QString::fromUtf8(tool.readAllStandardOutput());
}

QString storedFor(QStringView account) {
  return secretTool({"lookup", "service", "com.murmurine.auth", "account", account.toString()});
}

void clearKeychain() {
  for (QStringView account : {AppState::kDeviceKeyAccount, AppState::kClaimsAccount}) {
    secretTool({"clear", "service", "com.murmurine.auth", "account", account.toString()});
  }
}

}  // namespace

class SignInE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!display_.isOpen() || !display_.hasWindowManager()) QSKIP("needs the test session's display");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs the test session's keyring");
    sharedServer();
  }
  void init() { clearKeychain(); }
  void cleanup() { clearKeychain(); }

  void theBrowsersLinkSignsInOnceAndARestartRestores() {
    const QString token = makeToken(QStringLiteral("e2e@example.com"), 1000);  // long expired
    sharedServer().answer(
        "POST /api/auth/google",
        {200,
         QStringLiteral(R"({"device_key":"dk-e2e","claims_jwt":"%1","expires_in":3600})").arg(token).toStdString()});
    ProgramUnderTest program;
    program.start();
    QTRY_VERIFY_WITH_TIMEOUT(!display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 20000);
    const auto window = display_.clientWindowsNamed(QStringLiteral("Murmurine")).first();
    display_.requestActivation(window);
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), window, 10000);

    // Before any sign-in, a link is nobody's answer.
    QCOMPARE(program.launchWith({QStringLiteral("murmurine://auth?code=early")}), 0);

    // The page's button has the focus: Space starts the sign-in.
    QTest::qWait(500);
    QVERIFY(display_.tapKey(XK_space));
    QTRY_COMPARE_WITH_TIMEOUT(program.opened().size(), 1, 10000);
    const QUrl authorization(program.opened().first());
    const QUrlQuery sent(authorization);
    QCOMPARE(sent.queryItemValue(QStringLiteral("client_id")), QStringLiteral("e2e-client"));
    const QString state = sent.queryItemValue(QStringLiteral("state"));

    QCOMPARE(program.launchWith({QStringLiteral("murmurine://auth?code=forged&state=wrong")}), 0);
    const QString answer = QStringLiteral("murmurine://auth?code=abc&state=%1").arg(state);
    QCOMPARE(program.launchWith({answer}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(storedFor(AppState::kDeviceKeyAccount), QStringLiteral("dk-e2e"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(storedFor(AppState::kClaimsAccount), token, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(analyticsEventCount(QStringLiteral("signup_or_login")) > 0, 10000);

    QCOMPARE(program.launchWith({answer}), 0);  // repeated
    QTest::qWait(500);
    const std::vector<ReceivedRequest> exchanges = requestsOn("POST /api/auth/google");
    QCOMPARE(exchanges.size(), 1u);
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(exchanges[0].body)).object();
    QCOMPARE(body.value("code").toString(), QStringLiteral("abc"));

    // A restart restores the session from the keychain: with its expired
    // token it asks the server for fresh claims at once, with the stored key.
    program.stop();
    QVERIFY(requestsOn("GET /api/auth/claims").empty());
    program.start();
    QTRY_VERIFY_WITH_TIMEOUT(!requestsOn("GET /api/auth/claims").empty(), 20000);
    bool carriesKey = false;
    for (const auto& [name, value] : requestsOn("GET /api/auth/claims").front().headers) {
      carriesKey = carriesKey || value.find("dk-e2e") != std::string::npos;
    }
    QVERIFY(carriesKey);
    QCOMPARE(requestsOn("POST /api/auth/google").size(), 1u);
  }

  void logoutClearsTheKeychainAndTheServersData() {
    AppStateRig rig;
    platform::KeychainManager keychain;
    keychain.save(AppState::kDeviceKeyAccount.toString(), QStringLiteral("dk-logout"));
    keychain.save(AppState::kClaimsAccount.toString(), makeToken(QStringLiteral("out@example.com")));
    sharedServer().answer("GET /v1/dictionary/replacements",
                          {200, R"({"entries":[{"id":"r1","match_text":"btw","replacement":"by the way"}]})"});

    rig.secretStore = &keychain;
    AppState& state = rig.start(false);
    QTRY_VERIFY_WITH_TIMEOUT(!state.authIsLoading(), 10000);
    QVERIFY(state.isAuthenticated());
    QCOMPARE(state.claimsBundle()->email, QStringLiteral("out@example.com"));
    state.engineBridge()->dictionaryFetch();
    QTRY_COMPARE_WITH_TIMEOUT(state.dictionaryEntries().rowCount(), 1, 10000);

    const std::size_t logoutsBefore = requestsOn("POST /api/auth/logout").size();
    state.logout();
    QVERIFY(!state.isAuthenticated());
    QCOMPARE(state.dictionaryEntries().rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(requestsOn("POST /api/auth/logout").size(), logoutsBefore + 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(storedFor(AppState::kDeviceKeyAccount), QString(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(storedFor(AppState::kClaimsAccount), QString(), 10000);
  }

 private:
  murmurine::testing::X11TestDisplay display_;
};

QTEST_MAIN(SignInE2eTest)
#include "sign_in_e2e_test.moc"
