/*
 * Parses an ONNX protobuf message into the runtime's own model, refusing what the runtime does not
 * support with a message that says where it was found. parse_model checks size and versions, then
 * a Builder walks the main graph: initializers, inputs, nodes, outputs. Each value name becomes an
 * id that indexes both the model's names and its constants. If branches are built recursively with
 * their own visibility, and Constant nodes turn into constants instead of graph nodes.
 */
#include "vad/onnx/model.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <onnx/onnx_pb.h>

#include <bit>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace murmurine::vad::onnx {

static_assert(std::endian::native == std::endian::little, "tensor data is read as little-endian");

namespace {

// Both bounds are inclusive.
constexpr int kMinOpset = 13;
constexpr int kMaxOpset = 17;
// The main graph is depth 0, so 16 nested levels pass and the 17th is refused. This bounds the
// recursion through build_nodes, read_attribute and build_subgraph.
constexpr int kMaxGraphDepth = 16;
constexpr int kReadBlockBytes = 8 * 1024;

// Takes the elements from raw_data when present, otherwise from the typed list that matches the
// type. Either source must hold exactly as many elements as the shape demands.
Result<Tensor> tensor_from_proto(const ::onnx::TensorProto& proto) {
  const std::string where = proto.name().empty() ? std::string("tensor") : "tensor '" + proto.name() + "'";
  if (proto.data_location() == ::onnx::TensorProto::EXTERNAL || proto.external_data_size() > 0) {
    return error(where + ": external data is not supported");
  }
  if (proto.has_segment()) return error(where + ": segmented tensors are not supported");
  auto dtype = dtype_from_onnx(proto.data_type());
  if (!dtype) return error(where + ": " + dtype.error());
  Shape shape(proto.dims().begin(), proto.dims().end());
  auto made = Tensor::zeros(*dtype, shape);
  if (!made) return error(where + ": " + made.error());
  Tensor tensor = std::move(made).value();
  const auto count = static_cast<std::size_t>(tensor.count());

  if (proto.has_raw_data()) {
    const std::string& raw = proto.raw_data();
    // A float tensor of shape {2, 3} must bring exactly 24 bytes; the copy below relies on this.
    if (raw.size() != tensor.bytes()) {
      return error(where + ": " + std::to_string(raw.size()) + " bytes of data for shape " + shape_text(shape) + " (" +
                   dtype_name(*dtype) + ")");
    }
    // A tensor without elements may have no buffer, and memcpy does not allow null pointers even
    // for zero bytes.
    if (count) std::memcpy(tensor.raw(), raw.data(), raw.size());
    if (*dtype == DType::Bool) {
      // Any nonzero byte becomes 1, the same form that the int32_data path below produces.
      for (std::size_t i = 0; i < count; ++i) tensor.b8()[i] = tensor.b8()[i] != 0;
    }
    return tensor;
  }
  std::size_t given = 0;
  switch (*dtype) {
    case DType::Float:
      given = static_cast<std::size_t>(proto.float_data_size());
      // Elements are copied only when the counts agree, so a short list is never read past its
      // end; a mismatch is reported after the switch. An empty list is fine for a shape with zero
      // elements.
      if (given == count)
        for (std::size_t i = 0; i < count; ++i) tensor.f32()[i] = proto.float_data(static_cast<int>(i));
      break;
    case DType::Int64:
      given = static_cast<std::size_t>(proto.int64_data_size());
      if (given == count)
        for (std::size_t i = 0; i < count; ++i) tensor.i64()[i] = proto.int64_data(static_cast<int>(i));
      break;
    case DType::Bool:
      // ONNX has no separate list for booleans; they travel in int32_data.
      given = static_cast<std::size_t>(proto.int32_data_size());
      if (given == count)
        for (std::size_t i = 0; i < count; ++i) tensor.b8()[i] = proto.int32_data(static_cast<int>(i)) != 0;
      break;
  }
  if (given != count) {
    return error(where + ": " + std::to_string(given) + " values for shape " + shape_text(shape));
  }
  return tensor;
}

// Turns the protobuf graph (and its subgraphs) into the runtime's graph,
// checking names and scopes on the way.
class Builder {
 public:
  // Keeps a reference and fills the model in place, so the model must outlive the builder.
  explicit Builder(Model& model) : model_(model) {}

  Status build_main(const ::onnx::GraphProto& proto) {
    // Initializers come first so that the loop over inputs can recognise the names that already
    // have a constant.
    for (const auto& init : proto.initializer()) MURMURINE_TRY(add_initializer(init));
    if (proto.sparse_initializer_size() > 0) return error("sparse initializers are not supported");
    for (const auto& in : proto.input()) {
      if (in.name().empty()) return error("a graph input has no name");
      // A model may list an initializer among its inputs as well. Such a value stays a constant
      // and is not asked of the caller. A repeated name without a constant goes on to define(),
      // which refuses it.
      if (auto it = ids_.find(in.name()); it != ids_.end() && model_.constants[it->second]) continue;
      MURMURINE_ASSIGN_OR_RETURN(ValueId id, define(in.name()));
      GraphInput input;
      input.id = id;
      MURMURINE_TRY(read_input_type(in, input));
      model_.inputs.push_back(std::move(input));
      visible_.insert(id);
    }
    // Also reached when every listed input turned out to be an initializer.
    if (model_.inputs.empty()) return error("the graph has no inputs");
    MURMURINE_TRY(build_nodes(proto, model_.graph, 0));
    return build_outputs(proto, model_.graph);
  }

 private:
  Result<ValueId> define(const std::string& name) {
    if (name.empty()) return error("a value has no name");
    // ids_ is never trimmed, so a name must be unique across the whole model: one that is used
    // inside a branch cannot be defined again in the other branch or after the If.
    if (ids_.count(name)) return error("value '" + name + "' is defined more than once");
    // The id is the next index of names, and constants grows by one empty slot at the same time.
    // Adding to one list without the other would attach constants to the wrong values.
    auto id = static_cast<ValueId>(model_.names.size());
    model_.names.push_back(name);
    model_.constants.emplace_back();
    ids_.emplace(name, id);
    return id;
  }

  Status add_initializer(const ::onnx::TensorProto& init) {
    MURMURINE_ASSIGN_OR_RETURN(Tensor tensor, tensor_from_proto(init));
    MURMURINE_ASSIGN_OR_RETURN(ValueId id, define(init.name()));
    model_.constants[id] = std::make_shared<const Tensor>(std::move(tensor));
    // Visible at once, since an initializer does not depend on the order of nodes.
    visible_.insert(id);
    return {};
  }

  Status read_input_type(const ::onnx::ValueInfoProto& in, GraphInput& input) {
    const std::string where = "input '" + in.name() + "'";
    if (!in.type().has_tensor_type()) return error(where + ": not a tensor");
    const auto& type = in.type().tensor_type();
    auto dtype = dtype_from_onnx(type.elem_type());
    if (!dtype) return error(where + ": " + dtype.error());
    input.dtype = *dtype;
    // Without a shape, dims is left untouched, which differs from a shape with no dimensions: that
    // one stores an empty list, meaning a scalar.
    if (type.has_shape()) {
      if (static_cast<std::size_t>(type.shape().dim_size()) > kMaxRank) return error(where + ": rank too large");
      std::vector<std::optional<int64_t>> dims;
      for (const auto& dim : type.shape().dim()) {
        if (dim.has_dim_value()) {
          if (dim.dim_value() < 0) return error(where + ": negative dimension");
          dims.emplace_back(dim.dim_value());
          input.dim_names.push_back(std::to_string(dim.dim_value()));
        } else {
          // A dimension without a fixed size has no number, only a name for display. Dimensions
          // batch and 512 give dims {nullopt, 512} and dim_names {"batch", "512"}, two lists of
          // equal length.
          dims.emplace_back(std::nullopt);
          input.dim_names.push_back(dim.has_dim_param() && !dim.dim_param().empty() ? dim.dim_param() : "?");
        }
      }
      input.dims = std::move(dims);
    }
    return {};
  }

  // Being in ids_ is not enough, because names from a finished branch stay there. The value must
  // also be visible, which forces nodes to be listed after those whose results they read.
  Result<ValueId> use(const std::string& name, const std::string& where) {
    auto it = ids_.find(name);
    if (it == ids_.end() || !visible_.count(it->second)) {
      return error(where + ": input '" + name + "' is not defined before use");
    }
    return it->second;
  }

  // For each node, inputs are resolved first, then attributes, then outputs. A node therefore
  // cannot read its own result, and the branches of an If cannot see the outputs of that If.
  Status build_nodes(const ::onnx::GraphProto& proto, Graph& graph, int depth) {
    if (depth > kMaxGraphDepth) return error("subgraphs are nested too deeply");
    for (int index = 0; index < proto.node_size(); ++index) {
      const auto& np = proto.node(index);
      Node node;
      node.op = np.op_type();
      // An unnamed node is labelled by its position in its graph, such as #3, so that error
      // messages can still point to it.
      node.name = np.name().empty() ? "#" + std::to_string(index) : np.name();
      const std::string where = node.label();
      if (!np.domain().empty() && np.domain() != "ai.onnx") {
        return error(where + ": operator domain '" + np.domain() + "' is not supported");
      }
      if (!is_supported_operator(node.op)) return error(where + ": unsupported operator");
      for (const auto& name : np.input()) {
        if (name.empty()) {
          // The gap is kept so that later inputs hold their positions, which give them their
          // meaning.
          node.inputs.push_back(kNoValue);
        } else {
          MURMURINE_ASSIGN_OR_RETURN(ValueId id, use(name, where));
          node.inputs.push_back(id);
        }
      }
      for (const auto& ap : np.attribute()) MURMURINE_TRY(read_attribute(ap, node, depth));
      // Can be checked only now, since the branches arrive as attributes.
      if (node.op == "If" && (!node.then_branch || !node.else_branch)) {
        return error(where + ": missing then_branch or else_branch");
      }
      for (const auto& name : np.output()) {
        if (name.empty()) {
          node.outputs.push_back(kNoValue);
          continue;
        }
        // Defined here but not yet visible; that follows once the node is accepted.
        MURMURINE_ASSIGN_OR_RETURN(ValueId id, define(name));
        node.outputs.push_back(id);
      }
      // A Constant leaves no node behind: its tensor is stored in the model's constants, exactly
      // like an initializer.
      if (node.op == "Constant") {
        MURMURINE_TRY(fold_constant_node(node));
      } else {
        for (ValueId id : node.outputs)
          if (id != kNoValue) visible_.insert(id);
        graph.nodes.push_back(std::move(node));
      }
    }
    return {};
  }

  // Outputs are resolved after all nodes. In a branch, the outer values are still visible here, so
  // a branch may return one of them directly.
  Status build_outputs(const ::onnx::GraphProto& proto, Graph& graph) {
    if (proto.output_size() == 0) return error("graph '" + proto.name() + "' has no outputs");
    for (const auto& out : proto.output()) {
      MURMURINE_ASSIGN_OR_RETURN(ValueId id, use(out.name(), "output of graph '" + proto.name() + "'"));
      graph.outputs.push_back(id);
    }
    return {};
  }

  Status build_subgraph(const ::onnx::GraphProto& proto, Graph& graph, int depth, const std::string& where) {
    // A branch takes no inputs of its own; its nodes read values of the enclosing graphs by name.
    if (proto.input_size() != 0) return error(where + ": a branch with inputs is not supported");
    if (proto.sparse_initializer_size() > 0) return error(where + ": sparse initializers are not supported");
    // Names defined inside the branch are visible only there.
    std::unordered_set<ValueId> outer = visible_;
    for (const auto& init : proto.initializer()) MURMURINE_TRY(add_initializer(init));
    MURMURINE_TRY(build_nodes(proto, graph, depth + 1));
    MURMURINE_TRY(build_outputs(proto, graph));
    // An error return above skips this step, which does no harm because the error ends the whole
    // parse.
    visible_ = std::move(outer);
    return {};
  }

  Status read_attribute(const ::onnx::AttributeProto& ap, Node& node, int depth) {
    const std::string where = node.label() + ": attribute '" + ap.name() + "'";
    if (ap.name().empty()) return error(node.label() + ": an attribute has no name");
    if (!ap.ref_attr_name().empty()) return error(where + ": attribute references are not supported");
    // Graphs are handled apart from the other kinds because they go into the node's branch
    // pointers and not into its attribute map.
    if (ap.type() == ::onnx::AttributeProto::GRAPH) {
      if (node.op != "If" || (ap.name() != "then_branch" && ap.name() != "else_branch")) {
        return error(where + ": graph attributes are supported only as If branches");
      }
      auto graph = std::make_unique<Graph>();
      MURMURINE_TRY(build_subgraph(ap.g(), *graph, depth, where));
      (ap.name() == "then_branch" ? node.then_branch : node.else_branch) = std::move(graph);
      return {};
    }
    Attribute attr;
    switch (ap.type()) {
      case ::onnx::AttributeProto::INT:
        attr.kind = Attribute::Kind::Int;
        attr.i = ap.i();
        break;
      case ::onnx::AttributeProto::FLOAT:
        attr.kind = Attribute::Kind::Float;
        attr.f = ap.f();
        break;
      case ::onnx::AttributeProto::STRING:
        attr.kind = Attribute::Kind::String;
        attr.s = ap.s();
        break;
      case ::onnx::AttributeProto::INTS:
        attr.kind = Attribute::Kind::Ints;
        attr.ints.assign(ap.ints().begin(), ap.ints().end());
        break;
      case ::onnx::AttributeProto::FLOATS:
        attr.kind = Attribute::Kind::Floats;
        attr.floats.assign(ap.floats().begin(), ap.floats().end());
        break;
      case ::onnx::AttributeProto::TENSOR: {
        attr.kind = Attribute::Kind::Tensor;
        auto tensor = tensor_from_proto(ap.t());
        if (!tensor) return error(where + ": " + tensor.error());
        attr.tensor = std::make_shared<const Tensor>(std::move(tensor).value());
        break;
      }
      default:
        return error(where + ": unsupported attribute type " + std::to_string(static_cast<int>(ap.type())));
    }
    // emplace() leaves an existing entry alone and reports false, so a repeated name is refused
    // instead of one value silently winning.
    if (!node.attributes.emplace(ap.name(), std::move(attr)).second) return error(where + ": given twice");
    return {};
  }

  Status fold_constant_node(const Node& node) {
    const std::string where = node.label();
    if (node.outputs.size() != 1 || node.outputs[0] == kNoValue || !node.inputs.empty()) {
      return error(where + ": expected no inputs and one output");
    }
    // With exactly one attribute, the first entry of the map is the value, whatever its name.
    if (node.attributes.size() != 1) return error(where + ": expected exactly one value attribute");
    const auto& [name, attr] = *node.attributes.begin();
    std::shared_ptr<const Tensor> value;
    if (name == "value" && attr.kind == Attribute::Kind::Tensor) {
      value = attr.tensor;
    } else if (name == "value_float" && attr.kind == Attribute::Kind::Float) {
      value = std::make_shared<const Tensor>(Tensor::scalar_f32(attr.f));
    } else if (name == "value_int" && attr.kind == Attribute::Kind::Int) {
      value = std::make_shared<const Tensor>(Tensor::scalar_i64(attr.i));
    } else if (name == "value_ints" && attr.kind == Attribute::Kind::Ints) {
      value = std::make_shared<const Tensor>(Tensor::vector_i64(attr.ints));
    } else if (name == "value_floats" && attr.kind == Attribute::Kind::Floats) {
      // The list becomes a one-dimensional tensor whose only dimension is its length, possibly 0.
      auto made = Tensor::zeros(DType::Float, {static_cast<int64_t>(attr.floats.size())});
      if (!made) return error(where + ": " + made.error());
      Tensor t = std::move(made).value();
      if (!attr.floats.empty()) std::memcpy(t.raw(), attr.floats.data(), attr.floats.size() * sizeof(float));
      value = std::make_shared<const Tensor>(std::move(t));
    } else {
      return error(where + ": unsupported value attribute '" + name + "'");
    }
    // Uses the slot that define() reserved, so the tensor replaces the empty pointer there.
    model_.constants[node.outputs[0]] = std::move(value);
    visible_.insert(node.outputs[0]);
    return {};
  }

  Model& model_;
  // Covers the whole model and only grows, whereas visible_ holds what can be read at the current
  // point and is restored after each branch.
  std::unordered_map<std::string, ValueId> ids_;
  std::unordered_set<ValueId> visible_;
};

}  // namespace

// Null means the attribute is absent, which the typed helpers turn into their fallback. The
// pointer leads into this node's map, so it must not be used after the node is gone.
const Attribute* Node::attribute(std::string_view attr_name) const {
  auto it = attributes.find(attr_name);
  return it == attributes.end() ? nullptr : &it->second;
}

std::string Node::label() const { return op + " node '" + name + "'"; }

Result<Model> parse_model(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return error("the model is empty");
  // The protobuf stream takes its size as an int, so a larger count would not survive the cast
  // below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return error("the model is too large");
  ::onnx::ModelProto proto;
  {
    google::protobuf::io::ArrayInputStream stream(bytes.data(), static_cast<int>(bytes.size()), kReadBlockBytes);
    if (!proto.ParseFromZeroCopyStream(&stream)) return error("the model is not a valid ONNX protobuf message");
  }
  if (!proto.has_graph()) return error("the model has no graph");
  if (proto.ir_version() < 3 || proto.ir_version() > 10) {
    return error("unsupported IR version " + std::to_string(proto.ir_version()));
  }
  Model model;
  // Both spellings name the standard operator set. If several entries match, the last one counts;
  // versions of other domains are ignored, and nodes from those domains are refused later.
  for (const auto& opset : proto.opset_import()) {
    if (opset.domain().empty() || opset.domain() == "ai.onnx") model.opset = opset.version();
  }
  if (model.opset < kMinOpset || model.opset > kMaxOpset) {
    return error("unsupported operator set version " + std::to_string(model.opset) +
                 " (supported: " + std::to_string(kMinOpset) + " to " + std::to_string(kMaxOpset) + ")");
  }
  Builder builder(model);
  MURMURINE_TRY(builder.build_main(proto.graph()));
  return model;
}

}  // namespace murmurine::vad::onnx
