#pragma once

#include "events/emit.h"
#include "murmurine/voice.h"

namespace murmurine::ffi {

// The engine callback that the C registration installs: turns each internal
// event into a VoiceEvent record on the raising thread and hands it to the C
// callback. The record's text lives until the callback returns.
events::EventCallback make_forwarding_callback(VoiceEventCallback callback, void* context);

// Builds the C record for one event. The record's text points into the
// event, which must outlive the record.
VoiceEvent to_voice_event(const events::EngineEvent& event);

}  // namespace murmurine::ffi
