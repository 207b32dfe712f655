// Network layers: 1-D convolution and the LSTM, both on weights packed once
// when the plan is built.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vad/onnx/dense.h"
#include "vad/onnx/kernel.h"

namespace murmurine::vad::onnx {

using namespace kernel_util;

namespace {

// Refuses layers whose arithmetic is far beyond anything this runtime is
// meant for (only damaged models ask for it).
constexpr int64_t kMaxMultiplyAdds = int64_t{1} << 30;

// Multiplies the factors and fails once the product would pass the limit. Factors must not be
// negative.
Status check_work(const Node& node, std::initializer_list<int64_t> factors) {
  int64_t total = 1;
  for (int64_t f : factors) {
    // Dividing the limit avoids overflow in the product itself. With total 2^20 and f 2^11, the
    // quotient is 2^19, so the layer is refused; a product of exactly 2^30 still passes. A factor
    // of 0 skips the division and makes the total 0.
    if (f != 0 && total > kMaxMultiplyAdds / f) return node_error(node, "too much computation");
    total *= f;
  }
  return {};
}

// Checks an input that has to be known when the plan is built, because its values go into a packed
// matrix there. A null v is an omitted input. The returned tensor is borrowed from v.
Result<const Tensor*> constant_float(const Node& node, const ValueInfo* v, std::string_view what) {
  if (v == nullptr) return node_error(node, std::string(what) + " is missing");
  if (v->constant == nullptr) return node_error(node, std::string(what) + " must be constant");
  if (v->info.dtype != DType::Float) return node_error(node, std::string(what) + " must be float");
  return v->constant;
}

// Turns convolution into a matrix product: each output position becomes a row holding the input
// patch under the kernel, and the packed weights are applied to all rows at once. Input is
// [N,C,L], output [N,M,out_length].
class ConvKernel final : public Kernel {
 public:
  struct Geometry {
    // The end padding is not kept: it only adds output positions, and reads past length give
    // zeros.
    int64_t batch, channels, length, kernel, stride, dilation, pad_begin, out_length;
  };
  ConvKernel(Geometry g, PackedMatrix weights) : g_(g), weights_(std::move(weights)) {}

  // With one channel, no padding or dilation, every patch is a run of the
  // input itself: the dense kernel reads them in place.
  static bool reads_in_place(const Geometry& g) {
    // The last condition rejects end padding that is really read. Length 10, kernel 4 and stride 2
    // give 4 positions ending at 3 * 2 + 4 = 10, which fits; with 2 zeros added at the end there
    // are 5, ending at 12, and patches must be copied.
    return g.channels == 1 && g.dilation == 1 && g.pad_begin == 0 &&
           (g.out_length - 1) * g.stride + g.kernel <= g.length;
  }

  Status run(const void* const* in, void* const* out, std::byte* scratch) const override {
    auto x = static_cast<const float*>(in[0]);
    auto y = static_cast<float*>(out[0]);
    // Used only when patches are copied; for in-place reads prepare_conv() requests no scratch.
    auto cols = reinterpret_cast<float*>(scratch);
    const int64_t row = g_.channels * g_.kernel;
    const int64_t m = weights_.rows();
    for (int64_t n = 0; n < g_.batch; ++n) {
      const float* xn = x + n * g_.channels * g_.length;
      float* yn = y + n * m * g_.out_length;
      if (reads_in_place(g_)) {
        // Neighbouring patches start stride floats apart in the input. The 1 and out_length space
        // the results, so each filter's positions lie together as [M,out_length].
        weights_.apply(xn, g_.out_length, g_.stride, yn, 1, g_.out_length, relu_);
        continue;
      }
      // One row of the patch matrix per output position.
      for (int64_t t = 0; t < g_.out_length; ++t) {
        float* r = cols + t * row;
        // Input index of the patch's first element; negative while the patch starts in the left
        // padding.
        const int64_t origin = t * g_.stride - g_.pad_begin;
        for (int64_t c = 0; c < g_.channels; ++c) {
          const float* xc = xn + c * g_.length;
          float* rc = r + c * g_.kernel;
          if (g_.dilation == 1) {
            // The patch splits into leading zeros, a run of input and trailing zeros. With origin
            // -2, length 2 and kernel 5, first is 2 and end is 4: two zeros, x[0] and x[1], one
            // zero.
            const int64_t first = std::clamp<int64_t>(-origin, 0, g_.kernel);
            // Using first as the lower bound keeps end from falling below it. A patch wholly in
            // the padding then copies nothing and is filled with zeros.
            const int64_t end = std::clamp<int64_t>(g_.length - origin, first, g_.kernel);
            std::fill(rc, rc + first, 0.0f);
            std::copy(xc + origin + first, xc + origin + end, rc + first);
            std::fill(rc + end, rc + g_.kernel, 0.0f);
            continue;
          }
          for (int64_t k = 0; k < g_.kernel; ++k) {
            // Dilated elements are not adjacent, so each position is tested on its own. Origin -1
            // with dilation 2 and kernel 3 reads positions -1, 1 and 3, the first of which is
            // padding.
            const int64_t pos = origin + k * g_.dilation;
            rc[k] = pos >= 0 && pos < g_.length ? xc[pos] : 0.0f;
          }
        }
      }
      weights_.apply(cols, g_.out_length, row, yn, 1, g_.out_length, relu_);
    }
    return {};
  }

  // From here on run() has the packed product apply Relu to its results, on both the in-place and
  // the copying path. To be called before run(), as the flag is not synchronised.
  bool fuse_relu() override {
    relu_ = true;
    return true;
  }

 private:
  Geometry g_;
  PackedMatrix weights_;
  bool relu_ = false;
};

// Runs a forward LSTM one time step after another. Each step joins the input with the previous
// hidden state, computes all four gates with a single matrix product and then updates the state.
// The state lives in scratch, so the kernel keeps nothing between runs and leaves the initial
// state inputs untouched.
class LstmKernel final : public Kernel {
 public:
  struct Geometry {
    int64_t steps, batch, input, hidden;
  };
  LstmKernel(Geometry g, PackedMatrix gates) : g_(g), gates_(std::move(gates)) {}

  static std::size_t scratch_bytes(const Geometry& g) {
    // Must match the way run() divides the scratch: joined input, gates, h, c. With batch 1 and
    // input and hidden both 128 that is 256 + 512 + 256 = 1024 floats, or 4096 bytes.
    const int64_t floats = g.batch * (g.input + g.hidden) + g.batch * 4 * g.hidden + 2 * g.batch * g.hidden;
    return static_cast<std::size_t>(floats) * sizeof(float);
  }

  // in: X, W, R, B, sequence_lens, initial_h, initial_c; out: Y, Y_h, Y_c.
  Status run(const void* const* in, void* const* out, std::byte* scratch) const override {
    const int64_t B = g_.batch, I = g_.input, H = g_.hidden, Z = I + H;
    auto x = static_cast<const float*>(in[0]);
    auto z = reinterpret_cast<float*>(scratch);
    float* gates = z + B * Z;
    float* h = gates + B * 4 * H;
    float* c = h + B * H;
    const std::size_t state_bytes = static_cast<std::size_t>(B * H) * sizeof(float);
    // A null initial state means starting from zeros; scratch may hold old data, so it has to be
    // cleared.
    if (in[5]) {
      std::memcpy(h, in[5], state_bytes);
    } else {
      std::memset(h, 0, state_bytes);
    }
    if (in[6]) {
      std::memcpy(c, in[6], state_bytes);
    } else {
      std::memset(c, 0, state_bytes);
    }
    // Null when the full sequence is not wanted; the steps run all the same.
    auto y = static_cast<float*>(out[0]);
    for (int64_t t = 0; t < g_.steps; ++t) {
      // All rows are assembled before any h is updated below, so every gate sees the state of the
      // previous step.
      for (int64_t b = 0; b < B; ++b) {
        std::memcpy(z + b * Z, x + (t * B + b) * I, static_cast<std::size_t>(I) * sizeof(float));
        std::memcpy(z + b * Z + I, h + b * H, static_cast<std::size_t>(H) * sizeof(float));
      }
      // One product for the whole batch: input rows are Z floats apart, and each result is a
      // contiguous block of 4 * H gate values.
      gates_.apply(z, B, Z, gates, 4 * H, 1, false);
      for (int64_t b = 0; b < B; ++b) {
        const float* g = gates + b * 4 * H;  // gate order: input, output, forget, cell
        float* hb = h + b * H;
        float* cb = c + b * H;
        for (int64_t j = 0; j < H; ++j) {
          const float i_gate = sigmoid(g[j]);
          const float o_gate = sigmoid(g[H + j]);
          const float f_gate = sigmoid(g[2 * H + j]);
          const float cell = tanh(g[3 * H + j]);
          // The cell goes first because the hidden state is computed from its new value. With all
          // four g values 0 and an old cell of 2, the gates are 0.5 and the candidate is 0, so the
          // cell becomes 1 and h becomes 0.5 * tanh(1), about 0.38.
          cb[j] = f_gate * cb[j] + i_gate * cell;
          hb[j] = o_gate * tanh(cb[j]);
        }
      }
      // Y is [steps,1,batch,hidden], so the state of step t is one block at t * B * H.
      if (y) std::memcpy(y + t * B * H, h, state_bytes);
    }
    // State after the last step; with zero steps this is the initial state.
    if (out[1]) std::memcpy(out[1], h, state_bytes);
    if (out[2]) std::memcpy(out[2], c, state_bytes);
    return {};
  }

 private:
  static float sigmoid(float v) { return 1.0f / (1.0f + std::exp(-v)); }
  // Through exp, which is much faster here than the library's tanh; the
  // absolute error stays below 1e-7.
  static float tanh(float v) {
    // Taking the absolute value keeps the exponent at or below 0, so e stays within 0 and 1 and
    // cannot overflow. For large inputs e becomes 0 and the result is exactly 1, with the sign put
    // back by copysign.
    const float e = std::exp(-2.0f * std::fabs(v));
    return std::copysign((1.0f - e) / (1.0f + e), v);
  }

  Geometry g_;
  PackedMatrix gates_;
};

}  // namespace

// Checks the node, works out the geometry and packs the weights. Each limit that run() relies on
// is enforced here, since run() itself tests nothing.
Result<Prepared> prepare_conv(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"auto_pad", "dilations", "group", "kernel_shape", "pads", "strides"}));
  const TensorInfo& xi = in[0]->info;
  if (xi.dtype != DType::Float || xi.shape.size() != 3) {
    return node_error(node, "only 1-D convolution of float input [N,C,L] is supported, got " + info_text(xi));
  }
  MURMURINE_ASSIGN_OR_RETURN(int64_t group, int_attr(node, "group", 1));
  if (group != 1) return node_error(node, "only group 1 is supported");
  MURMURINE_ASSIGN_OR_RETURN(const Tensor* w, constant_float(node, in[1], "weights"));
  const Tensor* bias = nullptr;
  if (in[2] != nullptr) {
    MURMURINE_ASSIGN_OR_RETURN(bias, constant_float(node, in[2], "bias"));
  }
  if (w->shape().size() != 3) return node_error(node, "weights must be [M,C,K]");
  const int64_t m = w->shape()[0], channels = w->shape()[1], kernel = w->shape()[2];
  if (channels != xi.shape[1]) {
    return node_error(
        node, "input has " + std::to_string(xi.shape[1]) + " channels, weights expect " + std::to_string(channels));
  }
  if (m == 0 || kernel == 0) return node_error(node, "empty weights");
  if (bias && (bias->shape().size() != 1 || bias->shape()[0] != m)) return node_error(node, "bias must be [M]");

  MURMURINE_ASSIGN_OR_RETURN(std::string auto_pad, string_attr(node, "auto_pad", "NOTSET"));
  if (auto_pad != "NOTSET" && auto_pad != "VALID")
    return node_error(node, "auto_pad " + auto_pad + " is not supported");
  MURMURINE_ASSIGN_OR_RETURN(auto kernel_shape, ints_attr(node, "kernel_shape"));
  // The attribute is optional and may only repeat what the weights already say.
  if (kernel_shape && (kernel_shape->size() != 1 || (*kernel_shape)[0] != kernel)) {
    return node_error(node, "kernel_shape does not match the weights");
  }
  // Reads a list attribute that has one entry per spatial dimension, so exactly one here; an
  // absent attribute gives the fallback.
  auto one = [&](std::string_view name, int64_t fallback) -> Result<int64_t> {
    MURMURINE_ASSIGN_OR_RETURN(auto v, ints_attr(node, name));
    if (!v) return fallback;
    if (v->size() != 1) return node_error(node, std::string(name) + " must have one value");
    return (*v)[0];
  };
  MURMURINE_ASSIGN_OR_RETURN(int64_t stride, one("strides", 1));
  MURMURINE_ASSIGN_OR_RETURN(int64_t dilation, one("dilations", 1));
  // The upper bounds also keep the int64 products and sums further down from growing out of range.
  if (stride < 1 || stride > kMaxElements || dilation < 1 || dilation > kMaxElements) {
    return node_error(node, "strides and dilations must be positive");
  }
  MURMURINE_ASSIGN_OR_RETURN(auto pads, ints_attr(node, "pads"));
  int64_t pad_begin = 0, pad_end = 0;
  if (pads) {
    if (pads->size() != 2) return node_error(node, "pads must have two values");
    pad_begin = (*pads)[0];
    pad_end = (*pads)[1];
    if (auto_pad == "VALID" && (pad_begin || pad_end)) return node_error(node, "pads given with auto_pad VALID");
  }
  if (pad_begin < 0 || pad_end < 0 || pad_begin > kMaxElements || pad_end > kMaxElements) {
    return node_error(node, "pads must be non-negative");
  }
  const int64_t length = xi.shape[2];
  // Input elements from the first to the last one a patch touches: kernel 3 with dilation 2 spans
  // 5.
  const int64_t span = dilation * (kernel - 1) + 1;
  const int64_t padded = length + pad_begin + pad_end;
  // Also guarantees at least one output position, as the division below needs a non-negative
  // numerator.
  if (padded < span)
    return node_error(node, "input of length " + std::to_string(length) + " is shorter than the kernel");
  // Length 10 with one zero on each side, kernel 3 and stride 2: (12 - 3) / 2 + 1 = 5 positions. A
  // remainder too short for a full stride is dropped.
  const int64_t out_length = (padded - span) / stride + 1;
  Shape out{xi.shape[0], m, out_length};
  // Only the error matters here. The next check does the same for the patch matrix, whose size
  // sets the scratch request.
  MURMURINE_TRY(element_count(out));
  MURMURINE_TRY(element_count(Shape{out_length, channels * kernel}));
  MURMURINE_TRY(check_work(node, {xi.shape[0], out_length, m, channels * kernel}));

  ConvKernel::Geometry g{xi.shape[0], channels, length, kernel, stride, dilation, pad_begin, out_length};
  PackedMatrix packed(w->f32(), m, channels * kernel, channels * kernel, bias ? bias->f32() : nullptr);
  Prepared p = single_output({DType::Float, std::move(out)}, std::make_unique<ConvKernel>(g, std::move(packed)));
  // The same test that run() makes, so scratch is requested exactly when patches are copied. The
  // two must stay in step.
  if (!ConvKernel::reads_in_place(g)) {
    p.scratch_bytes = static_cast<std::size_t>(out_length * channels * kernel) * sizeof(float);
  }
  return p;
}

// Accepts the forward LSTM with default activations and constant weights, and refuses options that
// LstmKernel does not implement instead of ignoring them.
Result<Prepared> prepare_lstm(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"hidden_size", "direction", "layout", "activations", "input_forget"}));
  MURMURINE_ASSIGN_OR_RETURN(int64_t hidden, int_attr(node, "hidden_size", 0));
  MURMURINE_ASSIGN_OR_RETURN(std::string direction, string_attr(node, "direction", "forward"));
  MURMURINE_ASSIGN_OR_RETURN(int64_t layout, int_attr(node, "layout", 0));
  MURMURINE_ASSIGN_OR_RETURN(int64_t input_forget, int_attr(node, "input_forget", 0));
  if (direction != "forward") return node_error(node, "only the forward direction is supported");
  if (layout != 0) return node_error(node, "only layout 0 is supported");
  if (input_forget != 0) return node_error(node, "input_forget is not supported");
  if (node.attribute("activations") != nullptr) {
    // Only the default activations are supported (Sigmoid, Tanh, Tanh); they arrive as strings.
    return node_error(node, "custom activations are not supported");
  }
  // A missing hidden_size reads as 0 and is refused here. The upper limit keeps products such as 8
  // * hidden small.
  if (hidden < 1 || hidden > 4096) return node_error(node, "invalid hidden_size");
  if (in[4] != nullptr) return node_error(node, "sequence_lens is not supported");
  if (in[7] != nullptr) return node_error(node, "peepholes are not supported");

  const TensorInfo& xi = in[0]->info;
  if (xi.dtype != DType::Float || xi.shape.size() != 3) return node_error(node, "X must be float [S,B,I]");
  const int64_t steps = xi.shape[0], batch = xi.shape[1], input = xi.shape[2];
  MURMURINE_ASSIGN_OR_RETURN(const Tensor* w, constant_float(node, in[1], "W"));
  MURMURINE_ASSIGN_OR_RETURN(const Tensor* r, constant_float(node, in[2], "R"));
  const Tensor* b = nullptr;
  if (in[3] != nullptr) {
    MURMURINE_ASSIGN_OR_RETURN(b, constant_float(node, in[3], "B"));
  }
  // The leading 1 is the number of directions. The 4 * hidden rows hold the gates one after
  // another, in the order run() reads them.
  if (w->shape() != Shape{1, 4 * hidden, input}) return node_error(node, "W has shape " + shape_text(w->shape()));
  if (r->shape() != Shape{1, 4 * hidden, hidden}) return node_error(node, "R has shape " + shape_text(r->shape()));
  if (b && b->shape() != Shape{1, 8 * hidden}) return node_error(node, "B has shape " + shape_text(b->shape()));
  const Shape state{1, batch, hidden};
  for (std::size_t k : {5u, 6u}) {
    if (in[k] != nullptr && (in[k]->info.dtype != DType::Float || in[k]->info.shape != state)) {
      return node_error(node, "initial state must be float " + shape_text(state));
    }
  }
  Shape y{steps, 1, batch, hidden};
  MURMURINE_TRY(element_count(y));
  MURMURINE_TRY(check_work(node, {steps, batch, 4 * hidden, input + hidden}));

  // One matrix [W | R] with the two biases summed, applied to [x_t ; h].
  const int64_t rows = 4 * hidden, cols = input + hidden;
  // Row i of the joined matrix is row i of W followed by row i of R, which matches the [x_t ; h]
  // rows that run() builds.
  MURMURINE_ASSIGN_OR_RETURN(Tensor joined, Tensor::zeros(DType::Float, {rows, cols}));
  std::vector<float> bias(static_cast<std::size_t>(rows), 0.0f);
  for (int64_t i = 0; i < rows; ++i) {
    std::memcpy(joined.f32() + i * cols, w->f32() + i * input, static_cast<std::size_t>(input) * sizeof(float));
    std::memcpy(joined.f32() + i * cols + input, r->f32() + i * hidden,
                static_cast<std::size_t>(hidden) * sizeof(float));
    // B holds the 4 * hidden biases for W and then those for R. With hidden 2, rows is 8 and
    // bias[0] is B[0] + B[8]. Without B the biases stay 0.
    if (b) bias[i] = b->f32()[i] + b->f32()[rows + i];
  }
  LstmKernel::Geometry g{steps, batch, input, hidden};
  Prepared p;
  // Y_h and Y_c are optional trailing outputs, so they are described only if the node lists them.
  // The first entry has to exist, even when its name is omitted.
  p.outputs.resize(node.outputs.size());
  p.outputs[0] = TensorInfo{DType::Float, std::move(y)};
  if (p.outputs.size() > 1) p.outputs[1] = TensorInfo{DType::Float, state};
  if (p.outputs.size() > 2) p.outputs[2] = TensorInfo{DType::Float, state};
  p.scratch_bytes = LstmKernel::scratch_bytes(g);
  // joined and bias are locals that end with this function, so the packed matrix must not refer to
  // them afterwards.
  p.kernel = std::make_unique<LstmKernel>(g, PackedMatrix(joined.f32(), rows, cols, cols, bias.data()));
  return p;
}

}  // namespace murmurine::vad::onnx
