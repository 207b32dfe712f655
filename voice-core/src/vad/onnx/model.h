#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vad/onnx/result.h"
#include "vad/onnx/tensor.h"

namespace murmurine::vad::onnx {

// Values are numbered across the whole model, subgraphs included.
using ValueId = int32_t;
inline constexpr ValueId kNoValue = -1;

struct Graph;

struct Attribute {
  enum class Kind { Int, Float, String, Ints, Floats, Tensor };
  Kind kind = Kind::Int;
  int64_t i = 0;
  float f = 0.0f;
  std::string s;
  std::vector<int64_t> ints;
  std::vector<float> floats;
  std::shared_ptr<const Tensor> tensor;
};

struct Node {
  std::string name;  // the node's name, or "#<index>" when it has none
  std::string op;
  std::vector<ValueId> inputs;   // kNoValue for an omitted optional input
  std::vector<ValueId> outputs;  // kNoValue for an omitted optional output
  std::map<std::string, Attribute, std::less<>> attributes;
  std::unique_ptr<Graph> then_branch;  // If only
  std::unique_ptr<Graph> else_branch;  // If only

  const Attribute* attribute(std::string_view name) const;
  // "Conv node 'name'", for error texts.
  std::string label() const;
};

// A graph in topological order. A subgraph reads values of the enclosing
// graphs by their ids.
struct Graph {
  std::vector<Node> nodes;
  std::vector<ValueId> outputs;
};

struct GraphInput {
  ValueId id = kNoValue;
  DType dtype = DType::Float;
  std::optional<std::vector<std::optional<int64_t>>> dims;  // nothing: any rank; nullopt dim: any size
  std::vector<std::string> dim_names;                       // symbolic names, "?" when none
};

// A parsed and checked model: every operator is one the runtime knows, every
// name resolves in its scope, every constant is decoded.
struct Model {
  int64_t opset = 0;
  std::vector<std::string> names;                        // by value id
  std::vector<std::shared_ptr<const Tensor>> constants;  // by value id; null for computed values
  std::vector<GraphInput> inputs;
  Graph graph;

  const std::string& name(ValueId id) const { return names[static_cast<std::size_t>(id)]; }
};

// Parses the bytes of an ONNX model (read from memory through a buffered
// reader of 8 KiB) and checks it. Constant nodes become constants.
Result<Model> parse_model(std::span<const uint8_t> bytes);

// Whether the runtime has a kernel for the operator (Constant and If included).
bool is_supported_operator(std::string_view op);

}  // namespace murmurine::vad::onnx
