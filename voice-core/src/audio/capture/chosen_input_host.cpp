/*
 * Chooses the input device anew at each request, asking the chosen host first and the fallback
 * host only when that has none, so a chosen source that reappears is used again.
 */
#include "audio/capture/chosen_input_host.h"

#include "common/log.h"

namespace murmurine::audio::capture {

std::unique_ptr<InputDevice> ChosenInputHost::default_input_device() {
  if (auto device = chosen_->default_input_device()) return device;
  // A capture asks at create and again at start; the flag keeps that to one line.
  if (!fallback_logged_) {
    log_line("[Murmurine] The chosen input device is not available; recording from the default input");
    fallback_logged_ = true;
  }
  return fallback_->default_input_device();
}

std::shared_ptr<AudioHost> input_audio_host(const std::string& input_device_id) {
  if (input_device_id.empty()) return default_audio_host();
  return std::make_shared<ChosenInputHost>(pulse_source_host(input_device_id), default_audio_host());
}

}  // namespace murmurine::audio::capture
