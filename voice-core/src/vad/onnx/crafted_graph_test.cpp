// Crafted graphs: one valid node of each operator, then its input and output
// lists cut, lengthened or blanked, and its dimensions and integer constants
// set to zero, huge or negative values. Each graph either loads, plans and
// runs, or is refused with a message; never a crash, an out-of-bounds access
// or an overflow (run under AddressSanitizer and UndefinedBehaviorSanitizer in
// CI).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vad/onnx/model_builder.h"
#include "vad/onnx/runtime.h"

namespace murmurine::vad::onnx {
namespace {

using testing::kBool;
using testing::kFloat;
using testing::kInt64;
using testing::ModelBuilder;

// The final checks scale with this: of 4000 graphs, more than 400 must run and more than 400 must
// be refused.
constexpr int kMutations = 4000;
// Caps the summed input bytes of a planned program at 1 MiB, so a plan that is valid but very
// large is not given real buffers.
constexpr std::size_t kMaxRunBytes = 1 << 20;

// One input of the node: a graph input (shape fixed when planning), a float
// or int64 initializer, or an empty name.
struct Value {
  enum class Kind { Input, Floats, Ints, Omitted } kind;
  int type = kFloat;  // of an input
  Shape shape{};      // of an input or a float initializer
  std::vector<int64_t> ints{};
};

// A node kept as plain data, so that mutations edit lists and shapes before any model is built
// from them.
struct Seed {
  std::string op;
  std::vector<Value> inputs;
  std::size_t outputs = 1;
  std::vector<std::pair<std::string, std::vector<int64_t>>> ints_attributes{};  // one value: an int attribute
};

Value input(Shape shape, int type = kFloat) { return {Value::Kind::Input, type, std::move(shape)}; }
Value floats(Shape shape) { return {Value::Kind::Floats, kFloat, std::move(shape)}; }
Value ints(std::vector<int64_t> values) { return {Value::Kind::Ints, kInt64, {}, std::move(values)}; }
const Value kOmitted{Value::Kind::Omitted};

// Shapes are small but consistent with each other, so an unmutated seed is valid. For the LSTM,
// hidden_size 2 and four gates give weights of 4 * 2 = 8 rows and a bias of 2 * 8 = 16 values. For
// Conv, length 8 padded by 1 and 1, with kernel 3 and stride 2, gives (10 - 3) / 2 + 1 = 4 output
// positions.
std::vector<Seed> seeds() {
  return {
      {"Add", {input({2, 3}), floats({1, 3})}},
      {"Sub", {input({2, 3}), input({2, 1})}},
      {"Mul", {input({2, 3}, kInt64), input({3}, kInt64)}},
      {"Pow", {input({2, 3}), floats({})}},
      {"Equal", {input({2, 3}), input({2, 3})}},
      {"Not", {input({4}, kBool)}},
      {"Relu", {input({2, 3})}},
      {"Sigmoid", {input({2, 3})}},
      {"Sqrt", {input({2, 3})}},
      {"Cast", {input({2, 3})}, 1, {{"to", {kInt64}}}},
      {"Identity", {input({2, 3})}},
      {"Shape", {input({2, 3})}},
      {"Size", {input({2, 3})}},
      {"Squeeze", {input({2, 1}), ints({1})}},
      {"Unsqueeze", {input({2, 3}), ints({0})}},
      {"Reshape", {input({2, 3}), ints({3, -1})}},
      {"Gather", {input({2, 3}), ints({1, 0})}, 1, {{"axis", {1}}}},
      {"Concat", {input({2, 3}), input({1, 3}), floats({2, 3})}, 1, {{"axis", {0}}}},
      {"Slice", {input({2, 3}), ints({0}), ints({2}), ints({1}), ints({1})}},
      {"Transpose", {input({2, 3})}, 1, {{"perm", {1, 0}}}},
      {"ConstantOfShape", {ints({2, 3})}},
      {"Pad", {input({2, 3}), ints({0, 1, 0, 1}), floats({})}},
      {"ReduceMean", {input({2, 3})}, 1, {{"axes", {1}}, {"keepdims", {0}}}},
      {"Conv", {input({1, 2, 8}), floats({3, 2, 3}), floats({3})}, 1, {{"strides", {2}}, {"pads", {1, 1}}}},
      {"LSTM",
       {input({3, 1, 2}), floats({1, 8, 2}), floats({1, 8, 2}), floats({1, 16}), kOmitted, floats({1, 1, 2}),
        floats({1, 1, 2})},
       3,
       {{"hidden_size", {2}}}},
  };
}

// Values that break careless arithmetic at different points. Two dimensions of 2^31 multiply to
// 2^62, which still fits int64, but at 4 bytes per element the size is 2^64, which no longer fits
// in 64 bits. Two of 2^40 already overflow the element count, and the minimum has no positive
// counterpart, so negating it overflows.
const int64_t kExtremes[] = {0,
                             -1,
                             1,
                             int64_t{1} << 31,
                             int64_t{1} << 40,
                             (int64_t{1} << 24) + 1,
                             std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::min()};

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  // Uniform in [0, n). n must be at least 1, because n - 1 would wrap around for 0; callers test
  // for an empty list or add one first.
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  // One change to the node; `what` says which, for the failure message.
  void mutate(Seed& seed, std::string& what) {
    // Draws 4 and 5 both reach the default case, so a value is changed twice as often as any
    // single list edit is made.
    switch (below(6)) {
      case 0:
        // The new length lies between 0 and the current one, so with 3 inputs one draw in four
        // changes nothing.
        seed.inputs.resize(below(seed.inputs.size() + 1));
        what += "inputs cut to " + std::to_string(seed.inputs.size()) + "; ";
        break;
      case 1:
        seed.inputs.push_back(below(2) ? input({2}) : kOmitted);
        what += "input added; ";
        break;
      case 2:
        // An earlier cut may have left no inputs to pick from.
        if (!seed.inputs.empty()) {
          const std::size_t at = below(seed.inputs.size());
          seed.inputs[at] = kOmitted;
          what += "input " + std::to_string(at) + " blanked; ";
        }
        break;
      case 3:
        // Between 0 and 4, so even the LSTM, with its three outputs, can be asked for one too
        // many.
        seed.outputs = below(5);
        what += std::to_string(seed.outputs) + " outputs; ";
        break;
      default:
        mutate_value(seed, what);
        break;
    }
  }

 private:
  // Omitted inputs, empty integer lists and scalar initializers have nothing to alter here; they
  // stay as they are and add nothing to the trace text.
  void mutate_value(Seed& seed, std::string& what) {
    if (seed.inputs.empty()) return;
    const std::size_t at = below(seed.inputs.size());
    Value& value = seed.inputs[at];
    if (value.kind == Value::Kind::Ints && !value.ints.empty()) {
      value.ints[below(value.ints.size())] = kExtremes[below(std::size(kExtremes))];
      what += "a constant of input " + std::to_string(at) + " changed; ";
    } else if (value.kind == Value::Kind::Input) {
      // A scalar has no dimension to replace, so it grows by one. Other shapes grow in one draw of
      // four, which tests ranks the operator does not expect.
      if (value.shape.empty() || below(4) == 0) {
        value.shape.push_back(2);
      } else {
        // Huge dimensions only where nothing is allocated before planning.
        value.shape[below(value.shape.size())] = kExtremes[below(std::size(kExtremes))];
      }
      what += "input " + std::to_string(at) + " now " + shape_text(value.shape) + "; ";
    } else if (value.kind == Value::Kind::Floats && !value.shape.empty()) {
      // Kept within 0 to 3 because build() allocates and fills this data before the runtime sees
      // the shape. Zero gives an initializer without elements.
      value.shape[below(value.shape.size())] = static_cast<int64_t>(below(4));
      what += "initializer " + std::to_string(at) + " now " + shape_text(value.shape) + "; ";
    }
  }

  // The engine's sequence is fixed by the standard, but the distribution's is not, so a mutation
  // number identifies the same graph only under the same standard library.
  std::mt19937 random_;
};

// The model, and the types and shapes of its graph inputs.
std::pair<ModelBuilder, std::vector<TensorInfo>> build(const Seed& seed) {
  // infos grows in step with the calls to input(), so its entries follow the order of the graph
  // inputs, as program_for() is given them.
  ModelBuilder b;
  std::vector<TensorInfo> infos;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < seed.inputs.size(); ++i) {
    const Value& value = seed.inputs[i];
    const std::string name = "v" + std::to_string(i);
    switch (value.kind) {
      case Value::Kind::Input: {
        b.input(name, value.type);
        const DType dtype = value.type == kFloat ? DType::Float : value.type == kInt64 ? DType::Int64 : DType::Bool;
        infos.push_back({dtype, value.shape});
        break;
      }
      case Value::Kind::Floats: {
        const Result<int64_t> count = element_count(value.shape);
        // A shape whose element count cannot be computed gets no data.
        std::vector<float> data(count ? static_cast<std::size_t>(*count) : 0);
        for (std::size_t k = 0; k < data.size(); ++k) data[k] = std::sin(0.3f * static_cast<float>(k + 1));
        b.floats(name, value.shape, data);
        break;
      }
      case Value::Kind::Ints:
        b.ints(name, value.ints);
        break;
      case Value::Kind::Omitted:
        break;
    }
    // An omitted input still takes its place as an empty name. The LSTM seed needs this: its two
    // initial states must stay at positions 5 and 6, behind the blank at 4.
    names.push_back(value.kind == Value::Kind::Omitted ? "" : name);
  }
  if (infos.empty()) {
    b.input("unused", kFloat);  // a model takes at least one input
    infos.push_back({DType::Float, {1}});
  }
  std::vector<std::string> outputs;
  // The second output is left blank, so three outputs become y0, an empty name and y2, which
  // covers a gap in the output list.
  for (std::size_t o = 0; o < seed.outputs; ++o) outputs.push_back(o == 1 ? "" : "y" + std::to_string(o));
  // With zero outputs the graph declares none, and the loader refuses such a graph.
  if (!outputs.empty()) b.output(outputs[0]);
  auto& node = b.node(seed.op, names, outputs);
  for (const auto& [name, values] : seed.ints_attributes) {
    // Seeds hold each attribute as a list, but the loader tells a single int from a list of ints.
    // The name decides which is written, so a new list attribute must be added here or only its
    // first value is used.
    if (name == "perm" || name == "axes" || name == "strides" || name == "pads") {
      testing::set_ints(node, name, values);
    } else {
      testing::set_int(node, name, values.at(0));
    }
  }
  return {std::move(b), std::move(infos)};
}

TEST(OnnxRuntime, CraftedGraphsRunOrAreRefused) {
  const std::vector<Seed> base = seeds();
  Mutator mutator(20260611);
  int ran = 0, refused = 0;
  for (int m = 0; m < kMutations; ++m) {
    Seed seed = base[mutator.below(base.size())];
    std::string what = seed.op + ": ";
    // One to three changes, which may fall on the same input or undo one another.
    const std::size_t changes = 1 + mutator.below(3);
    for (std::size_t c = 0; c < changes; ++c) mutator.mutate(seed, what);
    SCOPED_TRACE("mutation " + std::to_string(m) + ", " + what);

    const auto [builder, infos] = build(seed);
    auto runtime = Runtime::load(builder.bytes());
    std::string message;
    if (!runtime) {
      message = runtime.error();
    } else if (auto program = (*runtime)->program_for(infos); !program) {
      message = program.error();
    } else {
      std::size_t bytes = 0;
      for (const TensorInfo& info : (*program)->inputs()) bytes += info.bytes();
      // Skipped graphs count neither as run nor as refused, so the two totals may add up to less
      // than kMutations.
      if (bytes > kMaxRunBytes) continue;
      std::vector<std::vector<std::byte>> data;
      std::vector<const void*> pointers;
      for (const TensorInfo& info : (*program)->inputs()) {
        // The extra byte keeps data() non-null for an input without elements. Growing the outer
        // vector moves the inner ones without moving their heap blocks, so pointers taken earlier
        // stay valid.
        data.emplace_back(info.bytes() + 1, std::byte{0});
        pointers.push_back(data.back().data());
      }
      Workspace workspace = (*program)->make_workspace();
      const Status status = (*program)->run(workspace, pointers);
      if (status) {
        ++ran;
        continue;
      }
      message = status.error();
    }
    // Reached by a refusal at any of the three stages: loading, planning or running. Each must
    // leave a message of a single line.
    ++refused;
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
  // Both outcomes occur, so the run exercises both paths.
  EXPECT_GT(ran, kMutations / 10);
  EXPECT_GT(refused, kMutations / 10);
  std::printf("%d crafted graphs ran, %d were refused\n", ran, refused);
}

}  // namespace
}  // namespace murmurine::vad::onnx
