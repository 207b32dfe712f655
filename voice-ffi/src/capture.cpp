// The capture functions of the C interface.

#include <exception>
#include <string>

#include "common/log.h"
#include "common/utf8.h"
#include "guard.h"
#include "handle.h"
#include "murmurine/voice.h"

using murmurine::log_line;
using murmurine::optional_utf8;
using murmurine::ffi::guarded;

extern "C" {

bool voice_engine_start_capture(VoiceEngine* engine, const uint8_t* screenshot, uint32_t screenshot_length,
                                const char* clipboard, const char* selected_text) {
  // The one function that reports its failures: a refused or failed start
  // returns false after one line, whatever went wrong inside.
  try {
    std::optional<std::vector<std::uint8_t>> image;
    if (screenshot != nullptr && screenshot_length != 0) image.emplace(screenshot, screenshot + screenshot_length);
    auto started =
        engine->engine.start_capture(std::move(image), optional_utf8(clipboard), optional_utf8(selected_text));
    if (started) return true;
    log_line("[Murmurine FFI] start_capture error: " + started.error());
  } catch (...) {
    log_line("[Murmurine FFI] start_capture panicked");
  }
  return false;
}

void voice_engine_stop_capture(VoiceEngine* engine) {
  guarded(__func__, [&] { engine->engine.stop_capture(); });
}

void voice_engine_cancel_capture(VoiceEngine* engine) {
  guarded(__func__, [&] { engine->engine.cancel_capture(); });
}

}  // extern "C"
