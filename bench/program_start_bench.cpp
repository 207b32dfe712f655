// The murmurine program as a user starts it, on the X11 display (run it
// inside scripts/with-test-session.sh), beside a bare Qt Quick window of the
// same size, renderer and launch (bare_quick_window), which is the floor both
// are held against. Cold start runs from launch to the first frame drawn into
// the main window (goal at most 1.5x the bare window's); then, once settled,
// both idle side by side: resident memory (goal at most 1.5x) and how often
// their threads wake up (goal: never; the count also holds wake-ups from
// outside, such as the display's events). The idle program is measured signed
// out with its window shown (the first start), signed in on the dashboard,
// and signed in after the stats and actions pages were shown, closed to the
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
#include <algorithm>
#include <optional>

#include "first_frame_watch.h"
#include "x11_test_display.h"

namespace {

using murmurine::bench::FirstFrameWatch;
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

// What is launched, and the title of the window it shows first.
struct Program {
  QString path;
  QString windowTitle;
};
const Program kMurmurine{QStringLiteral(MURMURINE_PROGRAM), QStringLiteral("Murmurine")};
const Program kBareWindow{QStringLiteral(BARE_QUICK_WINDOW), QStringLiteral("Bare Quick Window")};

// A launch with folders of its own and every server out of reach, so that
// nothing but the program itself is measured.
class Launch {
 public:
  enum class Session { SignedOut, SignedIn };

  explicit Launch(const Program& program, Session session = Session::SignedOut) : program_(program) {
    QDir(folder_.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(folder_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString unreachable = QStringLiteral("http://127.0.0.1:9");
    for (const char* name : {"MURMURINE_API_BASE_URL", "MURMURINE_DEFAULT_API_BASE_URL", "MURMURINE_ANALYTICS_HOST"}) {
      environment.insert(QString::fromLatin1(name), unreachable);
    }
    // The session's sound server stays in reach, as on a user's desktop.
    const QString sessionRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!sessionRuntime.isEmpty() && !environment.contains(QStringLiteral("PULSE_SERVER"))) {
      environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + sessionRuntime + "/pulse/native");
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
  void start() { process_.start(program_.path, {}); }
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

  const Program& program_;
  QTemporaryDir folder_;
  QProcess process_;
  bool signedIn_ = false;
};

// The program's first window once the window manager shows it; 0 when it
// does not come.
X11TestDisplay::WindowId waitForWindow(X11TestDisplay& display, const Program& program) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kWindowTimeoutMs) {
    for (X11TestDisplay::WindowId window : display.clientWindowsNamed(program.windowTitle)) {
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

// The sidebar's rows, as they stand from the top.
enum class SidebarRow { Dashboard, Preferences, Dictionary, Actions, History, Stats, Settings };

// A point inside a row of the signed-in window's sidebar, right of its title.
QPoint sidebarRowPoint(SidebarRow row) {
  // The first row's centre, the step to the next and the gap between the two
  // groups.
  constexpr int kX = 190;
  constexpr int kFirstRowCentre = 84;
  constexpr int kRowStep = 38;
  constexpr int kGroupGap = 12;
  return {kX, kFirstRowCentre + int(row) * kRowStep + (row >= SidebarRow::History ? kGroupGap : 0)};
}

// Clicks a row of the sidebar, as the user does, until the row shows itself
// selected: its highlight differs from the row of the preferences, which is
// never chosen here. A click while the window still restores the session
// lands on the spinner and is repeated.
bool selectSidebarRow(X11TestDisplay& display, X11TestDisplay::WindowId window, SidebarRow row) {
  const auto isSelected = [&] {
    const QColor highlight = display.pixel(window, sidebarRowPoint(row));
    return highlight.isValid() && highlight != display.pixel(window, sidebarRowPoint(SidebarRow::Preferences));
  };
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kWindowTimeoutMs) {
    display.click(display.geometry(window).topLeft() + sidebarRowPoint(row));
    QElapsedTimer sinceClick;
    sinceClick.start();
    while (sinceClick.elapsed() < 1000) {
      if (isSelected()) return true;
      QThread::msleep(10);
    }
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

// The time from launch to the first frame of the program's first window, in
// seconds; nullopt when no frame came.
std::optional<double> coldStart(const Program& program, Launch::Session session) {
  Launch launch(program, session);
  if (!launch.isReady(session)) return std::nullopt;
  FirstFrameWatch watch;
  QElapsedTimer launched;
  launched.start();
  launch.start();
  if (!watch.waitForFrame(program.windowTitle, kWindowTimeoutMs)) return std::nullopt;
  return double(launched.nsecsElapsed()) / 1e9;
}

double median(QList<double> values) {
  std::sort(values.begin(), values.end());
  return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Argument: signed in (0 or 1). Each iteration starts the bare window, then
// the program, each once; the time is the program's, the counters compare the
// medians.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  if (!FirstFrameWatch().isReady()) {
    state.SkipWithError("needs the test session's display with its Damage extension");
    return;
  }
  const auto session = state.range(0) ? Launch::Session::SignedIn : Launch::Session::SignedOut;
  QList<double> bareStarts;
  QList<double> programStarts;
  for (auto _ : state) {
    const std::optional<double> bare = coldStart(kBareWindow, Launch::Session::SignedOut);
    const std::optional<double> program = coldStart(kMurmurine, session);
    if (!bare || !program) {
      state.SkipWithError("a window drew no frame");
      return;
    }
    bareStarts.append(*bare);
    programStarts.append(*program);
    state.SetIterationTime(*program);
  }
  state.counters["bare_ms"] = median(bareStarts) * 1000;
  state.counters["program_ms"] = median(programStarts) * 1000;
  state.counters["ratio"] = median(programStarts) / median(bareStarts);
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->ArgName("signed_in")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();

// Arguments: signed in (0 or 1), the stats and actions pages shown before
// (0 or 1), then closed to the tray (0 or 1).
void BM_IdleProgram(benchmark::State& state) {
  X11TestDisplay display;
  if (!display.isOpen()) {
    state.SkipWithError("needs the test session's display");
    return;
  }
  const auto session = state.range(0) ? Launch::Session::SignedIn : Launch::Session::SignedOut;
  Launch bare(kBareWindow);
  Launch program(kMurmurine, session);
  if (!program.isReady(session)) {
    state.SkipWithError("the session could not be stored in the keychain");
    return;
  }
  bare.start();
  program.start();
  const X11TestDisplay::WindowId window = waitForWindow(display, kMurmurine);
  if (!window || !waitForWindow(display, kBareWindow)) {
    state.SkipWithError("a window did not appear");
    return;
  }
  // The user looks at both pages: each asks the server (out of reach) and
  // shows its placeholders until the answer fails.
  if (state.range(1) && !(selectSidebarRow(display, window, SidebarRow::Stats) &&
                          selectSidebarRow(display, window, SidebarRow::Actions))) {
    state.SkipWithError("the pages could not be shown");
    return;
  }
  // The start's own requests and timers settle, and the threads that Qt's
  // shared pool started for it end (they wait 30 s for more work).
  QThread::sleep(35);
  if (state.range(2) && !closeToTray(display, window)) {
    state.SkipWithError("the main window did not close");
    return;
  }
  const QHash<QString, qint64> bareBefore = contextSwitches(bare.pid());
  const QHash<QString, qint64> programBefore = contextSwitches(program.pid());
  constexpr int kIdleSeconds = 30;
  for (auto _ : state) QThread::sleep(kIdleSeconds);
  const auto resident = [](const Launch& launch, const char* field) {
    return double(statusField(QStringLiteral("/proc/%1/status").arg(launch.pid()), field)) / 1024;
  };
  state.counters["bare_MB"] = resident(bare, "VmRSS:");
  state.counters["program_MB"] = resident(program, "VmRSS:");
  state.counters["rss_ratio"] = resident(program, "VmRSS:") / resident(bare, "VmRSS:");
  state.counters["bare_anon_MB"] = resident(bare, "RssAnon:");
  state.counters["program_anon_MB"] = resident(program, "RssAnon:");
  state.counters["program_pss_MB"] =
      double(statusField(QStringLiteral("/proc/%1/smaps_rollup").arg(program.pid()), "Pss:")) / 1024;
  state.counters["bare_wakeups"] = double(switchesSince(bareBefore, contextSwitches(bare.pid())));
  state.counters["program_wakeups"] = double(switchesSince(programBefore, contextSwitches(program.pid())));
}
BENCHMARK(BM_IdleProgram)
    ->ArgNames({"signed_in", "pages_shown", "closed_to_tray"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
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
