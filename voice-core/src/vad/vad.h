#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "vad/onnx/result.h"

namespace murmurine::vad {

inline constexpr std::size_t kWindowSamples = 512;  // 32 ms at 16 kHz
inline constexpr std::size_t kContextSamples = 64;
inline constexpr std::size_t kModelInputSamples = kContextSamples + kWindowSamples;
inline constexpr std::size_t kStateValues = 2 * 128;  // [2, 1, 128]
inline constexpr int64_t kSampleRate = 16000;
inline constexpr float kSpeechThreshold = 0.5f;   // speech when the probability is strictly above
inline constexpr std::size_t kWindowsBefore = 2;  // kept before the first speech window
inline constexpr std::size_t kWindowsAfter = 3;   // kept after the last speech window

// One model run per window. The ONNX model is the one the engine uses;
// tests put scripted detectors behind the same interface.
// Threads: any number at once; a predictor is immutable and each run uses
// only its caller's Scratch.
class Predictor {
 public:
  // Per-session memory for the runs, made once per session.
  class Scratch {
   public:
    virtual ~Scratch() = default;
  };

  virtual ~Predictor() = default;
  virtual std::unique_ptr<Scratch> make_scratch() const = 0;
  // On success writes the speech probability of the window and the next
  // recurrent state; on failure leaves both alone and says why.
  virtual onnx::Status predict(Scratch& scratch, std::span<const float, kModelInputSamples> input,
                               std::span<const float, kStateValues> state, float& probability,
                               std::span<float, kStateValues> next_state) const = 0;
};

class VadSession;

// The voice-activity detector: the model parsed, planned and made runnable
// once, then shared read-only by every session (a copy is a handle copy).
// Safe to use from several threads at once.
class VadEngine {
 public:
  // Loads the model embedded in the engine. Prints "[Murmurine] Silero VAD
  // model loaded" or "[Murmurine] Silero VAD load failed: {}" on standard
  // error; nothing when loading fails.
  static std::optional<VadEngine> load();
  // The same from other bytes (damaged models in tests).
  static std::optional<VadEngine> load_from_bytes(std::span<const uint8_t> bytes);
  // Without the line on standard error.
  static onnx::Result<VadEngine> try_load(std::span<const uint8_t> bytes);

  explicit VadEngine(std::shared_ptr<const Predictor> predictor) : predictor_(std::move(predictor)) {}

  // A fresh session: zero state and context, no pending samples, no windows.
  VadSession open_session() const;

  const Predictor& predictor() const { return *predictor_; }

 private:
  std::shared_ptr<const Predictor> predictor_;
};

// The detector state of one capture. Owned and used by one thread.
class VadSession {
 public:
  explicit VadSession(VadEngine engine);

  // Appends 16 kHz mono samples and evaluates every window they complete.
  // A window whose run fails is printed as "[Murmurine] VAD predict error:
  // {}" and counts as speech; the state then stays as it was.
  void push(std::span<const float> samples);

  // The part of the whole recording around the speech: from two windows
  // before the first speech window to three after the last (clipped to the
  // evaluated windows and the recording); the whole recording when that
  // span is empty; nothing when no window held speech. Window i covers
  // samples 512 i to 512 i + 511, so every sample must have been pushed once,
  // in order.
  std::vector<float> trim_audio(std::span<const float> recording) const;

  const std::vector<bool>& window_flags() const { return window_flags_; }
  bool speech_detected() const { return speech_detected_; }
  std::span<const float, kStateValues> state() const { return state_; }
  std::size_t pending_samples() const { return pending_.size(); }

 private:
  void evaluate_window(const float* window);

  VadEngine model_;
  std::unique_ptr<Predictor::Scratch> scratch_;
  std::array<float, kStateValues> state_{};
  std::array<float, kContextSamples> context_{};
  std::vector<float> pending_;
  std::vector<bool> window_flags_;
  bool speech_detected_ = false;
  // Per-window buffers, kept to avoid allocating while recording.
  std::array<float, kModelInputSamples> input_{};
  std::array<float, kStateValues> state_copy_{};
  std::array<float, kStateValues> next_state_{};
};

}  // namespace murmurine::vad
