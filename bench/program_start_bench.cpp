// The murmurine program as a user starts it, on the X11 display (run it
// inside scripts/with-test-session.sh): from launch to its main window on the
// screen (the tray icon is set up just before the window shows; goal under
// 0.5 s), then, once settled, its resident memory (goal under 120 MB) and how
// often its threads wake up while idle (goal: timers at most once a minute;
// the count also holds wake-ups from outside, such as the display's events).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "x11_test_display.h"

namespace {

using murmurine::testing::X11TestDisplay;

constexpr int kWindowTimeoutMs = 20000;

// A launch with folders of its own and every server out of reach, so that
// nothing but the program itself is measured.
class Launch {
 public:
  Launch() {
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
  }
  ~Launch() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }

  void start() { process_.start(QStringLiteral(MURMURINE_PROGRAM), {}); }
  qint64 pid() const { return process_.processId(); }

 private:
  QTemporaryDir folder_;
  QProcess process_;
};

bool waitForMainWindow(X11TestDisplay& display) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kWindowTimeoutMs) {
    for (X11TestDisplay::WindowId window : display.clientWindowsNamed(QStringLiteral("Murmurine"))) {
      if (display.isViewable(window)) return true;
    }
    QThread::usleep(500);
  }
  return false;
}

// A number from /proc/<pid>/status ("VmRSS:", in kB) or a task's status.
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

void BM_IdleProgram(benchmark::State& state) {
  X11TestDisplay display;
  if (!display.isOpen()) {
    state.SkipWithError("needs the test session's display");
    return;
  }
  Launch launch;
  launch.start();
  if (!waitForMainWindow(display)) {
    state.SkipWithError("no main window appeared");
    return;
  }
  QThread::sleep(5);  // the start's own requests and timers settle
  const QHash<QString, qint64> before = contextSwitches(launch.pid());
  constexpr int kIdleSeconds = 30;
  for (auto _ : state) QThread::sleep(kIdleSeconds);
  const qint64 wakeups = switchesSince(before, contextSwitches(launch.pid()));
  state.counters["resident_MB"] =
      double(statusField(QStringLiteral("/proc/%1/status").arg(launch.pid()), "VmRSS:")) / 1024;
  state.counters["wakeups_per_minute"] = double(wakeups) * 60 / kIdleSeconds / double(state.iterations());
}
BENCHMARK(BM_IdleProgram)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
