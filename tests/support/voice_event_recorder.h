#pragma once

#include <optional>
#include <string>

#include "murmurine/voice.h"
#include "support/event_recorder.h"

namespace murmurine::testing {

// A VoiceEventCallback whose context is an EventRecorder: keeps each event's
// kind, text, value and capture.
inline void record_voice_event(const VoiceEvent* event, void* recorder) {
  static_cast<EventRecorder*>(recorder)->record(
      event->kind, event->text != nullptr ? std::optional<std::string>(event->text) : std::nullopt, event->value,
      event->capture);
}

}  // namespace murmurine::testing
