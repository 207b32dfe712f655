#pragma once

#include <cstdint>
#include <optional>
#include <thread>

#include "audio/capture/sample_ring.h"
#include "engine/capture_recorder.h"
#include "engine/dictation_upload.h"
#include "vad/vad.h"

namespace murmurine::engine {

// Everything a capture thread is given at its start and owns from then on.
struct CaptureJob {
  audio::capture::SampleConsumer samples;  // mono, at the device rate
  std::uint32_t sample_rate = 0;
  CaptureSignalReceiver signals;
  std::optional<vad::VadSession> vad_session;  // absent without a loaded model
  UploadContext upload;
};

// The body of a capture thread: records until the engine signals; after a
// stop, keeps the speech the session found and uploads it; after a cancel (or
// once the engine is gone) ends without a word.
void capture_thread(CaptureJob job);

// Starts a watchdog thread that waits for a stopped capture's thread to end
// (after its upload and result event), then reports the idle state of capture
// `identity`. When the system refuses the watchdog a thread, the wait and the
// report happen on the calling thread instead.
void start_capture_watchdog(std::thread capture, std::uint32_t identity, events::CallbackSlot callback_slot);

}  // namespace murmurine::engine
