#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vad/onnx/model.h"
#include "vad/onnx/result.h"
#include "vad/onnx/tensor.h"

namespace murmurine::vad::onnx {

// What is known of a node input when the node is prepared: always its type
// and shape, and its elements when they are constant.
struct ValueInfo {
  TensorInfo info;
  const Tensor* constant = nullptr;
};

// One prepared operator: the shapes are fixed, parameters resolved and
// weights packed. Immutable, so one kernel may run on many threads at once,
// each with its own buffers.
class Kernel {
 public:
  virtual ~Kernel() = default;
  // in: the elements of each input the operator defines (null for omitted
  // ones, whether the node leaves them empty or does not list them); out:
  // room for each output the operator defines (null for omitted ones);
  // scratch: the bytes the kernel asked for, 64-byte aligned.
  virtual Status run(const void* const* in, void* const* out, std::byte* scratch) const = 0;
  // Applies max(0, x) to output 0 from now on, when the kernel can do so for
  // free; called only while the plan is built.
  virtual bool fuse_relu() { return false; }
};

struct Prepared {
  std::vector<std::optional<TensorInfo>> outputs;  // one per node output
  std::unique_ptr<Kernel> kernel;                  // null when the output is a view
  int view_of = -1;                                // output 0 has the bytes of this input, with its own shape
  std::size_t scratch_bytes = 0;
};

// One entry per input the operator defines; null for an omitted optional
// input, whether the node leaves its name empty or does not list it.
using Inputs = std::span<const ValueInfo* const>;
using PrepareFn = Result<Prepared> (*)(const Node&, Inputs);

// How many inputs and outputs a node of the operator may list; the first
// `min_in` inputs and output 0 are required. A variadic operator takes any
// number of inputs up to `max_in`, each required, and sees only those listed.
struct Arity {
  std::size_t min_in, max_in, min_out, max_out;
  bool variadic = false;
};

struct OperatorDef {
  std::string_view name;
  PrepareFn prepare;
  Arity arity;
  bool shape_only = false;  // the outputs depend on the input shapes only
};

// The kernel of an operator, or null (If and Constant have none).
const OperatorDef* find_operator(std::string_view op);

// Helpers for the operators.
namespace kernel_util {

Status check_attributes(const Node& node, std::initializer_list<std::string_view> allowed);
Result<int64_t> int_attr(const Node& node, std::string_view name, int64_t fallback);
Result<float> float_attr(const Node& node, std::string_view name, float fallback);
Result<std::string> string_attr(const Node& node, std::string_view name, std::string fallback);
// nullopt when absent.
Result<std::optional<std::vector<int64_t>>> ints_attr(const Node& node, std::string_view name);
// The elements of an integer input that must be known when preparing.
Result<std::vector<int64_t>> constant_ints(const Node& node, const ValueInfo* input, std::string_view what);
// An axis in [-rank, rank) made non-negative.
Result<int64_t> normalize_axis(const Node& node, int64_t axis, std::size_t rank);
Failure node_error(const Node& node, const std::string& message);
std::vector<int64_t> strides_of(const Shape& shape);
Prepared single_output(TensorInfo info, std::unique_ptr<Kernel> kernel, std::size_t outputs = 1);

}  // namespace kernel_util

// Preparation of each operator, grouped by file.
Result<Prepared> prepare_add(const Node&, Inputs);
Result<Prepared> prepare_sub(const Node&, Inputs);
Result<Prepared> prepare_mul(const Node&, Inputs);
Result<Prepared> prepare_pow(const Node&, Inputs);
Result<Prepared> prepare_equal(const Node&, Inputs);
Result<Prepared> prepare_not(const Node&, Inputs);
Result<Prepared> prepare_relu(const Node&, Inputs);
Result<Prepared> prepare_sigmoid(const Node&, Inputs);
Result<Prepared> prepare_sqrt(const Node&, Inputs);
Result<Prepared> prepare_cast(const Node&, Inputs);

Result<Prepared> prepare_identity(const Node&, Inputs);
Result<Prepared> prepare_shape(const Node&, Inputs);
Result<Prepared> prepare_size(const Node&, Inputs);
Result<Prepared> prepare_squeeze(const Node&, Inputs);
Result<Prepared> prepare_unsqueeze(const Node&, Inputs);
Result<Prepared> prepare_reshape(const Node&, Inputs);
Result<Prepared> prepare_gather(const Node&, Inputs);
Result<Prepared> prepare_concat(const Node&, Inputs);
Result<Prepared> prepare_slice(const Node&, Inputs);
Result<Prepared> prepare_transpose(const Node&, Inputs);
Result<Prepared> prepare_constant_of_shape(const Node&, Inputs);
Result<Prepared> prepare_pad(const Node&, Inputs);
Result<Prepared> prepare_reduce_mean(const Node&, Inputs);

Result<Prepared> prepare_conv(const Node&, Inputs);
Result<Prepared> prepare_lstm(const Node&, Inputs);

}  // namespace murmurine::vad::onnx
