/*
 * Maps operator names to their prepare functions and permitted input and output counts, and
 * supplies the checks those functions share. The loader asks here whether a node's operator is
 * known before it accepts the node. The helpers report problems as errors that carry the node's
 * label, so a bad attribute, constant or axis is traced to its node.
 */
#include "vad/onnx/kernel.h"

#include <array>

namespace murmurine::vad::onnx {

namespace {

// The order is fewest inputs, most inputs, fewest outputs, most outputs.
constexpr Arity kUnary{1, 1, 1, 1};
constexpr Arity kBinary{2, 2, 1, 1};

// A range such as 2 to 3 for Conv marks trailing optional inputs. The final true makes Concat
// variadic, but for Shape and Size, where it stands outside the arity, it means that input shapes
// alone decide the result.
constexpr std::array kOperators{
    OperatorDef{"Add", prepare_add, kBinary},
    OperatorDef{"Cast", prepare_cast, kUnary},
    OperatorDef{"Concat", prepare_concat, {1, 64, 1, 1, true}},
    OperatorDef{"ConstantOfShape", prepare_constant_of_shape, kUnary},
    OperatorDef{"Conv", prepare_conv, {2, 3, 1, 1}},
    OperatorDef{"Equal", prepare_equal, kBinary},
    OperatorDef{"Gather", prepare_gather, kBinary},
    OperatorDef{"Identity", prepare_identity, kUnary},
    OperatorDef{"LSTM", prepare_lstm, {3, 8, 1, 3}},
    OperatorDef{"Mul", prepare_mul, kBinary},
    OperatorDef{"Not", prepare_not, kUnary},
    OperatorDef{"Pad", prepare_pad, {2, 3, 1, 1}},
    OperatorDef{"Pow", prepare_pow, kBinary},
    OperatorDef{"ReduceMean", prepare_reduce_mean, kUnary},
    OperatorDef{"Relu", prepare_relu, kUnary},
    OperatorDef{"Reshape", prepare_reshape, kBinary},
    OperatorDef{"Shape", prepare_shape, kUnary, true},
    OperatorDef{"Sigmoid", prepare_sigmoid, kUnary},
    OperatorDef{"Size", prepare_size, kUnary, true},
    OperatorDef{"Slice", prepare_slice, {3, 5, 1, 1}},
    OperatorDef{"Sqrt", prepare_sqrt, kUnary},
    OperatorDef{"Squeeze", prepare_squeeze, {1, 2, 1, 1}},
    OperatorDef{"Sub", prepare_sub, kBinary},
    OperatorDef{"Transpose", prepare_transpose, kUnary},
    OperatorDef{"Unsqueeze", prepare_unsqueeze, kBinary},
};

}  // namespace

// Matches the exact, case-sensitive name. The pointer leads into the constant table, so it stays
// valid for the whole run.
const OperatorDef* find_operator(std::string_view op) {
  for (const auto& def : kOperators)
    if (def.name == op) return &def;
  return nullptr;
}

// If and Constant have no table entry because the loader treats them itself: it attaches the
// branches of an If to its node and folds a Constant into the model's constants.
bool is_supported_operator(std::string_view op) {
  return op == "If" || op == "Constant" || find_operator(op) != nullptr;
}

namespace kernel_util {

Failure node_error(const Node& node, const std::string& message) { return error(node.label() + ": " + message); }

// Refusing an unknown attribute keeps a setting the operator does not implement from being
// silently ignored. With an empty list any attribute is refused.
Status check_attributes(const Node& node, std::initializer_list<std::string_view> allowed) {
  for (const auto& [name, attr] : node.attributes) {
    bool known = false;
    for (auto a : allowed) known = known || a == name;
    if (!known) return node_error(node, "unsupported attribute '" + name + "'");
  }
  return {};
}

Result<int64_t> int_attr(const Node& node, std::string_view name, int64_t fallback) {
  const Attribute* a = node.attribute(name);
  if (!a) return fallback;
  // Only an absent attribute yields the fallback; one of the wrong kind is an error.
  if (a->kind != Attribute::Kind::Int) return node_error(node, "attribute '" + std::string(name) + "' is not an int");
  return a->i;
}

Result<float> float_attr(const Node& node, std::string_view name, float fallback) {
  const Attribute* a = node.attribute(name);
  if (!a) return fallback;
  if (a->kind != Attribute::Kind::Float) {
    return node_error(node, "attribute '" + std::string(name) + "' is not a float");
  }
  return a->f;
}

Result<std::string> string_attr(const Node& node, std::string_view name, std::string fallback) {
  const Attribute* a = node.attribute(name);
  if (!a) return fallback;
  if (a->kind != Attribute::Kind::String) {
    return node_error(node, "attribute '" + std::string(name) + "' is not a string");
  }
  return a->s;
}

Result<std::optional<std::vector<int64_t>>> ints_attr(const Node& node, std::string_view name) {
  const Attribute* a = node.attribute(name);
  // Absent and present but empty are different results: nullopt here, an empty list below.
  if (!a) return std::optional<std::vector<int64_t>>();
  if (a->kind != Attribute::Kind::Ints) {
    return node_error(node, "attribute '" + std::string(name) + "' is not a list of ints");
  }
  // Checked before the copy, so an oversized list is never duplicated.
  if (a->ints.size() > 64) return node_error(node, "attribute '" + std::string(name) + "' is too long");
  return std::optional<std::vector<int64_t>>(a->ints);
}

Result<std::vector<int64_t>> constant_ints(const Node& node, const ValueInfo* input, std::string_view what) {
  // This must come first, since an omitted input is a null pointer and the checks below read
  // through it.
  if (input == nullptr) return node_error(node, std::string(what) + " is missing");
  if (input->constant == nullptr) {
    return node_error(node, std::string(what) + " must be computable before the run (from constants and shapes)");
  }
  if (input->info.dtype != DType::Int64) return node_error(node, std::string(what) + " must be int64");
  if (input->info.shape.size() > 1) return node_error(node, std::string(what) + " must be a scalar or a vector");
  return input->constant->as_i64_vector();
}

Result<int64_t> normalize_axis(const Node& node, int64_t axis, std::size_t rank) {
  const auto r = static_cast<int64_t>(rank);
  // For rank 3, -1 becomes 2, while 3 and -4 are refused. A scalar has rank 0, so no axis passes.
  if (axis < -r || axis >= r) {
    return node_error(node, "axis " + std::to_string(axis) + " is out of range for rank " + std::to_string(rank));
  }
  return axis < 0 ? axis + r : axis;
}

// Row-major steps, counted in elements: shape {2, 3, 4} gives {12, 4, 1}. The first dimension is
// never multiplied in, and an empty shape gives an empty list.
std::vector<int64_t> strides_of(const Shape& shape) {
  std::vector<int64_t> strides(shape.size(), 1);
  for (std::size_t i = shape.size(); i-- > 1;) strides[i - 1] = strides[i] * shape[i];
  return strides;
}

// outputs must be at least 1, because slot 0 is filled unconditionally. Further slots stay empty,
// and a caller that needs scratch memory sets its size afterwards.
Prepared single_output(TensorInfo info, std::unique_ptr<Kernel> kernel, std::size_t outputs) {
  Prepared p;
  p.outputs.resize(outputs);
  p.outputs[0] = std::move(info);
  p.kernel = std::move(kernel);
  return p;
}

}  // namespace kernel_util

}  // namespace murmurine::vad::onnx
