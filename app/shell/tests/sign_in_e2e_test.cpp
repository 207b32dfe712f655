// The sign-in end to end: the murmurine program on the test display, the
// local API server, the test session's keyring, the browser's murmurine://
// link handed over by the desktop's launcher (GIO over the session bus) or by
// a later launch of the program, and the program's end with a keyring that
// never answers.

#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

// GLib's headers use "signals" as a member name.
#undef signals
#include <gio/gio.h>
#define signals Q_SIGNALS

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>
#include <atomic>
#include <filesystem>
#include <thread>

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

// Hands `link` to its registered handler as a browser that uses GIO does:
// in-process, over the session bus, on no command line.
bool openAsTheBrowserDoes(const QString& link) {
  GError* error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(link.toUtf8().constData(), nullptr, &error);
  if (error) qWarning("%s", error->message);
  g_clear_error(&error);
  return opened;
}

// What a process shows as its command line; nothing once it is gone.
QByteArray commandLineOf(const std::filesystem::path& process) {
  QByteArray line;
  const int file = ::open((process / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return line;
  char chunk[4096];
  for (ssize_t got; (got = ::read(file, chunk, sizeof chunk)) > 0;) line.append(chunk, got);
  ::close(file);
  return line;
}

// Reads every process's command line over and over, as another local user's
// process could, and remembers any that holds `secret`.
class CommandLineWatch {
 public:
  explicit CommandLineWatch(QByteArray secret)
      : secret_(std::move(secret)), thread_([this] {
          while (!stopping_) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
              if (commandLineOf(entry.path()).contains(secret_)) seen_ = true;
            }
          }
        }) {}
  ~CommandLineWatch() { stop(); }
  // Whether the secret was seen; stops watching.
  bool seen() {
    stop();
    return seen_;
  }

 private:
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }

  const QByteArray secret_;
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> seen_ = false;
  std::thread thread_;
};

// A Secret Service that takes every call and answers none, like a locked
// keyring whose unlock prompt waits for the user; on a bus of its own.
class SilentSecretService : public QDBusVirtualObject {
 public:
  SilentSecretService() {
    bus_.setProgram(QStringLiteral("dbus-daemon"));
    bus_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    bus_.start();
    if (bus_.waitForReadyRead(10000)) address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    QDBusConnection connection = QDBusConnection::connectToBus(address_, QStringLiteral("silent-secrets"));
    connection.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath);
    registered_ = connection.registerService(QStringLiteral("org.freedesktop.secrets"));
  }
  ~SilentSecretService() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("silent-secrets"));
    bus_.kill();
    bus_.waitForFinished(5000);
  }

  QString busAddress() const { return registered_ ? address_ : QString(); }
  int callsTaken() const { return calls_; }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    message.setDelayedReply(true);
    ++calls_;
    return true;
  }

 private:
  QProcess bus_;
  QString address_;
  bool registered_ = false;
  std::atomic<int> calls_ = 0;
};

}  // namespace

class SignInE2eTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!display_.isOpen() || !display_.hasWindowManager()) QSKIP("needs the test session's display");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs the test session's keyring");
    sharedServer();
    // The build's program becomes the handler of murmurine:// links.
    QProcess registration;
    registration.setProcessChannelMode(QProcess::ForwardedChannels);
    registration.start(QStringLiteral(MURMURINE_SOURCE_DIR "/scripts/register-url-handler.sh"),
                       {QFileInfo(QStringLiteral(MURMURINE_PROGRAM)).dir().filePath(QStringLiteral(".."))});
    QVERIFY(registration.waitForFinished(20000));
    QCOMPARE(registration.exitCode(), 0);
  }
  void init() { clearKeychain(); }
  void cleanup() { clearKeychain(); }

  void theBrowsersLinkSignsInOnceAndARestartRestores() {
    const QString token = makeToken(QStringLiteral("e2e@example.com"), 1000);  // long expired
    sharedServer().answer(
        "POST /api/auth/google",
        {200,
         QStringLiteral(R"({"device_key":"dk-e2e","claims_jwt":"%1","expires_in":3600})").arg(token).toStdString()});
    const QByteArray secret = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    CommandLineWatch watch(secret);
    ProgramUnderTest program;
    // A link on the first launch's command line is gone from it at once.
    program.start({QStringLiteral("murmurine://auth?code=early")});
    QTRY_VERIFY_WITH_TIMEOUT(!display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 20000);
    const std::filesystem::path process = "/proc/" + std::to_string(program.running().processId());
    QVERIFY(!commandLineOf(process).contains("murmurine:"));
    QVERIFY(commandLineOf(process).startsWith(MURMURINE_PROGRAM));
    const auto window = display_.clientWindowsNamed(QStringLiteral("Murmurine")).first();
    display_.requestActivation(window);
    QTRY_COMPARE_WITH_TIMEOUT(display_.activeWindow(), window, 10000);

    // Space presses the page's button once it has the focus: two sign-ins
    // (or more) start.
    QVERIFY(QTest::qWaitFor([&] { return display_.tapKey(XK_space) && program.opened().size() >= 2; }, 20000));
    const auto stateSent = [&](int press) {
      return QUrlQuery(QUrl(program.opened().at(press))).queryItemValue(QStringLiteral("state"));
    };
    QCOMPARE(QUrlQuery(QUrl(program.opened().first())).queryItemValue(QStringLiteral("client_id")),
             QStringLiteral("e2e-client"));
    QVERIFY(stateSent(0) != stateSent(1));

    // Links that answer no sign-in of this run, the last one from a later
    // launch's command line; then the first tab's answer.
    QVERIFY(openAsTheBrowserDoes(QStringLiteral("murmurine://auth?code=stateless")));
    QVERIFY(openAsTheBrowserDoes(QStringLiteral("murmurine://auth")));
    QVERIFY(openAsTheBrowserDoes(QStringLiteral("murmurine://auth?code=unknown&state=wrong")));
    QCOMPARE(program.launchWith({QStringLiteral("murmurine://auth?code=forged&state=wrong")}), 0);
    const QString answer = QStringLiteral("murmurine://auth?code=%1&state=%2").arg(QString::fromLatin1(secret));
    QVERIFY(openAsTheBrowserDoes(answer.arg(stateSent(0))));
    QTRY_COMPARE_WITH_TIMEOUT(storedFor(AppState::kDeviceKeyAccount), QStringLiteral("dk-e2e"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(storedFor(AppState::kClaimsAccount), token, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(analyticsEventCount(QStringLiteral("signup_or_login")) > 0, 10000);

    // The first answer again is refused; the second tab's answer still counts
    // and, coming after it over the bus, shows the repeat was passed over.
    QVERIFY(openAsTheBrowserDoes(QStringLiteral("murmurine://auth?code=reused&state=%1").arg(stateSent(0))));
    QVERIFY(openAsTheBrowserDoes(QStringLiteral("murmurine://auth?code=second&state=%1").arg(stateSent(1))));
    QTRY_COMPARE_WITH_TIMEOUT(requestsOn("POST /api/auth/google").size(), 2u, 20000);
    QStringList exchanged;
    for (const ReceivedRequest& exchange : requestsOn("POST /api/auth/google")) {
      exchanged.append(
          QJsonDocument::fromJson(QByteArray::fromStdString(exchange.body)).object().value("code").toString());
    }
    QCOMPARE(exchanged, (QStringList{QString::fromLatin1(secret), QStringLiteral("second")}));
    QVERIFY2(!watch.seen(), "the sign-in code showed on a command line");

    // A restart restores the session from the keychain: with its expired
    // token it asks the server for fresh claims at once, with the stored key.
    program.stop();
    QVERIFY(requestsOn("GET /api/auth/claims").empty());
    program.start();
    QTRY_VERIFY_WITH_TIMEOUT(!requestsOn("GET /api/auth/claims").empty(), 20000);
    bool carriesKey = false;
    const std::vector<ReceivedRequest> claimsRequests = requestsOn("GET /api/auth/claims");
    for (const auto& [name, value] : claimsRequests.front().headers) {
      carriesKey = carriesKey || value.find("dk-e2e") != std::string::npos;
    }
    QVERIFY(carriesKey);
    QCOMPARE(requestsOn("POST /api/auth/google").size(), 2u);
  }

  // With no program running, a link opened by the browser starts it over the
  // session bus (the service file the registration wrote), and the started
  // program shows its window and gets the link.
  void aLinkStartsTheProgramOverTheBus() {
    ProgramUnderTest program;
    const QProcessEnvironment environment = program.environment();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QMap<QString, QString> activation;
    for (const QString& name : environment.keys()) activation.insert(name, environment.value(name));
    update << QVariant::fromValue(activation);
    QCOMPARE(bus.call(update).type(), QDBusMessage::ReplyMessage);

    QVERIFY(openAsTheBrowserDoes(QStringLiteral("murmurine://auth?code=cold&state=none")));
    QTRY_VERIFY_WITH_TIMEOUT(!display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 20000);
    const QDBusReply<uint> pid = bus.interface()->servicePid(QStringLiteral("com.murmurine.Murmurine"));
    QVERIFY(pid.isValid());
    QCOMPARE(::kill(pid_t(pid.value()), SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!bus.interface()->isServiceRegistered(QStringLiteral("com.murmurine.Murmurine")).value(),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 10000);
  }

  // SIGTERM while the keyring holds the program's first read (a locked
  // keyring's prompt that nobody answers) ends it within 5 s, and it lets go
  // of the single-instance lock: the next launch shows its window.
  void aQuitDoesNotWaitForTheKeyring() {
    SilentSecretService secrets;
    QVERIFY(!secrets.busAddress().isEmpty());
    ProgramUnderTest program;
    program.setVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), secrets.busAddress());
    program.start();
    QTRY_VERIFY_WITH_TIMEOUT(!display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(secrets.callsTaken() > 0, 10000);

    QElapsedTimer quitting;
    quitting.start();
    program.running().terminate();
    QVERIFY(program.running().waitForFinished(10000));
    QVERIFY2(quitting.elapsed() < 5000, qPrintable(QString::number(quitting.elapsed())));
    QCOMPARE(program.running().exitStatus(), QProcess::NormalExit);
    QTRY_VERIFY_WITH_TIMEOUT(display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 10000);

    program.setVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    program.start();
    QTRY_VERIFY_WITH_TIMEOUT(!display_.clientWindowsNamed(QStringLiteral("Murmurine")).isEmpty(), 20000);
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
