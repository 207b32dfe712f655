// The delay of an engine event from the engine's callback on an engine thread
// until AppState has applied it on the main thread, at 100 spectrum events a
// second (a recording's rate) with the main thread otherwise idle. The engine
// is the tests' fake, which raises events on demand; the rest is real.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app_bench_support.h"
#include "fake_engine.h"

namespace {

using Clock = std::chrono::steady_clock;
using murmurine::core::AppState;

constexpr int kEvents = 500;
constexpr auto kInterval = std::chrono::milliseconds(10);

// A spectrum record whose first band carries its sequence number.
VoiceEvent spectrum(int sequence) {
  VoiceEvent record{};
  record.kind = VOICE_EVENT_AUDIO_SPECTRUM;
  record.band_count = VOICE_SPECTRUM_BANDS;
  record.bands[0] = static_cast<float>(sequence);
  return record;
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void BM_SpectrumEventToAppState(benchmark::State& state) {
  murmurine::bench::AppStateGround ground;
  AppState appState(ground.environment());
  std::vector<Clock::time_point> raisedAt(kEvents);
  std::vector<double> latenciesUs;
  QEventLoop loop;
  QObject::connect(&appState, &AppState::spectrumDataChanged, [&] {
    const Clock::time_point now = Clock::now();
    const auto sequence = static_cast<std::size_t>(appState.spectrumData().at(0));
    latenciesUs.push_back(std::chrono::duration<double, std::micro>(now - raisedAt[sequence]).count());
    if (sequence + 1 == kEvents) loop.quit();
  });

  for (auto _ : state) {
    latenciesUs.clear();
    std::thread engineThread([&] {
      const Clock::time_point start = Clock::now();
      for (int sequence = 0; sequence < kEvents; ++sequence) {
        std::this_thread::sleep_until(start + sequence * kInterval);
        raisedAt[sequence] = Clock::now();
        murmurine::testing::fake_engine::raise(spectrum(sequence));
      }
    });
    loop.exec();
    engineThread.join();
  }

  state.counters["median_us"] = percentile(latenciesUs, 0.5);
  state.counters["p99_us"] = percentile(latenciesUs, 0.99);
  state.counters["max_us"] = percentile(latenciesUs, 1.0);
}
BENCHMARK(BM_SpectrumEventToAppState)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return murmurine::bench::runWithApplication(argc, argv); }
