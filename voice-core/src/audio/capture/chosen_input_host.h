#pragma once

#include <memory>
#include <string>

#include "audio/capture/audio_host.h"

namespace murmurine::audio::capture {

// A host that prefers the input the user chose: the chosen host's device
// while it has one, else the fallback host's default device. A fall-back is
// logged once per host, without naming the choice.
// Threads: used by the thread that starts the capture only.
class ChosenInputHost final : public AudioHost {
 public:
  ChosenInputHost(std::shared_ptr<AudioHost> chosen, std::shared_ptr<AudioHost> fallback)
      : chosen_(std::move(chosen)), fallback_(std::move(fallback)) {}

  std::unique_ptr<InputDevice> default_input_device() override;

 private:
  std::shared_ptr<AudioHost> chosen_;
  std::shared_ptr<AudioHost> fallback_;
  bool fallback_logged_ = false;
};

// The host of one capture: the PulseAudio source named by `input_device_id`
// while it is present, else the system's default input; "" chooses the
// default. A new host each call.
std::shared_ptr<AudioHost> input_audio_host(const std::string& input_device_id);

}  // namespace murmurine::audio::capture
