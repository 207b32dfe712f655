// The ONNX runtime on small models built here: operator semantics the voice
// model does not reach with its own shapes, If resolution, and the refusal of
// what the runtime does not support.

#include "vad/onnx/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "vad/model_data.h"
#include "vad/onnx/model_builder.h"

// Counts allocations so that a test can show that a run allocates nothing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// The total also includes what the test framework and model loading allocate, so only the
// difference between two readings means anything.
std::atomic<long> g_allocations{0};
}  // namespace
// Replaces the global operator for the whole test program. The default operator new[] forwards to
// it, so arrays allocated that way are counted too.
void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would look like a failed allocation here, so a request for
  // zero bytes asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both the plain and the sized delete must
// hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace murmurine::vad::onnx {
namespace {

using testing::kBool;
using testing::kFloat;
using testing::kInt64;
using testing::ModelBuilder;
using testing::set_int;
using testing::set_ints;
using testing::set_string;

// The number of values must equal the product of the shape: the copy writes into a buffer sized
// from the shape and checks no bounds.
Tensor f32(Shape shape, std::vector<float> values) {
  Tensor t(TensorInfo{DType::Float, std::move(shape)});
  std::copy(values.begin(), values.end(), t.f32());
  return t;
}
template <typename... T>
std::vector<Tensor> tensors(T&&... t) {
  // A Tensor can be moved but not copied, and an initializer list would copy its elements, so they
  // are pushed one at a time. A named tensor passed in is moved from as well.
  std::vector<Tensor> v;
  (v.push_back(std::move(t)), ...);
  return v;
}

// Loads the model, runs it once and returns its first output. ASSERT macros need a void function,
// so failures use EXPECT and return an empty tensor, which then fails the caller's comparisons
// instead of crashing.
Tensor run_one(const ModelBuilder& builder, std::vector<Tensor> inputs) {
  auto runtime = Runtime::load(builder.bytes());
  EXPECT_TRUE(runtime) << runtime.error();
  if (!runtime) return {};
  auto outputs = (*runtime)->run(inputs);
  EXPECT_TRUE(outputs) << outputs.error();
  if (!outputs) return {};
  return std::move((*outputs)[0]);
}

// The accessor reinterprets the bytes without checking the element type, so the caller must pick
// the helper that fits the tensor.
std::vector<float> values_f32(const Tensor& t) { return {t.f32(), t.f32() + t.count()}; }
std::vector<int64_t> values_i64(const Tensor& t) { return {t.i64(), t.i64() + t.count()}; }

TEST(OnnxOperators, ElementWiseBroadcasting) {
  ModelBuilder b;
  b.input("a", kFloat, {2, 1}).input("c", kFloat, {1, 3}).output("y");
  b.node("Add", {"a", "c"}, {"y"});
  // The column is repeated along axis 1 and the row along axis 0, so the last element is 20 + 3 =
  // 23.
  const Tensor y = run_one(b, tensors(f32({2, 1}, {10, 20}), f32({1, 3}, {1, 2, 3})));
  EXPECT_EQ(y.shape(), (Shape{2, 3}));
  EXPECT_EQ(values_f32(y), (std::vector<float>{11, 12, 13, 21, 22, 23}));
}

// Each case adds its node to a fresh model whose input is the rows 0 1 2 and 3 4 5, then compares
// shape and values exactly.
TEST(OnnxOperators, DataMovement) {
  struct Case {
    const char* name;
    std::function<void(ModelBuilder&)> build;  // from input "x" (float [2,3] = 0..5) to output "y"
    Shape shape;
    std::vector<float> values;
  };
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  const std::vector<Case> cases{
      {"Slice backwards with a step of 2",
       [&](ModelBuilder& b) {
         // Start -1 is column 2. An end of -1 would again mean the last column, so a far negative
         // end is needed to go past column 0. Step -2 then picks columns 2 and 0.
         b.ints("s", {-1}).ints("e", {-kMax}).ints("ax", {1}).ints("st", {-2});
         b.node("Slice", {"x", "s", "e", "ax", "st"}, {"y"});
       },
       {2, 2},
       {2, 0, 5, 3}},
      {"Pad reflect",
       [](ModelBuilder& b) {
         // Pads list the amounts before each axis, then those after: two columns before and one
         // after. Reflection does not repeat the edge value, so 0 1 2 becomes 2 1 0 1 2 1.
         b.ints("p", {0, 2, 0, 1});
         set_string(b.node("Pad", {"x", "p"}, {"y"}), "mode", "reflect");
       },
       {2, 6},
       {2, 1, 0, 1, 2, 1, 5, 4, 3, 4, 5, 4}},
      {"Pad edge on both axes",
       [](ModelBuilder& b) {
         // One row before and one column after. The new corner takes its value from the nearest
         // element, so the first row is 0 1 2 2.
         b.ints("p", {1, 0, 0, 1});
         set_string(b.node("Pad", {"x", "p"}, {"y"}), "mode", "edge");
       },
       {3, 4},
       {0, 1, 2, 2, 0, 1, 2, 2, 3, 4, 5, 5}},
      {"Pad constant",
       [](ModelBuilder& b) {
         // One column before and one row after, both filled with 9, the scalar given as third
         // input.
         b.ints("p", {0, 1, 1, 0}).floats("v", {}, {9});
         b.node("Pad", {"x", "p", "v"}, {"y"});
       },
       {3, 4},
       {9, 0, 1, 2, 9, 3, 4, 5, 9, 9, 9, 9}},
      {"Gather with a negative index",
       [](ModelBuilder& b) {
         // Index -1 counts from the end, so column 2 comes first and column 0 second.
         b.ints("i", {-1, 0});
         set_int(b.node("Gather", {"x", "i"}, {"y"}), "axis", 1);
       },
       {2, 2},
       {2, 0, 5, 3}},
      {"Transpose", [](ModelBuilder& b) { b.node("Transpose", {"x"}, {"y"}); }, {3, 2}, {0, 3, 1, 4, 2, 5}},
      {"Reshape with 0 and -1",
       [](ModelBuilder& b) {
         // The 0 keeps the input's dimension 2, and -1 is worked out from the rest: 6 / (2 * 1) =
         // 3.
         b.ints("s", {0, -1, 1});
         b.node("Reshape", {"x", "s"}, {"y"});
       },
       {2, 3, 1},
       {0, 1, 2, 3, 4, 5}},
      {"ReduceMean over the last axis",
       [](ModelBuilder& b) {
         // The row means are 3 / 3 = 1 and 12 / 3 = 4. Without keepdims the reduced axis
         // disappears, giving [2] and not [2,1].
         auto& n = b.node("ReduceMean", {"x"}, {"y"});
         set_ints(n, "axes", {-1});
         set_int(n, "keepdims", 0);
       },
       {2},
       {1, 4}},
      {"Concat on the last axis",
       [](ModelBuilder& b) {
         // Axis -1 is axis 1 here, so each row is followed by its own copy.
         set_int(b.node("Concat", {"x", "x"}, {"y"}), "axis", -1);
       },
       {2, 6},
       {0, 1, 2, 0, 1, 2, 3, 4, 5, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelBuilder b;
    b.input("x", kFloat, {2, 3}).output("y");
    c.build(b);
    // The values are small whole numbers that a float holds exactly, so equality needs no
    // tolerance.
    const Tensor y = run_one(b, tensors(f32({2, 3}, {0, 1, 2, 3, 4, 5})));
    EXPECT_EQ(y.shape(), c.shape);
    EXPECT_EQ(values_f32(y), c.values);
  }
}

TEST(OnnxOperators, CastToIntegerIsDefinedForEveryFloat) {
  ModelBuilder b;
  b.input("x", kFloat, {4}).output("y");
  set_int(b.node("Cast", {"x"}, {"y"}), "to", kInt64);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A plain C++ cast of NaN or of a value outside the int64 range is undefined. The kernel must
  // truncate toward zero, turn NaN into 0 and clamp the rest to the nearest limit.
  const Tensor y = run_one(b, tensors(f32({4}, {-2.75f, nan, inf, -1e30f})));
  EXPECT_EQ(values_i64(y),
            (std::vector<int64_t>{-2, 0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}));
}

// Compares the kernel with a direct loop over the definition of convolution, using different sizes
// for batch, channels, kernel and length so that mixed-up dimensions show.
TEST(OnnxOperators, ConvWithPaddingStrideAndDilationMatchesTheDefinition) {
  const int64_t n = 2, c = 3, l = 11, m = 10, k = 3, stride = 2, dilation = 2, pad = 3;
  std::vector<float> w(m * c * k), bias(m), x(n * c * l);
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = std::sin(0.37f * static_cast<float>(i));
  for (std::size_t i = 0; i < bias.size(); ++i) bias[i] = 0.1f * static_cast<float>(i);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::cos(0.21f * static_cast<float>(i));
  ModelBuilder b;
  b.input("x", kFloat, {-1, c, -1}).output("y").floats("w", {m, c, k}, w).floats("b", {m}, bias);
  auto& conv = b.node("Conv", {"x", "w", "b"}, {"y"});
  set_ints(conv, "strides", {stride});
  set_ints(conv, "dilations", {dilation});
  // Three samples of padding before and two after. Swapping the two would keep the output length
  // but shift every window by one sample.
  set_ints(conv, "pads", {pad, pad - 1});
  const Tensor y = run_one(b, tensors(f32({n, c, l}, x)));
  // With these numbers (11 + 5 - 4 - 1) / 2 + 1 = 6, where 5 is the total padding and 4 the extra
  // reach of the dilated kernel.
  const int64_t out = (l + 2 * pad - 1 - dilation * (k - 1) - 1) / stride + 1;
  ASSERT_EQ(y.shape(), (Shape{n, m, out}));
  for (int64_t bn = 0; bn < n; ++bn)
    for (int64_t o = 0; o < m; ++o)
      for (int64_t t = 0; t < out; ++t) {
        // The reference is summed in double so that its own rounding stays well below the
        // tolerance of the comparison.
        double sum = bias[o];
        for (int64_t ch = 0; ch < c; ++ch)
          for (int64_t j = 0; j < k; ++j) {
            // Maps a kernel tap to an input sample. At t = 0 the taps fall on -3, -1 and 1; the
            // first two lie in the padding and add nothing. At t = 5 the last tap falls on 11,
            // just past the end.
            const int64_t pos = t * stride + j * dilation - pad;
            if (pos >= 0 && pos < l) sum += double(w[(o * c + ch) * k + j]) * x[(bn * c + ch) * l + pos];
          }
        EXPECT_NEAR(y.f32()[(bn * m + o) * out + t], sum, 1e-5) << bn << " " << o << " " << t;
      }
}

// An LSTM may leave out every optional input and output; the kernel must not
// look for them.
TEST(OnnxOperators, LstmWithOnlyItsRequiredInputsMatchesTheFullForm) {
  const int64_t steps = 3, input = 2, hidden = 2;
  // ONNX stacks the weights of the three gates and the cell candidate along one axis, hence 4 *
  // hidden rows in both matrices.
  std::vector<float> w(4 * hidden * input), r(4 * hidden * hidden), x(steps * input);
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = std::sin(0.7f * static_cast<float>(i));
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = std::cos(0.3f * static_cast<float>(i));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.5f - 0.2f * static_cast<float>(i);
  auto lstm = [&](bool constant_x, std::vector<std::string> inputs, std::vector<std::string> outputs) {
    ModelBuilder b;
    // With a constant sequence the LSTM depends on no model input, so its result can be computed
    // before any run.
    if (constant_x) {
      b.floats("x", {steps, 1, input}, x).input("unused", kFloat, {1});  // a model takes at least one input
    } else {
      b.input("x", kFloat, {steps, 1, input});
    }
    b.output("y").floats("w", {1, 4 * hidden, input}, w).floats("r", {1, 4 * hidden, hidden}, r);
    // The bias holds 4 * hidden values for the input weights and as many for the recurrent ones.
    // Zeros here and in the initial states equal the operator's defaults, so the full and the
    // short form must agree exactly.
    b.floats("b", {1, 8 * hidden}, std::vector<float>(8 * hidden, 0.0f));
    b.floats("zero", {1, 1, hidden}, std::vector<float>(hidden, 0.0f));
    set_int(b.node("LSTM", std::move(inputs), std::move(outputs)), "hidden_size", hidden);
    return b;
  };
  const Tensor full = run_one(lstm(false, {"x", "w", "r", "b", "", "zero", "zero"}, {"y", "y_h", "y_c"}),
                              tensors(f32({steps, 1, input}, x)));
  // The axes are steps, directions, batch and hidden size.
  ASSERT_EQ(full.shape(), (Shape{steps, 1, 1, hidden}));
  const Tensor bare = run_one(lstm(false, {"x", "w", "r"}, {"y"}), tensors(f32({steps, 1, input}, x)));
  EXPECT_EQ(values_f32(bare), values_f32(full));
  // The value fed to the unused input has no effect on the result.
  const Tensor at_load = run_one(lstm(true, {"x", "w", "r"}, {"y"}), tensors(f32({1}, {0})));
  EXPECT_EQ(values_f32(at_load), values_f32(full)) << "computed while the plan is built";
}

// Adds a branch of one node (op on inputs) to an If node.
void add_branch(ModelBuilder& b, ::onnx::NodeProto& node, const std::string& name, const std::string& op,
                std::vector<std::string> inputs) {
  // An If node carries its branches as graph attributes. A branch declares no inputs of its own:
  // it reads names such as x from the enclosing graph.
  auto* a = node.add_attribute();
  a->set_name(name);
  a->set_type(::onnx::AttributeProto::GRAPH);
  a->mutable_g()->set_name(name);
  b.node(op, std::move(inputs), {name + "_y"}, a->mutable_g());
  // The graph output must have the name its node writes. The two branches use different names,
  // since an If matches branch outputs to its own by position.
  a->mutable_g()->add_output()->set_name(name + "_y");
}

// If on "rank of x is 2": resolved from the input's shape when planning.
ModelBuilder shape_if_model() {
  ModelBuilder b;
  // The input declares no shape, so its rank is known only once a program is requested for
  // concrete inputs.
  b.input("x", kFloat).output("y").ints("two", {2});
  b.node("Shape", {"x"}, {"s"});
  // The shape vector has one element per dimension, so its size is the rank: an input of [1,2]
  // gives 2 and takes the then branch.
  b.node("Size", {"s"}, {"r"});
  b.node("Equal", {"r", "two"}, {"cond"});
  auto& node = b.node("If", {"cond"}, {"y"});
  add_branch(b, node, "then_branch", "Relu", {"x"});
  add_branch(b, node, "else_branch", "Identity", {"x"});
  return b;
}

// If on a Boolean input: decided at run time. The result is doubled after
// the If, so that the If's output is read by a later step.
ModelBuilder data_if_model(const std::string& else_op, std::vector<std::string> else_inputs) {
  ModelBuilder b;
  // The axes are read only when the else branch is Unsqueeze, as in the refusal test below.
  b.input("c", kBool, {}).input("x", kFloat, {2}).output("y").ints("axes", {0});
  auto& node = b.node("If", {"c"}, {"z"});
  add_branch(b, node, "then_branch", "Relu", {"x"});
  add_branch(b, node, "else_branch", else_op, std::move(else_inputs));
  // Both operands are the If's output, so this step must find the result in the same place
  // whichever branch ran.
  b.node("Add", {"z", "z"}, {"y"});
  return b;
}

TEST(OnnxRuntime, ResolvesIfFromShapesForEachInputShape) {
  // No shape is fixed by the model: rank 2 takes one branch, rank 1 the other.
  auto runtime = Runtime::load(shape_if_model().bytes());
  ASSERT_TRUE(runtime) << runtime.error();
  // Rank 2 takes the Relu branch, which turns -1 into 0.
  auto two = (*runtime)->run(tensors(f32({1, 2}, {-1, 2})));
  ASSERT_TRUE(two) << two.error();
  EXPECT_EQ(values_f32((*two)[0]), (std::vector<float>{0, 2}));
  // The same runtime now sees rank 1 and takes the Identity branch, so -1 survives. A choice fixed
  // by the first run would fail here.
  auto one = (*runtime)->run(tensors(f32({2}, {-1, 2})));
  ASSERT_TRUE(one) << one.error();
  EXPECT_EQ(values_f32((*one)[0]), (std::vector<float>{-1, 2}));
}

TEST(OnnxRuntime, DecidesIfOnDataAtRunTime) {
  auto runtime = Runtime::load(data_if_model("Identity", {"x"}).bytes());
  ASSERT_TRUE(runtime) << runtime.error();
  // Returning to true after false shows that no choice or value from the previous run is kept.
  for (const bool condition : {true, false, true}) {
    Tensor c(TensorInfo{DType::Bool, {}});
    c.b8()[0] = condition;
    auto y = (*runtime)->run(tensors(std::move(c), f32({2}, {-1, 2})));
    ASSERT_TRUE(y) << y.error();
    // Relu gives 0 and 2, Identity -1 and 2; the Add after the If doubles both.
    EXPECT_EQ(values_f32((*y)[0]), condition ? (std::vector<float>{0, 4}) : (std::vector<float>{-2, 4}));
  }
}

TEST(OnnxRuntime, RefusesWhatItDoesNotSupportWithAClearMessage) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string message;  // part of the error text
  };
  // Builds a model of one node on one input, where only the operator, the element type or the
  // operator set version varies.
  auto single = [](const std::string& op, int type = kFloat, int opset = 15) {
    ModelBuilder b(opset);
    b.input("x", type, {2}).output("y");
    b.node(op, {"x"}, {"y"});
    return b.bytes();
  };
  ModelBuilder grouped;
  // The weights are valid for two groups of one channel each, so the group count alone is the
  // reason for refusal.
  grouped.input("x", kFloat, {1, 2, 4}).output("y").floats("w", {2, 1, 1}, {1, 1});
  set_int(grouped.node("Conv", {"x", "w"}, {"y"}), "group", 2);
  ModelBuilder two_inputs;
  two_inputs.input("x", kFloat, {2}).output("y");
  two_inputs.node("Relu", {"x", "x"}, {"y"});
  ModelBuilder gap;
  gap.input("x", kFloat, {2}).output("y");
  gap.node("Concat", {"x", ""}, {"y"});
  ModelBuilder undefined;
  undefined.input("x", kFloat, {2}).output("y");
  // No input, constant or node of this model provides z.
  undefined.node("Add", {"x", "z"}, {"y"});

  // In the last case Relu keeps [2] while Unsqueeze gives [1,2]. The branch is chosen at run time,
  // so the plan needs one shape that holds for both.
  const std::vector<Case> cases{
      {"empty bytes", {}, "the model is empty"},
      {"not a model", {0xff, 0xff, 0xff, 0xff}, "not a valid ONNX protobuf message"},
      {"unknown operator", single("Softmax"), "Softmax node 'Softmax1': unsupported operator"},
      {"element type", single("Relu", ::onnx::TensorProto::DOUBLE), "input 'x': unsupported element type 11"},
      {"operator set", single("Relu", kFloat, 11), "unsupported operator set version 11"},
      {"undefined input", undefined.bytes(), "input 'z' is not defined before use"},
      {"grouped convolution", grouped.bytes(), "only group 1 is supported"},
      {"too many inputs", two_inputs.bytes(), "Relu node 'Relu1': expected 1 to 1 inputs, got 2"},
      {"a variadic input left out", gap.bytes(), "Concat node 'Concat1': input 1 is required"},
      {"branches of different shapes", data_if_model("Unsqueeze", {"x", "axes"}).bytes(),
       "output 0 is float[2] in one branch and float[1,2] in the other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    // Some models are refused while loading, others only when a program is planned. Either error
    // is accepted, as long as it holds the expected text.
    if (auto runtime = Runtime::load(c.bytes); !runtime) {
      message = runtime.error();
    } else {
      std::vector<TensorInfo> infos;
      for (const auto& in : (*runtime)->model().inputs) {
        Shape shape;
        // Dimensions the model leaves open are planned as 1. The dereference needs an input with a
        // declared shape, so a new case that gets this far must declare one.
        for (const auto& d : *in.dims) shape.push_back(d.value_or(1));
        infos.push_back({in.dtype, shape});
      }
      auto program = (*runtime)->program_for(infos);
      ASSERT_FALSE(program);
      message = program.error();
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(OnnxRuntime, InputsMustFitTheDeclaredShape) {
  auto runtime = Runtime::load(embedded_model());
  ASSERT_TRUE(runtime) << runtime.error();
  // The state's first dimension is 3 where the model fixes it at 2.
  const std::vector<TensorInfo> infos{{DType::Float, {1, 576}}, {DType::Float, {3, 1, 128}}, {DType::Int64, {}}};
  auto program = (*runtime)->program_for(infos);
  ASSERT_FALSE(program);
  EXPECT_EQ(program.error(), "input 'state': expected shape [2,batch,128], got [3,1,128]");
  // Each shape fits on its own, but the named dimension is bound to 1 by the first input and the
  // state then gives 2.
  const std::vector<TensorInfo> batches{{DType::Float, {1, 576}}, {DType::Float, {2, 2, 128}}, {DType::Int64, {}}};
  auto mismatch = (*runtime)->program_for(batches);
  ASSERT_FALSE(mismatch);
  EXPECT_EQ(mismatch.error(), "input 'state': dimension 'batch' is 2, but 1 in an earlier input");
}

// An empty tensor still has strides: its other dimensions are bounded too.
TEST(OnnxRuntime, EmptyTensorsWithHugeDimensionsAreRefused) {
  const int64_t huge = int64_t{1} << 31;
  // All three hold zero elements, so a plain product would let them pass. With zeros counted as
  // ones the last is 2^25, above the limit of 2^24.
  for (const Shape& shape : {Shape{0, huge, huge}, Shape{huge, 0, huge}, Shape{0, int64_t{1} << 25}}) {
    SCOPED_TRACE(shape_text(shape));
    ModelBuilder b;
    b.input("x", kFloat).output("y");
    b.node("Transpose", {"x"}, {"y"});
    auto runtime = Runtime::load(b.bytes());
    ASSERT_TRUE(runtime) << runtime.error();
    auto program = (*runtime)->program_for(std::vector<TensorInfo>{{DType::Float, shape}});
    ASSERT_FALSE(program);
    EXPECT_EQ(program.error(), "tensor of shape " + shape_text(shape) + " is too large");
  }
  ModelBuilder shaped;
  // Here the shape comes from a constant inside the model and not from an input, so the check on
  // inputs cannot catch it. Loading still succeeds; planning must refuse.
  shaped.input("unused", kFloat, {1}).output("y").ints("shape", {0, huge, huge});
  shaped.node("ConstantOfShape", {"shape"}, {"z"});
  shaped.node("Transpose", {"z"}, {"y"});
  auto runtime = Runtime::load(shaped.bytes());
  ASSERT_TRUE(runtime) << runtime.error();
  auto program = (*runtime)->program_for(std::vector<TensorInfo>{{DType::Float, {1}}});
  ASSERT_FALSE(program);
  EXPECT_NE(program.error().find("is too large"), std::string::npos) << program.error();
}

TEST(OnnxRuntime, RunningThePlannedModelAllocatesNothing) {
  auto runtime = Runtime::load(embedded_model());
  ASSERT_TRUE(runtime) << runtime.error();
  const std::vector<TensorInfo> infos{{DType::Float, {1, 576}}, {DType::Float, {2, 1, 128}}, {DType::Int64, {}}};
  auto program = (*runtime)->program_for(infos);
  ASSERT_TRUE(program) << program.error();
  // The workspace is created before the count is read, since setting it up may allocate and only
  // the runs are measured.
  Workspace workspace = (*program)->make_workspace();
  std::vector<float> input(576, 0.1f), state(256, 0.0f);
  const int64_t sr = 16000;
  // The pointers follow the order of the shapes above, and the scalar is passed by its address.
  // The buffers must outlive the runs.
  const std::vector<const void*> in{input.data(), state.data(), &sr};
  // Read after all setup; anything that allocates between here and the last comparison would fail
  // the test.
  const long before = g_allocations.load();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE((*program)->run(workspace, in));
  EXPECT_EQ(g_allocations.load(), before);
}

}  // namespace
}  // namespace murmurine::vad::onnx
