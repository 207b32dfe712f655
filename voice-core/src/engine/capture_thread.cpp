#include "engine/capture_thread.h"

#include <memory>
#include <system_error>

#include "audio/m4a/ffmpeg_library.h"
#include "common/log.h"

namespace murmurine::engine {
namespace {

// The speech of a stopped recording: the session's trimmed span, or the whole
// recording without a session. Nothing when the session heard no speech.
std::optional<std::vector<float>> choose_audio(std::vector<float> recording, const CaptureJob& job) {
  if (!job.vad_session) return recording;
  std::vector<float> speech = job.vad_session->trim_audio(recording);
  if (speech.empty()) {
    log_line("[Murmurine] VAD: no speech detected, discarding");
    job.upload.emit(events::EngineEvent::text(events::EventKind::Error, "No speech detected"));
    return std::nullopt;
  }
  return speech;
}

}  // namespace

void capture_thread(CaptureJob job) {
  // The encoder's libraries load while the user speaks (the microphone's ring
  // holds what arrives meanwhile), not after the stop, on the first recording.
  audio::m4a::load_ffmpeg();
  RecordingSink to_session;
  if (job.vad_session) to_session = [&job](std::span<const float> samples) { job.vad_session->push(samples); };
  CaptureRecorder recorder(job.sample_rate, job.upload.callback_slot, std::move(to_session), job.upload.capture);

  std::optional<std::vector<float>> recording = recorder.record(job.samples, job.signals);
  if (!recording) return;
  if (const std::optional<std::vector<float>> speech = choose_audio(std::move(*recording), job)) {
    upload_recording(*speech, job.upload);
  }
}

void start_capture_watchdog(std::thread capture, std::uint32_t identity, events::CallbackSlot callback_slot) {
  // Shared, so that the capture's thread is still here when no watchdog starts.
  auto watched = std::make_shared<std::thread>(std::move(capture));
  auto watch = [watched, identity, callback_slot] {
    watched->join();
    events::emit_event(callback_slot, events::EngineEvent::state(events::EngineState::Idle).of_capture(identity));
  };
  try {
    std::thread(watch).detach();
  } catch (const std::system_error&) {
    watch();
  }
}

}  // namespace murmurine::engine
