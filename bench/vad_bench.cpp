// Voice-activity detection: one 512-sample window on one thread (the work the
// capture thread does every 32 ms), and the trim of a 60 s recording.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/s16_samples.h"
#include "vad/model_data.h"
#include "vad/onnx/dense.h"
#include "vad/vad.h"

namespace {

using murmurine::vad::VadEngine;
using murmurine::vad::VadSession;

// Speech-like test signal: a few harmonics with a slow envelope and some noise.
std::vector<float> signal(std::size_t samples) {
  std::vector<float> out(samples);
  uint32_t seed = 12345;
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / 16000.0;
    const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 0.7 * t);
    double v = 0.0;
    for (int h = 1; h <= 5; ++h) v += std::sin(2 * M_PI * 140.0 * h * t) / h;
    seed = seed * 1664525u + 1013904223u;
    const double noise = (static_cast<double>(seed >> 8) / (1 << 24) - 0.5) * 0.02;
    out[i] = static_cast<float>(0.2 * envelope * v + noise);
  }
  return out;
}

const VadEngine& engine() {
  static const VadEngine loaded = *VadEngine::try_load(murmurine::vad::embedded_model());
  return loaded;
}

void BM_VadWindow(benchmark::State& state) {
  murmurine::vad::onnx::set_active_isa(state.range(0) ? murmurine::vad::onnx::best_isa()
                                                      : murmurine::vad::onnx::Isa::Portable);
  const std::vector<float> audio = signal(16000 * 10);
  VadSession session = engine().open_session();
  std::size_t at = 0;
  for (auto _ : state) {
    session.push(std::span(audio).subspan(at, 512));
    at = (at + 512) % (audio.size() - 512);
  }
  state.SetLabel(state.range(0) ? "dispatched kernels" : "portable kernels");
  murmurine::vad::onnx::set_active_isa(murmurine::vad::onnx::best_isa());
}
BENCHMARK(BM_VadWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_VadLoad(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(VadEngine::try_load(murmurine::vad::embedded_model()));
}
BENCHMARK(BM_VadLoad)->Unit(benchmark::kMillisecond);

// 60 s of the speech fixture repeated: speech from the first seconds to the
// end, so the trim keeps nearly all of it.
void BM_VadTrim60s(benchmark::State& state) {
  const std::vector<float> speech = murmurine::testing::read_s16_samples(
      std::filesystem::path(MURMURINE_TEST_DATA_DIR) / "vad-golden/mixed_100w.s16");
  if (speech.empty()) {
    state.SkipWithError("speech fixture missing");
    return;
  }
  const std::vector<float> recording = murmurine::testing::repeated(speech, 16000 * 60);
  VadSession session = engine().open_session();
  session.push(recording);
  std::size_t kept = 0;
  for (auto _ : state) {
    std::vector<float> trimmed = session.trim_audio(recording);
    kept = trimmed.size();
    benchmark::DoNotOptimize(trimmed.data());
  }
  state.counters["kept_s"] = static_cast<double>(kept) / 16000.0;
}
BENCHMARK(BM_VadTrim60s)->Unit(benchmark::kMicrosecond);

}  // namespace
