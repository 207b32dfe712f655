// Encoding 30 s of speech, the length of a long dictation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "audio/m4a/encoder.h"
#include "support/s16_samples.h"

namespace {

using murmurine::audio::m4a::encode_m4a_16k_mono;

// A speech recording is repeated to 30 * 16000 = 480,000 samples before the timed loop, so only
// the encoding is measured, not the file reading.
constexpr std::size_t kSeconds = 30;
constexpr std::size_t kRate = 16000;

std::vector<float> thirty_seconds_of_speech() {
  const auto piece = murmurine::testing::read_s16_samples(std::filesystem::path(MURMURINE_TEST_DATA_DIR) /
                                                          "vad-golden/speech_20w.s16");
  // An empty piece leaves no speech to repeat, so the whole process stops here.
  if (piece.empty()) std::abort();
  return murmurine::testing::repeated(piece, kSeconds * kRate);
}

void BM_EncodeThirtySecondsOfSpeech(benchmark::State& state) {
  const auto samples = thirty_seconds_of_speech();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto result = encode_m4a_16k_mono(samples);
    if (!result) {
      state.SkipWithError("encoding failed");
      return;
    }
    bytes = result->size();
    benchmark::DoNotOptimize(bytes);
  }
  // Uses the last iteration's size; 8.0 keeps the division in floating point, so 120,100 bytes
  // give about 32.03, not 32.
  state.counters["kbit_per_s"] = bytes * 8.0 / kSeconds / 1000;
}
BENCHMARK(BM_EncodeThirtySecondsOfSpeech)->Unit(benchmark::kMillisecond);

}  // namespace
