// Element-wise operators: arithmetic and comparison with broadcasting,
// activations, logical not and type casts.

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "vad/onnx/kernel.h"

namespace murmurine::vad::onnx {

using namespace kernel_util;

namespace {

// How the elements of two inputs pair up under numpy broadcasting.
struct Broadcast {
  Shape out;
  int64_t count = 0;
  // Equal counts are enough to prove equal order: an output dim is never smaller than the input's
  // unless it is 0, so equal non-zero products mean that no dim was repeated.
  bool a_full = false;  // the input has as many elements as the output, in the same order
  bool b_full = false;
  bool a_scalar = false;  // one element, repeated
  bool b_scalar = false;
  // Lined up with out, so a shorter shape gets leading zeros.
  std::vector<int64_t> a_strides, b_strides;  // per output dim, 0 where broadcast
};

// Shapes are aligned at their last dimension and missing leading ones count as 1: [2,3,4] with [4]
// gives [2,3,4], and [2,1] with [3] gives [2,3]. Two sizes pair up when they are equal or one of
// them is 1.
Result<Broadcast> broadcast(const Node& node, const Shape& a, const Shape& b) {
  Broadcast bc;
  const std::size_t rank = std::max(a.size(), b.size());
  bc.out.assign(rank, 1);
  for (std::size_t i = 0; i < rank; ++i) {
    int64_t da = i + a.size() >= rank ? a[i + a.size() - rank] : 1;
    int64_t db = i + b.size() >= rank ? b[i + b.size() - rank] : 1;
    if (da != db && da != 1 && db != 1) {
      return node_error(node, "shapes " + shape_text(a) + " and " + shape_text(b) + " do not broadcast");
    }
    // Taking the other side when da is 1 also handles empty dims: 1 against 0 gives 0, not 1.
    bc.out[i] = da == 1 ? db : da;
  }
  MURMURINE_ASSIGN_OR_RETURN(bc.count, element_count(bc.out));
  int64_t ca = 1, cb = 1;
  for (auto d : a) ca *= d;
  for (auto d : b) cb *= d;
  bc.a_full = ca == bc.count;
  bc.b_full = cb == bc.count;
  bc.a_scalar = ca == 1;
  bc.b_scalar = cb == 1;
  auto strides_for = [&](const Shape& s) {
    std::vector<int64_t> own = strides_of(s), result(rank, 0);
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Shifts the input's dim i to its right-aligned output dim. For shape [3] in an output of
      // rank 2, dim 0 lands on output dim 1.
      std::size_t o = i + rank - s.size();
      // Stride 0 keeps the offset in place while the output index advances, which repeats the
      // single element.
      result[o] = s[i] == 1 ? 0 : own[i];
    }
    return result;
  };
  bc.a_strides = strides_for(a);
  bc.b_strides = strides_for(b);
  return bc;
}

// Writes f(a, b) for each output element in row-major order. The first three branches are plain
// loops for the common pairings; the last one handles the rest by walking strides. They must agree
// in result, since the shapes alone decide which one runs.
template <typename A, typename B, typename O, typename F>
void apply(const Broadcast& bc, const A* a, const B* b, O* out, F f) {
  const int64_t n = bc.count;
  if (bc.a_full && bc.b_full) {
    for (int64_t i = 0; i < n; ++i) out[i] = f(a[i], b[i]);
  } else if (bc.a_full && bc.b_scalar) {
    // A scalar input has exactly one element, so this read is valid even when n is 0.
    const B s = b[0];
    for (int64_t i = 0; i < n; ++i) out[i] = f(a[i], s);
  } else if (bc.a_scalar && bc.b_full) {
    const A s = a[0];
    for (int64_t i = 0; i < n; ++i) out[i] = f(s, b[i]);
  } else {
    const std::size_t rank = bc.out.size();
    // One counter per output dim; the rank must not exceed kMaxRank.
    std::array<int64_t, kMaxRank> index{};
    int64_t ia = 0, ib = 0;
    for (int64_t i = 0; i < n; ++i) {
      out[i] = f(a[ia], b[ib]);
      // Counts up like an odometer, last dim first. For a [2,1] and b [3] the strides are [1,0]
      // and [0,1], so ia runs 0,0,0,1,1,1 while ib runs 0,1,2,0,1,2.
      for (std::size_t d = rank; d-- > 0;) {
        ia += bc.a_strides[d];
        ib += bc.b_strides[d];
        if (++index[d] < bc.out[d]) break;
        // This dim has run through its whole size, so the distance it covered is taken back before
        // the next outer dim steps.
        ia -= bc.a_strides[d] * bc.out[d];
        ib -= bc.b_strides[d] * bc.out[d];
        index[d] = 0;
      }
    }
  }
}

enum class Arith { Add, Sub, Mul };

// Integer arithmetic wraps around, as two's complement does.
int64_t wrap(Arith op, int64_t x, int64_t y) {
  // Signed overflow is undefined in C++, while unsigned arithmetic wraps: the largest int64 plus 1
  // becomes the smallest.
  auto ux = static_cast<uint64_t>(x), uy = static_cast<uint64_t>(y);
  uint64_t r = op == Arith::Add ? ux + uy : op == Arith::Sub ? ux - uy : ux * uy;
  return static_cast<int64_t>(r);
}

// Runs Add, Sub or Mul on float or int64. Type, operation and pairing are fixed at construction,
// so run() has no shapes to check and relies on buffers that match them.
class ArithKernel final : public Kernel {
 public:
  ArithKernel(Arith op, DType dtype, Broadcast bc) : op_(op), dtype_(dtype), bc_(std::move(bc)) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    if (dtype_ == DType::Float) {
      auto a = static_cast<const float*>(in[0]);
      auto b = static_cast<const float*>(in[1]);
      auto o = static_cast<float*>(out[0]);
      // The switch sits outside the loops, so each float operation gets its own instance of
      // apply() without a branch per element.
      switch (op_) {
        case Arith::Add:
          apply(bc_, a, b, o, [](float x, float y) { return x + y; });
          break;
        case Arith::Sub:
          apply(bc_, a, b, o, [](float x, float y) { return x - y; });
          break;
        case Arith::Mul:
          apply(bc_, a, b, o, [](float x, float y) { return x * y; });
          break;
      }
    } else {
      auto a = static_cast<const int64_t*>(in[0]);
      auto b = static_cast<const int64_t*>(in[1]);
      auto o = static_cast<int64_t*>(out[0]);
      // A local copy lets the lambda capture the value instead of this.
      const Arith op = op_;
      apply(bc_, a, b, o, [op](int64_t x, int64_t y) { return wrap(op, x, y); });
    }
    return {};
  }

 private:
  Arith op_;
  DType dtype_;
  Broadcast bc_;
};

// Shared by Add, Sub and Mul. Both inputs must be present, as they are read without a null test,
// and must have the same type, because the kernel reads both buffers as t.
Result<Prepared> prepare_arith(const Node& node, Inputs in, Arith op) {
  MURMURINE_TRY(check_attributes(node, {}));
  const DType t = in[0]->info.dtype;
  if (t != in[1]->info.dtype) return node_error(node, "inputs have different element types");
  if (t != DType::Float && t != DType::Int64) return node_error(node, "unsupported element type");
  MURMURINE_ASSIGN_OR_RETURN(Broadcast bc, broadcast(node, in[0]->info.shape, in[1]->info.shape));
  // Copied beforehand because bc is moved into the kernel within the same call, where the order of
  // evaluating the arguments is unspecified.
  Shape out = bc.out;
  return single_output({t, std::move(out)}, std::make_unique<ArithKernel>(op, t, std::move(bc)));
}

// Raises a float base to a float or int64 exponent. The exponent is a tensor of its own and may
// vary by element, so the test for squaring is made per element.
class PowKernel final : public Kernel {
 public:
  PowKernel(DType exponent, Broadcast bc) : exponent_(exponent), bc_(std::move(bc)) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    auto a = static_cast<const float*>(in[0]);
    auto o = static_cast<float*>(out[0]);
    if (exponent_ == DType::Float) {
      // Squares by multiplication instead of calling pow: 3 to the power 2 is 3 * 3 = 9. Other
      // exponents follow std::pow, so a negative base with a fractional exponent gives NaN.
      apply(bc_, a, static_cast<const float*>(in[1]), o,
            [](float x, float y) { return y == 2.0f ? x * x : std::pow(x, y); });
    } else {
      // The exponent is converted to float for pow, which rounds integers that float cannot hold,
      // such as 16777217.
      apply(bc_, a, static_cast<const int64_t*>(in[1]), o,
            [](float x, int64_t y) { return y == 2 ? x * x : std::pow(x, static_cast<float>(y)); });
    }
    return {};
  }

 private:
  DType exponent_;
  Broadcast bc_;
};

// Compares two inputs of one type and writes a byte of 0 or 1 per output element. Floats follow
// IEEE rules: NaN equals nothing, itself included, and -0 equals +0.
class EqualKernel final : public Kernel {
 public:
  EqualKernel(DType dtype, Broadcast bc) : dtype_(dtype), bc_(std::move(bc)) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    auto o = static_cast<uint8_t*>(out[0]);
    auto eq = [](auto x, auto y) -> uint8_t { return x == y; };
    switch (dtype_) {
      case DType::Float:
        apply(bc_, static_cast<const float*>(in[0]), static_cast<const float*>(in[1]), o, eq);
        break;
      case DType::Int64:
        apply(bc_, static_cast<const int64_t*>(in[0]), static_cast<const int64_t*>(in[1]), o, eq);
        break;
      case DType::Bool:
        apply(bc_, static_cast<const uint8_t*>(in[0]), static_cast<const uint8_t*>(in[1]), o, eq);
        break;
    }
    return {};
  }

 private:
  DType dtype_;
  Broadcast bc_;
};

enum class Unary { Relu, Sigmoid, Sqrt, Not };

class UnaryKernel final : public Kernel {
 public:
  UnaryKernel(Unary op, int64_t count) : op_(op), count_(count) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    const int64_t n = count_;
    // Handled ahead of the rest because it works on bytes, while the other operations share the
    // float pointers below. Any non-zero byte becomes 0, and 0 becomes 1.
    if (op_ == Unary::Not) {
      auto a = static_cast<const uint8_t*>(in[0]);
      auto o = static_cast<uint8_t*>(out[0]);
      for (int64_t i = 0; i < n; ++i) o[i] = !a[i];
      return {};
    }
    auto a = static_cast<const float*>(in[0]);
    auto o = static_cast<float*>(out[0]);
    switch (op_) {
      case Unary::Relu:
        // The comparison is false for NaN, so NaN comes out as 0.
        for (int64_t i = 0; i < n; ++i) o[i] = a[i] > 0.0f ? a[i] : 0.0f;
        break;
      case Unary::Sigmoid:
        // For a strongly negative input exp() overflows to infinity and the quotient becomes 0,
        // which is the right limit.
        for (int64_t i = 0; i < n; ++i) o[i] = 1.0f / (1.0f + std::exp(-a[i]));
        break;
      case Unary::Sqrt:
        for (int64_t i = 0; i < n; ++i) o[i] = std::sqrt(a[i]);
        break;
      // Already returned above; listed so that the switch covers the whole enum.
      case Unary::Not:
        break;
    }
    return {};
  }

 private:
  Unary op_;
  int64_t count_;
};

// The output takes the type and shape of the input, and the element count is fixed here for run().
Result<Prepared> prepare_unary(const Node& node, Inputs in, Unary op) {
  MURMURINE_TRY(check_attributes(node, {}));
  const DType want = op == Unary::Not ? DType::Bool : DType::Float;
  if (in[0]->info.dtype != want) {
    return node_error(node, std::string("expected a ") + dtype_name(want) + " input, got " + info_text(in[0]->info));
  }
  return single_output(in[0]->info, std::make_unique<UnaryKernel>(op, in[0]->info.count()));
}

// Float to integer conversion that is defined for every input: NaN gives 0,
// values beyond the range saturate.
int64_t float_to_i64(float x) {
  // Must come first: NaN fails both comparisons below and would reach the cast, where it is
  // undefined.
  if (std::isnan(x)) return 0;
  // The bound is 2^63, which float holds exactly, while the largest int64 is one less and has no
  // float of its own. Hence >= here and < below: -2^63 itself is a valid int64 and is cast
  // normally.
  if (x >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
  if (x < -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
  // Drops the fraction, so -1.7 gives -1.
  return static_cast<int64_t>(x);
}

// Converts element by element through one of two carriers: v for float sources, iv for int64 and
// bool. Keeping integers out of the double avoids rounding large ones. prepare_cast() answers
// casts to the same type without this kernel.
class CastKernel final : public Kernel {
 public:
  CastKernel(DType from, DType to, int64_t count) : from_(from), to_(to), count_(count) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    const int64_t n = count_;
    for (int64_t i = 0; i < n; ++i) {
      double v = 0.0;  // the value as double; int64 converts exactly where it matters here
      int64_t iv = 0;
      bool as_int = false;
      switch (from_) {
        case DType::Float:
          v = static_cast<const float*>(in[0])[i];
          break;
        case DType::Int64:
          iv = static_cast<const int64_t*>(in[0])[i];
          as_int = true;
          break;
        case DType::Bool:
          iv = static_cast<const uint8_t*>(in[0])[i];
          as_int = true;
          break;
      }
      switch (to_) {
        case DType::Float:
          // An int64 beyond float precision is rounded here: 16777217 becomes 16777216.
          static_cast<float*>(out[0])[i] = as_int ? static_cast<float>(iv) : static_cast<float>(v);
          break;
        case DType::Int64:
          static_cast<int64_t*>(out[0])[i] = as_int ? iv : float_to_i64(static_cast<float>(v));
          break;
        case DType::Bool:
          // NaN differs from 0, so it casts to true.
          static_cast<uint8_t*>(out[0])[i] = as_int ? iv != 0 : v != 0.0;
          break;
      }
    }
    return {};
  }

 private:
  DType from_, to_;
  int64_t count_;
};

}  // namespace

Result<Prepared> prepare_add(const Node& node, Inputs in) { return prepare_arith(node, in, Arith::Add); }
Result<Prepared> prepare_sub(const Node& node, Inputs in) { return prepare_arith(node, in, Arith::Sub); }
Result<Prepared> prepare_mul(const Node& node, Inputs in) { return prepare_arith(node, in, Arith::Mul); }

Result<Prepared> prepare_pow(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {}));
  if (in[0]->info.dtype != DType::Float) return node_error(node, "only a float base is supported");
  const DType e = in[1]->info.dtype;
  // These are the two exponent types PowKernel can read; any other would be taken for int64.
  if (e != DType::Float && e != DType::Int64) return node_error(node, "unsupported exponent type");
  MURMURINE_ASSIGN_OR_RETURN(Broadcast bc, broadcast(node, in[0]->info.shape, in[1]->info.shape));
  Shape out = bc.out;
  return single_output({DType::Float, std::move(out)}, std::make_unique<PowKernel>(e, std::move(bc)));
}

Result<Prepared> prepare_equal(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {}));
  const DType t = in[0]->info.dtype;
  if (t != in[1]->info.dtype) return node_error(node, "inputs have different element types");
  MURMURINE_ASSIGN_OR_RETURN(Broadcast bc, broadcast(node, in[0]->info.shape, in[1]->info.shape));
  Shape out = bc.out;
  // The result is Bool whatever t is; t only tells the kernel how to read its inputs.
  return single_output({DType::Bool, std::move(out)}, std::make_unique<EqualKernel>(t, std::move(bc)));
}

Result<Prepared> prepare_not(const Node& node, Inputs in) { return prepare_unary(node, in, Unary::Not); }
Result<Prepared> prepare_relu(const Node& node, Inputs in) { return prepare_unary(node, in, Unary::Relu); }
Result<Prepared> prepare_sigmoid(const Node& node, Inputs in) { return prepare_unary(node, in, Unary::Sigmoid); }
Result<Prepared> prepare_sqrt(const Node& node, Inputs in) { return prepare_unary(node, in, Unary::Sqrt); }

Result<Prepared> prepare_cast(const Node& node, Inputs in) {
  // "saturate" is accepted without being read: ONNX gives it a meaning only for casts to 8-bit
  // floats.
  MURMURINE_TRY(check_attributes(node, {"to", "saturate"}));
  MURMURINE_ASSIGN_OR_RETURN(int64_t to, int_attr(node, "to", 0));
  // Checked before the narrowing to int32, which could turn a bad value into a valid one:
  // 4294967297 would become 1. A missing "to" reads as 0 and is left to dtype_from_onnx().
  if (to < 0 || to > 64) return node_error(node, "invalid target type " + std::to_string(to));
  auto target = dtype_from_onnx(static_cast<int32_t>(to));
  if (!target) return node_error(node, target.error());
  const TensorInfo& from = in[0]->info;
  // With equal types there is nothing to convert: the output is declared a view of input 0 and no
  // kernel is set.
  if (from.dtype == *target) {
    Prepared p;
    p.outputs.push_back(from);
    p.view_of = 0;
    return p;
  }
  return single_output({*target, from.shape}, std::make_unique<CastKernel>(from.dtype, *target, from.count()));
}

}  // namespace murmurine::vad::onnx
