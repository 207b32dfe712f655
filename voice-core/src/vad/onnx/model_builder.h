/*
 * Collects inputs, outputs, initializers and nodes in one ModelProto and serialises it on request.
 * The calls that declare inputs, outputs and initializers return the builder, so they chain;
 * node() hands back the new NodeProto instead, for the free set_ functions to give attributes to.
 * Nothing is checked along the way, so malformed models can be built as well. Nodes stay in the
 * order they were added.
 */
#pragma once

// Small ONNX models written in tests with libonnx's protobuf classes.

#include <onnx/onnx_pb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace murmurine::vad::onnx::testing {

constexpr int kFloat = ::onnx::TensorProto::FLOAT;
constexpr int kInt64 = ::onnx::TensorProto::INT64;
constexpr int kBool = ::onnx::TensorProto::BOOL;

// A model of a few nodes, written as ONNX bytes.
class ModelBuilder {
 public:
  explicit ModelBuilder(int opset = 15) {
    proto_.set_ir_version(8);
    proto_.add_opset_import()->set_version(opset);
    proto_.mutable_graph()->set_name("test");
  }
  // An input of any shape.
  ModelBuilder& input(const std::string& name, int type) {
    auto* in = proto_.mutable_graph()->add_input();
    in->set_name(name);
    in->mutable_type()->mutable_tensor_type()->set_elem_type(type);
    return *this;
  }
  // Dimensions below zero are symbolic.
  ModelBuilder& input(const std::string& name, int type, std::vector<int64_t> dims) {
    input(name, type);
    // The call above has just appended this input, so it is the last one. mutable_shape() creates
    // the shape, so an empty dims list declares a scalar, not an unknown rank.
    auto* shape =
        proto_.mutable_graph()->mutable_input()->rbegin()->mutable_type()->mutable_tensor_type()->mutable_shape();
    for (int64_t d : dims) {
      if (d < 0) {
        // add_dim() runs before the argument is evaluated, so the count includes the new
        // dimension: {1, -1} names its second one "d2".
        shape->add_dim()->set_dim_param("d" + std::to_string(shape->dim_size()));
      } else {
        shape->add_dim()->set_dim_value(d);
      }
    }
    return *this;
  }
  ModelBuilder& output(const std::string& name) {
    proto_.mutable_graph()->add_output()->set_name(name);
    return *this;
  }
  ModelBuilder& ints(const std::string& name, std::vector<int64_t> values) {
    auto* t = proto_.mutable_graph()->add_initializer();
    t->set_name(name);
    t->set_data_type(kInt64);
    // The rank is 1 whatever the size; an empty list gives shape [0], not a scalar.
    t->add_dims(static_cast<int64_t>(values.size()));
    for (auto v : values) t->add_int64_data(v);
    return *this;
  }
  ModelBuilder& floats(const std::string& name, std::vector<int64_t> dims, std::vector<float> values) {
    auto* t = proto_.mutable_graph()->add_initializer();
    t->set_name(name);
    t->set_data_type(kFloat);
    // Empty dims make a scalar. The caller keeps the product of dims equal to the number of
    // values.
    for (auto d : dims) t->add_dims(d);
    for (auto v : values) t->add_float_data(v);
    return *this;
  }
  ::onnx::NodeProto& node(const std::string& op, std::vector<std::string> inputs, std::vector<std::string> outputs,
                          ::onnx::GraphProto* graph = nullptr) {
    auto* n = (graph ? graph : proto_.mutable_graph())->add_node();
    n->set_op_type(op);
    // The number is the top-level graph's node count after the insertion, so a first Conv is
    // "Conv1".
    n->set_name(op + std::to_string(proto_.graph().node_size()));
    for (auto& i : inputs) n->add_input(i);
    for (auto& o : outputs) n->add_output(o);
    return *n;
  }
  std::vector<uint8_t> bytes() const {
    const std::string s = proto_.SerializeAsString();
    return {s.begin(), s.end()};
  }

 private:
  ::onnx::ModelProto proto_;
};

inline void set_int(::onnx::NodeProto& n, const std::string& name, int64_t v) {
  auto* a = n.add_attribute();
  a->set_name(name);
  a->set_type(::onnx::AttributeProto::INT);
  a->set_i(v);
}
inline void set_ints(::onnx::NodeProto& n, const std::string& name, std::vector<int64_t> v) {
  auto* a = n.add_attribute();
  a->set_name(name);
  a->set_type(::onnx::AttributeProto::INTS);
  // An empty list still leaves an attribute of type INTS, which differs from an absent one.
  for (auto x : v) a->add_ints(x);
}
inline void set_string(::onnx::NodeProto& n, const std::string& name, const std::string& v) {
  auto* a = n.add_attribute();
  a->set_name(name);
  a->set_type(::onnx::AttributeProto::STRING);
  a->set_s(v);
}

}  // namespace murmurine::vad::onnx::testing
