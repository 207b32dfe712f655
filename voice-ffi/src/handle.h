#pragma once

#include "engine/engine.h"
#include "murmurine/voice.h"

// The engine behind an opaque C handle.
struct VoiceEngine {
  murmurine::engine::Engine engine;
};
