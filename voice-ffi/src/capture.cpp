// The capture functions of the C interface.

#include <optional>
#include <vector>

#include "common/utf8.h"
#include "guard.h"
#include "handle.h"
#include "murmurine/voice.h"

using murmurine::optional_utf8;
using murmurine::ffi::guarded;
using murmurine::ffi::guarded_start;

extern "C" {

// The engine must be a live handle from voice_engine_create, because the guard turns exceptions
// into false but does not check the pointer.
bool voice_engine_start_capture(VoiceEngine* engine, const uint8_t* screenshot, uint32_t screenshot_length,
                                const char* clipboard, const char* selected_text) {
  return guarded_start([&] {
    std::optional<std::vector<std::uint8_t>> image;
    // A NULL pointer or a zero length leaves the optional unset, so the engine sees no screenshot
    // instead of an empty one. Otherwise the bytes are copied, and the move below avoids a second
    // copy.
    if (screenshot != nullptr && screenshot_length != 0) image.emplace(screenshot, screenshot + screenshot_length);
    return engine->engine.start_capture(std::move(image), optional_utf8(clipboard), optional_utf8(selected_text));
  });
}

void voice_engine_stop_capture(VoiceEngine* engine) {
  guarded(__func__, [&] { engine->engine.stop_capture(); });
}

void voice_engine_cancel_capture(VoiceEngine* engine) {
  guarded(__func__, [&] { engine->engine.cancel_capture(); });
}

}  // extern "C"
