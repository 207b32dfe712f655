// The murmurine program as a user starts it, on the X11 display (run it
// inside scripts/with-test-session.sh): from launch to its main window on the
// screen (the tray icon is set up just before the window shows; goal under
// 0.5 s), then, once settled, what it holds while idle (goal under 120 MB
// resident) and how often its threads wake up (goal: timers at most once a
// minute; the count also holds wake-ups from outside, such as the display's
// events). The idle program is measured signed out with its window shown (the
// first start), and signed in on the dashboard, window shown and closed to the
// tray. Pss shares each library's pages among the processes that map it, so it
// drops when other programs on the machine use the same libraries.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "x11_test_display.h"

namespace {

using murmurine::testing::X11TestDisplay;

constexpr int kWindowTimeoutMs = 20000;
constexpr char kKeychainService[] = "com.murmurine.auth";
constexpr char kDeviceKeyAccount[] = "murmurine.device_key";
constexpr char kClaimsAccount[] = "murmurine.claims_jwt";

bool runSecretTool(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess tool;
  tool.start(QStringLiteral("secret-tool"), arguments);
  tool.write(input);
  tool.closeWriteChannel();
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool storeSecret(const char* account, const QByteArray& secret) {
  return runSecretTool({QStringLiteral("store"), QStringLiteral("--label=Murmurine"), QStringLiteral("service"),
                        QLatin1String(kKeychainService), QStringLiteral("account"), QLatin1String(account)},
                       secret);
}

void clearSecret(const char* account) {
  runSecretTool({QStringLiteral("clear"), QStringLiteral("service"), QLatin1String(kKeychainService),
                 QStringLiteral("account"), QLatin1String(account)});
}

// Claims as the server signs them, valid until tomorrow; the program reads
// the payload only.
QByteArray claimsToken() {
  const QJsonObject claims{{QStringLiteral("sub"), QStringLiteral("bench-user")},
                           {QStringLiteral("email"), QStringLiteral("bench@example.com")},
                           {QStringLiteral("exp"), QDateTime::currentSecsSinceEpoch() + 24 * 3600}};
  const auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
  return "header." + QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(base64Url) + ".signature";
}

// A launch with folders of its own and every server out of reach, so that
// nothing but the program itself is measured.
class Launch {
 public:
  enum class Session { SignedOut, SignedIn };

  explicit Launch(Session session = Session::SignedOut) {
    QDir(folder_.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(folder_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString unreachable = QStringLiteral("http://127.0.0.1:9");
    for (const char* name : {"MURMURINE_API_BASE_URL", "MURMURINE_DEFAULT_API_BASE_URL", "MURMURINE_ANALYTICS_HOST"}) {
      environment.insert(QString::fromLatin1(name), unreachable);
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    if (session == Session::SignedIn) signedIn_ = storeSignedInSession();
  }
  ~Launch() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
    // The keychain belongs to the whole test session.
    if (signedIn_) {
      clearSecret(kDeviceKeyAccount);
      clearSecret(kClaimsAccount);
    }
  }

  // False when a signed-in launch could not store its session.
  bool isReady(Session session) const { return session == Session::SignedOut || signedIn_; }
  void start() { process_.start(QStringLiteral(MURMURINE_PROGRAM), {}); }
  qint64 pid() const { return process_.processId(); }

 private:
  // What a sign-in and the finished onboarding leave behind, so that the
  // program opens on the dashboard (whose requests fail: no server is near).
  bool storeSignedInSession() {
    QSettings userDefaults(folder_.filePath(QStringLiteral("config/Murmurine/Murmurine.conf")), QSettings::IniFormat);
    userDefaults.setValue(QStringLiteral("murmurine.onboardingCompleted"), true);
    userDefaults.sync();
    return storeSecret(kDeviceKeyAccount, "bench-device-key") && storeSecret(kClaimsAccount, claimsToken());
  }

  QTemporaryDir folder_;
  QProcess process_;
  bool signedIn_ = false;
};

// The main window once it is on the screen; 0 when it does not come.
X11TestDisplay::WindowId waitForMainWindow(X11TestDisplay& display) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kWindowTimeoutMs) {
    for (X11TestDisplay::WindowId window : display.clientWindowsNamed(QStringLiteral("Murmurine"))) {
      if (display.isViewable(window)) return window;
    }
    QThread::usleep(500);
  }
  return 0;
}

// Closes the window as its title bar's close button does; the program stays
// in the tray.
bool closeToTray(X11TestDisplay& display, X11TestDisplay::WindowId window) {
  display.requestClose(window);
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kWindowTimeoutMs) {
    if (!display.isViewable(window)) return true;
    QThread::msleep(10);
  }
  return false;
}

// A number from /proc/<pid>/status ("VmRSS:", in kB), a task's status or
// /proc/<pid>/smaps_rollup ("Pss:").
qint64 statusField(const QString& path, const QByteArray& field) {
  QFile status(path);
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
  }
  return 0;
}

// The context switches of each thread so far: each one is a wake-up or a
// preemption.
QHash<QString, qint64> contextSwitches(qint64 pid) {
  QHash<QString, qint64> switches;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString status = tasks.filePath(task + QStringLiteral("/status"));
    switches.insert(
        task, statusField(status, "voluntary_ctxt_switches:") + statusField(status, "nonvoluntary_ctxt_switches:"));
  }
  return switches;
}

// The switches between two readings; a thread that ended in between is lost.
qint64 switchesSince(const QHash<QString, qint64>& before, const QHash<QString, qint64>& after) {
  qint64 total = 0;
  for (auto thread = after.begin(); thread != after.end(); ++thread)
    total += thread.value() - before.value(thread.key());
  return total;
}

void BM_ColdStartToMainWindow(benchmark::State& state) {
  X11TestDisplay display;
  if (!display.isOpen()) {
    state.SkipWithError("needs the test session's display");
    return;
  }
  std::optional<Launch> launch;
  for (auto _ : state) {
    launch.emplace();
    launch->start();
    if (!waitForMainWindow(display)) {
      state.SkipWithError("no main window appeared");
      return;
    }
    state.PauseTiming();  // the end of the program is not part of the start
    launch.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Arguments: signed in (0 or 1), then closed to the tray (0 or 1).
void BM_IdleProgram(benchmark::State& state) {
  X11TestDisplay display;
  if (!display.isOpen()) {
    state.SkipWithError("needs the test session's display");
    return;
  }
  const auto session = state.range(0) ? Launch::Session::SignedIn : Launch::Session::SignedOut;
  Launch launch(session);
  if (!launch.isReady(session)) {
    state.SkipWithError("the session could not be stored in the keychain");
    return;
  }
  launch.start();
  const X11TestDisplay::WindowId window = waitForMainWindow(display);
  if (!window) {
    state.SkipWithError("no main window appeared");
    return;
  }
  // The start's own requests and timers settle, and the threads that Qt's
  // shared pool started for it end (they wait 30 s for more work).
  QThread::sleep(35);
  if (state.range(1) && !closeToTray(display, window)) {
    state.SkipWithError("the main window did not close");
    return;
  }
  const QHash<QString, qint64> before = contextSwitches(launch.pid());
  constexpr int kIdleSeconds = 60;
  for (auto _ : state) QThread::sleep(kIdleSeconds);
  const qint64 wakeups = switchesSince(before, contextSwitches(launch.pid()));
  const QString process = QStringLiteral("/proc/%1/").arg(launch.pid());
  state.counters["resident_MB"] = double(statusField(process + QStringLiteral("status"), "VmRSS:")) / 1024;
  state.counters["pss_MB"] = double(statusField(process + QStringLiteral("smaps_rollup"), "Pss:")) / 1024;
  state.counters["wakeups_per_minute"] = double(wakeups) * 60 / kIdleSeconds / double(state.iterations());
}
BENCHMARK(BM_IdleProgram)
    ->ArgNames({"signed_in", "closed_to_tray"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
