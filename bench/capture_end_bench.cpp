// From the stop of a 30 s dictation to its upload reaching the server: the
// trim by the voice-activity session, the M4A encoding and the request, with
// each step also measured on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "audio/m4a/encoder.h"
#include "engine/dictation_upload.h"
#include "support/s16_samples.h"
#include "support/test_api_server.h"
#include "vad/vad.h"

namespace {

using namespace murmurine;

constexpr std::size_t kRecordingSamples = 30 * 16000;

// 30 s of recorded speech, as the capture thread holds it at the stop, with
// the session that classified it while it was recorded.
struct StoppedCapture {
  std::vector<float> recording;
  vad::VadSession session;
};

StoppedCapture stopped_capture() {
  const auto piece =
      testing::read_s16_samples(std::filesystem::path(MURMURINE_TEST_DATA_DIR) / "vad-golden/mixed_100w.s16");
  static const std::optional<vad::VadEngine> model = vad::VadEngine::load();
  if (piece.empty() || !model) std::abort();
  StoppedCapture capture{testing::repeated(piece, kRecordingSamples), model->open_session()};
  capture.session.push(capture.recording);
  return capture;
}

void BM_TrimThirtySeconds(benchmark::State& state) {
  const StoppedCapture capture = stopped_capture();
  for (auto _ : state) benchmark::DoNotOptimize(capture.session.trim_audio(capture.recording));
}
BENCHMARK(BM_TrimThirtySeconds)->Unit(benchmark::kMillisecond);

void BM_EncodeTrimmedThirtySeconds(benchmark::State& state) {
  const StoppedCapture capture = stopped_capture();
  const std::vector<float> speech = capture.session.trim_audio(capture.recording);
  for (auto _ : state) benchmark::DoNotOptimize(audio::m4a::encode_m4a_16k_mono(speech));
}
BENCHMARK(BM_EncodeTrimmedThirtySeconds)->Unit(benchmark::kMillisecond);

// Manual time: from the stop until the whole request has reached a server on
// 127.0.0.1 (the answer's way back is not counted).
void BM_StopToUpload(benchmark::State& state) {
  const StoppedCapture capture = stopped_capture();
  testing::TestApiServer server;
  engine::UploadContext context;
  context.callback_slot = std::make_shared<events::SharedSlot<events::EventCallback>>();
  context.base_url_slot = std::make_shared<events::SharedSlot<std::string>>();
  context.device_key_slot = std::make_shared<events::SharedSlot<std::string>>();
  context.base_url_slot->store(server.base_url());
  context.device_key_slot->store("dk_bench");
  for (auto _ : state) {
    const auto stopped = std::chrono::steady_clock::now();
    engine::upload_recording(capture.session.trim_audio(capture.recording), context);
    const auto arrived = server.requests().back().arrived;
    state.SetIterationTime(std::chrono::duration<double>(arrived - stopped).count());
  }
}
BENCHMARK(BM_StopToUpload)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
