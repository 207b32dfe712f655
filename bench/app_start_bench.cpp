// AppState's construction up to the report of the start ("app_opened"): the
// engine's creation with its voice-activity model, the settings, the history
// file and the services, on the real engine.
#include <optional>

#include "app_bench_support.h"

namespace {

void BM_AppStateConstruction(benchmark::State& state) {
  murmurine::bench::AppStateGround ground;
  std::optional<murmurine::core::AppState> appState;
  for (auto _ : state) {
    appState.emplace(ground.environment());
    state.PauseTiming();  // the engine's teardown is not part of the start
    appState.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppStateConstruction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return murmurine::bench::runWithApplication(argc, argv); }
