#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vad/onnx/kernel.h"
#include "vad/onnx/model.h"
#include "vad/onnx/result.h"
#include "vad/onnx/tensor.h"

namespace murmurine::vad::onnx {

class Workspace;

// A model made runnable for one set of input types and shapes: everything
// that depends only on constants and shapes has been computed, If nodes
// whose condition is known resolved to their branch, views turned into
// shared buffers, Relu folded into the preceding layer, weights packed,
// unused steps dropped. What is left is a list of kernels over fixed buffers
// (with a conditional jump for each If that tests the data). Immutable: any
// number of threads may run it at once, each with its own Workspace.
class Program {
 public:
  const std::vector<TensorInfo>& inputs() const { return input_infos_; }
  const std::vector<TensorInfo>& outputs() const { return output_infos_; }

  // The buffers for runs of this program; allocated once.
  Workspace make_workspace() const;

  // Runs the program on inputs of exactly the planned types and shapes (one
  // pointer per input, in graph order). Allocates nothing. The outputs stay
  // in the workspace until its next run.
  Status run(Workspace& workspace, std::span<const void* const> inputs) const;

 private:
  friend class Planner;
  struct Buffer {
    std::size_t bytes = 0;
    const Tensor* constant = nullptr;  // elements fixed by the plan
  };
  struct Step {
    std::unique_ptr<Kernel> kernel;  // null for the jumps of an If
    std::string label;
    std::string op;
    std::vector<int> in;   // buffer per node input, -1 when omitted; the condition for a jump
    std::vector<int> out;  // buffer per node output, -1 when omitted
    // Jumps: continue at `target` always, or when the condition (of type
    // `condition`) is zero.
    std::size_t target = 0;
    bool conditional = false;
    DType condition = DType::Bool;
  };
  std::vector<Buffer> buffers_;
  std::vector<Step> steps_;
  std::vector<std::shared_ptr<const Tensor>> constants_;
  std::vector<int> input_buffers_;
  std::vector<TensorInfo> input_infos_;
  std::vector<int> output_buffers_;
  std::vector<TensorInfo> output_infos_;
  std::size_t scratch_bytes_ = 0;
};

// The memory one caller uses to run a Program: every intermediate value,
// the kernels' scratch, and the outputs of the last run.
class Workspace {
 public:
  Workspace(Workspace&&) noexcept = default;
  Workspace& operator=(Workspace&&) noexcept = default;

  // Output i of the last successful run, as the program's outputs() describe it.
  const void* output(std::size_t i) const { return outputs_[i]; }

 private:
  friend class Program;
  Workspace() = default;
  const Program* program_ = nullptr;
  AlignedBuffer arena_;
  AlignedBuffer scratch_;
  std::vector<void*> inputs_;  // where each input is copied
  std::vector<std::vector<const void*>> step_in_;
  std::vector<std::vector<void*>> step_out_;
  std::vector<const void*> outputs_;
};

// Builds the program of a model for the given input types and shapes.
Result<std::shared_ptr<const Program>> build_program(const Model& model, std::span<const TensorInfo> inputs);

}  // namespace murmurine::vad::onnx
