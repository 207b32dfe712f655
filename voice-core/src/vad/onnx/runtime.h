#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "vad/onnx/model.h"
#include "vad/onnx/plan.h"
#include "vad/onnx/result.h"
#include "vad/onnx/tensor.h"

// A small ONNX inference runtime: enough of the standard operator set to run
// the voice-activity model, on float, int64 and bool tensors. Models using
// anything else are refused with a message naming what is missing.
namespace murmurine::vad::onnx {

class Runtime {
 public:
  // Parses and checks a model held in memory. No input shape is fixed here.
  static Result<std::shared_ptr<const Runtime>> load(std::span<const uint8_t> bytes);

  const Model& model() const { return model_; }

  // The program for inputs of these types and shapes, built on first use and
  // kept for later calls. Thread-safe.
  Result<std::shared_ptr<const Program>> program_for(std::span<const TensorInfo> inputs) const;

  // Convenience: plans (or reuses the plan), runs once with a fresh
  // workspace and copies the outputs out.
  Result<std::vector<Tensor>> run(std::span<const Tensor> inputs) const;

 private:
  explicit Runtime(Model model) : model_(std::move(model)) {}

  Model model_;
  mutable std::mutex cache_mutex_;
  mutable std::vector<std::pair<std::vector<TensorInfo>, std::shared_ptr<const Program>>> cache_;  // guarded
};

}  // namespace murmurine::vad::onnx
