/*
 * Cuts incoming audio into fixed windows, runs the voice model on each and later trims a recording
 * to the part with speech. VadEngine shares one immutable predictor, while every session owns its
 * scratch memory, recurrent state and audio context. push collects samples and evaluates complete
 * windows in order, each run starting from the state the last successful one left. The flag stored
 * per window is what trim_audio uses to choose its range.
 */
#include "vad/vad.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "common/log.h"
#include "vad/model_data.h"
#include "vad/onnx/runtime.h"

namespace murmurine::vad {

namespace {

using onnx::DType;
using onnx::TensorInfo;

// The embedded model run by our ONNX runtime, planned once for the shapes the
// sessions use: input [1, 576], state [2, 1, 128], sr scalar.
class OnnxPredictor final : public Predictor {
 public:
  // Parses the model and plans it for one fixed set of shapes, so a model that cannot take them is
  // refused here and not during a recording.
  static onnx::Result<std::shared_ptr<const OnnxPredictor>> create(std::span<const uint8_t> bytes) {
    MURMURINE_ASSIGN_OR_RETURN(std::shared_ptr<const onnx::Runtime> runtime, onnx::Runtime::load(bytes));
    const std::vector<TensorInfo> inputs{
        {DType::Float, {1, static_cast<int64_t>(kModelInputSamples)}},
        {DType::Float, {2, 1, static_cast<int64_t>(kStateValues / 2)}},
        {DType::Int64, {}},
    };
    MURMURINE_ASSIGN_OR_RETURN(std::shared_ptr<const onnx::Program> program, runtime->program_for(inputs));
    return std::make_shared<const OnnxPredictor>(std::move(runtime), std::move(program));
  }

  // check_outputs reads program_, so program_ must be declared before output_problem_.
  OnnxPredictor(std::shared_ptr<const onnx::Runtime> runtime, std::shared_ptr<const onnx::Program> program)
      : runtime_(std::move(runtime)), program_(std::move(program)), output_problem_(check_outputs(*program_)) {}

  std::unique_ptr<Scratch> make_scratch() const override {
    return std::make_unique<OnnxScratch>(program_->make_workspace());
  }

  onnx::Status predict(Scratch& scratch, std::span<const float, kModelInputSamples> input,
                       std::span<const float, kStateValues> state, float& probability,
                       std::span<float, kStateValues> next_state) const override {
    // The cast is unchecked: the scratch must come from make_scratch of this class.
    auto& workspace = static_cast<OnnxScratch&>(scratch).workspace;
    // Same order as the shapes given to program_for.
    const std::array<const void*, 3> inputs{input.data(), state.data(), &kSampleRateInput};
    MURMURINE_TRY(program_->run(workspace, inputs));
    // A model with unsuitable outputs still loads. Each prediction then fails here, before an
    // output is read, so the caller's probability and state stay untouched.
    if (!output_problem_.empty()) return onnx::error(output_problem_);
    probability = static_cast<const float*>(workspace.output(0))[0];
    std::memcpy(next_state.data(), workspace.output(1), next_state.size_bytes());
    return {};
  }

 private:
  struct OnnxScratch final : Scratch {
    explicit OnnxScratch(onnx::Workspace ws) : workspace(std::move(ws)) {}
    onnx::Workspace workspace;
  };

  static constexpr int64_t kSampleRateInput = kSampleRate;

  // Why the outputs cannot give a probability and a state, or nothing.
  static std::string check_outputs(const onnx::Program& program) {
    const auto& outputs = program.outputs();
    if (outputs.size() < 2) return "the model returned " + std::to_string(outputs.size()) + " outputs, expected 2";
    for (std::size_t i = 0; i < 2; ++i) {
      if (outputs[i].dtype != DType::Float) {
        return "output " + std::to_string(i) + " is " + onnx::dtype_name(outputs[i].dtype) + ", expected float";
      }
    }
    if (outputs[0].count() < 1) return "the probability output is empty";
    if (outputs[1].count() != static_cast<int64_t>(kStateValues)) {
      return "the state output has " + std::to_string(outputs[1].count()) + " values, expected " +
             std::to_string(kStateValues);
    }
    return {};
  }

  std::shared_ptr<const onnx::Runtime> runtime_;
  std::shared_ptr<const onnx::Program> program_;
  std::string output_problem_;
};

}  // namespace

// Turns exceptions from loading into errors, so callers handle a single kind of failure.
onnx::Result<VadEngine> VadEngine::try_load(std::span<const uint8_t> bytes) {
  try {
    MURMURINE_ASSIGN_OR_RETURN(std::shared_ptr<const OnnxPredictor> predictor, OnnxPredictor::create(bytes));
    return VadEngine(std::move(predictor));
  } catch (const std::bad_alloc&) {
    return onnx::error("out of memory");
  } catch (const std::exception& e) {
    return onnx::error(e.what());
  }
}

std::optional<VadEngine> VadEngine::load_from_bytes(std::span<const uint8_t> bytes) {
  auto engine = try_load(bytes);
  if (!engine) {
    log_line("[Murmurine] Silero VAD load failed: " + engine.error());
    return std::nullopt;
  }
  log_line("[Murmurine] Silero VAD model loaded");
  return std::move(engine).value();
}

std::optional<VadEngine> VadEngine::load() { return load_from_bytes(embedded_model()); }

VadSession VadEngine::open_session() const { return VadSession(*this); }

VadSession::VadSession(VadEngine engine) : model_(std::move(engine)), scratch_(model_.predictor().make_scratch()) {
  pending_.reserve(4 * kWindowSamples);
}

void VadSession::push(std::span<const float> samples) {
  pending_.insert(pending_.end(), samples.begin(), samples.end());
  std::size_t start = 0;
  // With 300 samples pending, a push of 800 makes 1100: windows start at 0 and 512, and 76 samples
  // wait for the next push. Erasing once after the loop moves them only once.
  for (; pending_.size() - start >= kWindowSamples; start += kWindowSamples) evaluate_window(pending_.data() + start);
  if (start > 0) pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
}

void VadSession::evaluate_window(const float* window) {
  std::copy_n(context_.begin(), kContextSamples, input_.begin());
  std::copy_n(window, kWindowSamples, input_.begin() + kContextSamples);
  // The last 64 samples become the next window's context. This must follow the first copy, which
  // still needs the old context.
  std::copy_n(input_.end() - kContextSamples, kContextSamples, context_.begin());
  state_copy_ = state_;
  float probability = 0.0f;
  onnx::Status status = scratch_ ? model_.predictor().predict(*scratch_, input_, state_copy_, probability, next_state_)
                                 : onnx::Status(onnx::error("no scratch memory"));
  // Holds unless a run succeeds, so a failed window is kept as speech and no audio is lost to an
  // error.
  bool speech = true;
  if (status) {
    // The new state is taken over only after success; a failed run leaves the previous one for the
    // next window.
    state_ = next_state_;
    speech = probability > kSpeechThreshold;  // NaN compares false: no speech
  } else {
    log_line("[Murmurine] VAD predict error: " + status.error());
  }
  if (speech) speech_detected_ = true;
  window_flags_.push_back(speech);
}

std::vector<float> VadSession::trim_audio(std::span<const float> recording) const {
  const std::size_t n = window_flags_.size();
  if (!speech_detected_ || n == 0) return {};
  auto first = std::find(window_flags_.begin(), window_flags_.end(), true);
  if (first == window_flags_.end()) return {};
  const auto f = static_cast<std::size_t>(first - window_flags_.begin());
  // The reverse search gives the distance from the end: 10 windows with the last speech at
  // distance 4 give index 5.
  const auto l =
      n - 1 -
      static_cast<std::size_t>(std::find(window_flags_.rbegin(), window_flags_.rend(), true) - window_flags_.rbegin());
  // The test avoids unsigned wrap-around when speech starts in the first two windows.
  const std::size_t start = f >= kWindowsBefore ? (f - kWindowsBefore) * kWindowSamples : 0;
  // With 10 windows and speech in 4 and 5, the range runs from 2 * 512 = 1024 to 9 * 512 = 4608.
  // Samples after the last complete window are never included.
  const std::size_t end = std::min(recording.size(), std::min(n, l + kWindowsAfter + 1) * kWindowSamples);
  // Happens when the recording ends at or before the start, for example 900 samples with a start
  // of 1024.
  if (end <= start) return {recording.begin(), recording.end()};
  return {recording.begin() + static_cast<std::ptrdiff_t>(start), recording.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace murmurine::vad
