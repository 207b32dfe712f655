#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "murmurine/voice.h"

namespace murmurine::testing {

// One call into the fake engine. Arguments as text, in order: a handle as
// "engine" (a live one the fake created), "destroyed engine" or "NULL"; texts
// as they arrived (NULL as nothing); Booleans as "true" or "false"; numbers in
// decimal; a screenshot as its bytes. A registration's callback and context
// are not recorded.
struct EngineCall {
  std::string function;
  std::vector<std::optional<std::string>> arguments;

  bool operator==(const EngineCall&) const = default;
};

// The test side of the fake engine library, which implements every function
// of voice.h. All of it may be called from any thread.
namespace fake_engine {

std::vector<EngineCall> calls();
void clearCalls();

// Scripts. voice_engine_create returns NULL while `returnsNull` holds.
void setCreateReturnsNull(bool returnsNull);
// What voice_config_get returns.
void setConfigText(const std::string& json);
// What voice_engine_start_capture returns; when true it numbers a new capture
// and raises its listening state inside the call, on the calling thread, as
// the engine does.
void setStartCaptureResult(bool started);
// The identity of the newest capture started (numbered from 1 for the whole
// process); 0 before any.
std::uint32_t newestCapture();

// The last registered callback and its context (it stays registered after the
// engine is destroyed, as the engine's threads keep calling it).
struct Registration {
  VoiceEventCallback callback = nullptr;
  void* context = nullptr;
};
std::optional<Registration> registration();

// Calls the registered callback with `event` on the calling thread, under the
// callback lock like the engine; false when no callback was registered.
bool raise(const VoiceEvent& event);
// The same for a record of `kind` with `text` (none: a null text), `value` and
// `capture` (none: the newest capture started).
bool raise(std::uint32_t kind, const std::optional<std::string>& text = std::nullopt, float value = 0,
           std::optional<std::uint32_t> capture = std::nullopt);

}  // namespace fake_engine
}  // namespace murmurine::testing
