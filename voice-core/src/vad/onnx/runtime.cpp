/*
 * Loads a model and runs it, planning a program for each new set of input types and shapes. run
 * describes its inputs, gets a program from program_for, and executes it in a workspace of its
 * own, so concurrent calls share only the model and the cached programs. Exceptions caught here
 * are turned into failures.
 */
#include "vad/onnx/runtime.h"

#include <cstring>
#include <new>

namespace murmurine::vad::onnx {

namespace {

constexpr std::size_t kCachedPrograms = 4;

}  // namespace

Result<std::shared_ptr<const Runtime>> Runtime::load(std::span<const uint8_t> bytes) {
  try {
    MURMURINE_ASSIGN_OR_RETURN(Model model, parse_model(bytes));
    return std::shared_ptr<const Runtime>(new Runtime(std::move(model)));
  } catch (const std::bad_alloc&) {
    return error("out of memory while loading the model");
  } catch (const std::exception& e) {
    return error(std::string("failed to load the model: ") + e.what());
  }
}

Result<std::shared_ptr<const Program>> Runtime::program_for(std::span<const TensorInfo> inputs) const {
  try {
    std::vector<TensorInfo> key(inputs.begin(), inputs.end());
    // Held while planning too, so threads asking for the same shapes build the program once; calls
    // for other shapes wait meanwhile.
    std::lock_guard lock(cache_mutex_);
    for (const auto& [k, program] : cache_)
      if (k == key) return program;
    MURMURINE_ASSIGN_OR_RETURN(std::shared_ptr<const Program> program, build_program(model_, inputs));
    // Drops the entry added first, however recently it was used. Callers still holding that
    // program keep it alive through their shared pointer.
    if (cache_.size() == kCachedPrograms) cache_.erase(cache_.begin());
    cache_.emplace_back(std::move(key), program);
    return program;
  } catch (const std::bad_alloc&) {
    return error("out of memory while planning the model");
  } catch (const std::exception& e) {
    return error(std::string("failed to plan the model: ") + e.what());
  }
}

Result<std::vector<Tensor>> Runtime::run(std::span<const Tensor> inputs) const {
  std::vector<TensorInfo> infos;
  std::vector<const void*> pointers;
  for (const Tensor& t : inputs) {
    infos.push_back(t.info());
    pointers.push_back(t.raw());
  }
  // This reference keeps the program alive while the workspace points into it, even if the cache
  // drops it.
  MURMURINE_ASSIGN_OR_RETURN(std::shared_ptr<const Program> program, program_for(infos));
  try {
    Workspace workspace = program->make_workspace();
    MURMURINE_TRY(program->run(workspace, pointers));
    std::vector<Tensor> outputs;
    for (std::size_t i = 0; i < program->outputs().size(); ++i) {
      Tensor& t = outputs.emplace_back(program->outputs()[i]);
      // The workspace ends with this call, so the results must be copied into tensors of their
      // own.
      if (t.bytes()) std::memcpy(t.raw(), workspace.output(i), t.bytes());
    }
    return outputs;
  } catch (const std::bad_alloc&) {
    return error("out of memory while running the model");
  }
}

}  // namespace murmurine::vad::onnx
