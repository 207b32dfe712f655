// The recording road as a user feels it, on the test session's desktop and
// microphone (run inside scripts/with-test-session.sh): the Fn-role key held
// through XTest, the real engine and X11 services, a local server that answers
// at once, and another application's window as the target.
//   KeyPressToPill:        key down to the pill on screen, less the 0.3 s hold
//   StartToFirstSample:    the recording's start to the first level reading of
//                          the microphone (goal under 50 ms)
//   KeyReleaseToText:      key up after a 3 s phrase to the text in the target,
//                          less the 15 ms paste delay (goal under 200 ms)
// Each is repeated on a fresh state; the median is the figure to read.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTest>
#include <chrono>

#include "app_bench_support.h"
#include "desktop_app_state.h"
#include "other_application.h"
#include "support/speech_file.h"
#include "x11_test_display.h"

// clang-format off
#include <X11/keysym.h>
// clang-format on

namespace {

using Clock = std::chrono::steady_clock;
using murmurine::core::AppState;
using murmurine::core::DictationState;
using murmurine::core::testing::sharedServer;
using murmurine::testing::Application;

constexpr auto kHoldDelay = std::chrono::milliseconds(300);
constexpr auto kPasteDelay = std::chrono::milliseconds(15);
const QString kText = QStringLiteral("Dictated text.");

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Everything one measured road stands on.
struct Road : murmurine::core::testing::DesktopAppState {
  Road() {
    static_cast<void>(QTest::qWaitFor([this] { return state->isAuthenticated(); }, 5000));
  }
  bool waitFor(const std::function<bool()>& done, int ms = 30000) { return QTest::qWaitFor(done, ms); }

  murmurine::testing::X11TestDisplay display;
};

void BM_KeyPressToPill(benchmark::State& benchState) {
  Road road;
  for (auto _ : benchState) {
    const Clock::time_point pressed = Clock::now();
    if (!road.display.pressKey(XK_Control_R)) benchState.SkipWithError("no XTest");
    road.waitFor(
        [&] { return road.state->recordingOverlay().panel() && road.state->recordingOverlay().panel()->isExposed(); });
    benchState.SetIterationTime((millisecondsSince(pressed) - kHoldDelay.count()) / 1000);
    static_cast<void>(road.display.releaseKey(XK_Control_R));
    road.waitFor([&] { return road.state->dictationState() == DictationState::Idle; });
  }
}
BENCHMARK(BM_KeyPressToPill)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_StartToFirstSample(benchmark::State& benchState) {
  Road road;
  // The sound server's first stream of a run opens cold; users meet it warm.
  road.state->startDictation();
  road.waitFor([&] { return road.state->isRecording(); });
  road.state->cancelRecording();
  road.waitFor([&] { return road.state->dictationState() == DictationState::Idle; });
  for (auto _ : benchState) {
    bool heard = false;
    const auto connection = QObject::connect(road.state.get(), &AppState::audioLevelChanged, [&] { heard = true; });
    const Clock::time_point started = Clock::now();
    road.state->startDictation();
    road.waitFor([&] { return heard; });
    benchState.SetIterationTime(millisecondsSince(started) / 1000);
    QObject::disconnect(connection);
    road.state->cancelRecording();
    road.waitFor([&] { return road.state->dictationState() == DictationState::Idle; });
  }
}
BENCHMARK(BM_StartToFirstSample)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

void BM_KeyReleaseToText(benchmark::State& benchState) {
  Road road;
  murmurine::testing::SpeechFile phrase("Please write this sentence down for me, now.");
  sharedServer().answer("POST /v1/dictation", {200, QStringLiteral(R"({"text":"%1"})").arg(kText).toStdString()});
  for (auto _ : benchState) {
    Application target(MURMURINE_TEST_TARGET, {QStringLiteral("paste")}, Application::targetEnvironment(false));
    if (!target.waitUntilReady()) benchState.SkipWithError("the target did not start");
    static_cast<void>(road.display.pressKey(XK_Control_R));
    road.waitFor([&] { return road.state->dictationState() == DictationState::Listening; });
    QTest::qWait(500);
    murmurine::testing::play_into_virtual_microphone(phrase.path());
    QTest::qWait(300);
    const Clock::time_point released = Clock::now();
    static_cast<void>(road.display.releaseKey(XK_Control_R));
    road.waitFor([&] { return target.lastText() == kText; });
    benchState.SetIterationTime((millisecondsSince(released) - kPasteDelay.count()) / 1000);
    road.waitFor([&] { return road.state->dictationState() == DictationState::Idle; });
  }
}
BENCHMARK(BM_KeyReleaseToText)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  return murmurine::bench::runWithApplication(argc, argv);
}
