// From the release of the Fn-role key to the paste keystroke reaching the
// display, for a text already in hand and a target window already in front:
// the key's way through the raw-event source and the hot-key manager, then
// the clipboard, the front-window check and the XTest keystroke. Run on an
// X11 display with a window manager:
//   QT_QPA_PLATFORM=xcb scripts/with-test-session.sh build/bench/paste_bench
// The counters give the time beyond the injector's fixed paste delay.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app_bench_support.h"
#include "core/services/global_hotkey_manager.h"
#include "platform/x11_global_key_source.h"
#include "platform/x11_raw_input_monitor.h"
#include "platform/x11_text_injector.h"
#include "platform/x11_workspace.h"
#include "x11_test_display.h"

// Xlib's macros clash with Qt's names: after every Qt header.
// clang-format off
#include <X11/keysym.h>
// clang-format on

namespace {

using Clock = std::chrono::steady_clock;
using namespace murmurine;

// Runs the event loop until `done` holds or `timeout` passes.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void BM_FnReleaseToPasteKeystroke(benchmark::State& state) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    state.SkipWithError("needs an X11 display: run inside scripts/with-test-session.sh");
    return;
  }
  testing::X11TestDisplay display;
  const auto window = display.createFocusWindow(QRect(100, 100, 300, 200), Qt::white, "Paste target");
  if (!spinUntil([&] { return display.activeWindow() == window; }, std::chrono::seconds(5))) {
    state.SkipWithError("the target window never became active");
    return;
  }

  platform::X11Workspace workspace;
  platform::X11TextInjector injector(workspace);
  platform::X11GlobalKeySource keys(XK_Control_R);
  core::GlobalHotkeyManager hotkeys(&keys);
  const std::optional<platform::RunningApplication> target = workspace.frontmostApplication();
  const QString text = QStringLiteral("A dictated sentence, already transcribed.");
  hotkeys.onPushToTalkEnded = [&] { injector.injectText(text, target, {}); };
  hotkeys.start();

  platform::X11RawInputMonitor pasteKeys({XK_v}, false);
  Clock::time_point released;
  Clock::time_point pasted;
  bool seen = false;
  QObject::connect(&pasteKeys, &platform::X11RawInputMonitor::keyPressed, [&] {
    pasted = Clock::now();
    seen = true;
  });

  std::vector<double> beyondDelayMs;
  for (auto _ : state) {
    // Apart from the previous press by more than the double-tap interval.
    spinUntil([] { return false; }, std::chrono::milliseconds(350));
    seen = false;
    (void)display.pressKey(XK_Control_R);
    spinUntil([] { return false; }, std::chrono::milliseconds(30));
    released = Clock::now();
    (void)display.releaseKey(XK_Control_R);
    if (!spinUntil([&] { return seen; }, std::chrono::seconds(5))) {
      state.SkipWithError("no paste keystroke arrived");
      return;
    }
    const std::chrono::duration<double> total = pasted - released;
    state.SetIterationTime(total.count());
    beyondDelayMs.push_back(total.count() * 1000.0 - platform::X11TextInjector::kPasteDelayMs);
  }
  state.counters["beyond_delay_median_ms"] = percentile(beyondDelayMs, 0.5);
  state.counters["beyond_delay_p99_ms"] = percentile(beyondDelayMs, 0.99);
  state.counters["beyond_delay_max_ms"] = percentile(beyondDelayMs, 1.0);
  display.destroyWindow(window);
}
BENCHMARK(BM_FnReleaseToPasteKeystroke)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return murmurine::bench::runWithApplication(argc, argv); }
