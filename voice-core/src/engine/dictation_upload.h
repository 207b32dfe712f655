#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/request_mode.h"
#include "events/emit.h"

namespace murmurine::engine {

// What a stopped capture sends along with its audio, and where its result goes.
struct UploadContext {
  events::CallbackSlot callback_slot;
  events::TextSlot base_url_slot;
  events::TextSlot device_key_slot;
  RequestMode mode = RequestMode::Dictation;
  std::optional<std::string> language{};
  std::optional<std::vector<std::uint8_t>> screenshot{};  // JPEG bytes
  std::optional<std::string> clipboard{};
  std::optional<std::string> selected_text{};
  std::uint32_t capture = 0;  // the identity every event of the capture carries

  // Raises one event of this capture.
  void emit(events::EngineEvent event) const {
    events::emit_event(callback_slot, std::move(event).of_capture(capture));
  }
};

// Recordings shorter than this (half a second at 16 kHz) are discarded.
inline constexpr std::size_t kMinimumUploadSamples = 8000;

// The end of a stopped capture once its speech has been chosen: refuses audio
// under half a second, encodes the rest as M4A, announces processing, posts it
// to the dictation endpoint and raises the one result event. Blocks the
// calling capture thread for the whole exchange.
void upload_recording(std::span<const float> audio, const UploadContext& context);

}  // namespace murmurine::engine
