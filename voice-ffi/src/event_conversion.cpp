#include "event_conversion.h"

#include <cstring>

namespace murmurine::ffi {

VoiceEvent to_voice_event(const events::EngineEvent& event) {
  VoiceEvent record;
  std::memset(&record, 0, sizeof record);
  record.kind = static_cast<uint32_t>(event.kind());
  record.capture = event.capture();
  // A std::string is always NUL-terminated; one with a NUL inside would be
  // cut short in C, so it travels as NULL instead.
  if (const std::string* text = event.text(); text != nullptr && text->find('\0') == std::string::npos) {
    record.text = text->c_str();
  }
  if (const events::EngineState* state = event.state()) record.value = static_cast<float>(*state);
  if (const float* level = event.level()) record.value = *level;
  if (const events::Spectrum* bands = event.spectrum()) {
    std::memcpy(record.bands, bands->data(), sizeof record.bands);
    record.band_count = VOICE_SPECTRUM_BANDS;
  }
  return record;
}

events::EventCallback make_forwarding_callback(VoiceEventCallback callback, void* context) {
  return [callback, context](events::EngineEvent event) {
    const VoiceEvent record = to_voice_event(event);
    callback(&record, context);
  };
}

}  // namespace murmurine::ffi
