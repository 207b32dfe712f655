// The audio front end's per-buffer work: the spectrum of one window, and one
// capture-loop iteration for 48 kHz stereo input (mix into the ring, drain,
// level, spectrum, resampling), with its share of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "audio/capture/capture_stream_handler.h"
#include "audio/spectrum/spectrum_analyzer.h"
#include "engine/capture_recorder.h"

namespace {

using namespace murmurine;

std::vector<float> noisy_tone(std::size_t count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = 0.3f * std::sin(0.05f * static_cast<float>(i)) + noise(random);
  return out;
}

void BM_SpectrumAnalyze(benchmark::State& state) {
  audio::spectrum::SpectrumAnalyzer analyzer(48000);
  const std::vector<float> window = noisy_tone(engine::CaptureRecorder::kSpectrumWindow);
  for (auto _ : state) benchmark::DoNotOptimize(analyzer.analyze(window).data());
}
BENCHMARK(BM_SpectrumAnalyze);

void BM_CaptureIteration48kHzStereo(benchmark::State& state) {
  constexpr std::size_t kFrames = engine::CaptureRecorder::kBatchSamples;
  constexpr std::size_t kIterationsPerMinute = 60 * 48000 / kFrames;
  const std::vector<float> stereo = noisy_tone(2 * kFrames);
  auto [producer, consumer] = audio::capture::make_sample_ring(2 * 48000);
  audio::capture::CaptureStreamHandler handler(std::move(producer), 2, audio::capture::SampleFormat::F32);
  auto slot = std::make_shared<events::SharedSlot<events::EventCallback>>();
  slot->store([](events::EngineEvent event) { benchmark::DoNotOptimize(event); });
  auto recorder = std::make_unique<engine::CaptureRecorder>(48000, slot);
  std::vector<float> batch(kFrames);
  std::size_t iteration = 0;
  for (auto _ : state) {
    // A fresh capture every minute of audio keeps the recording's size realistic.
    if (++iteration % kIterationsPerMinute == 0) {
      state.PauseTiming();
      recorder = std::make_unique<engine::CaptureRecorder>(48000, slot);
      state.ResumeTiming();
    }
    handler.on_input_f32(stereo);
    recorder->process(std::span(batch).first(consumer.pop(batch)));
  }
  // CPU time per second of audio, in percent of one core.
  const double audio_seconds = static_cast<double>(kFrames) / 48000.0;
  state.counters["core_percent"] = benchmark::Counter(
      audio_seconds / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CaptureIteration48kHzStereo);

}  // namespace
