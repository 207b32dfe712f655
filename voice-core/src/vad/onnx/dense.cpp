/*
 * Multiplies a packed weight matrix by a batch of input vectors, adds the bias and can clamp the
 * result at zero. The constructor rearranges the weights once; apply() then gathers its arguments
 * and picks one of two builds of the same template code by a process-wide setting. That code
 * splits the input vectors into blocks of up to 4 and the panels into groups, and computes each
 * pair in one tile.
 */
#include "vad/onnx/dense.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace murmurine::vad::onnx {

namespace {

constexpr int kLanes = 8;
// 8 lanes for AVX2, 4 (SSE2, or NEON elsewhere) for the portable variant; a
// panel of 8 outputs is then one or two vectors.
typedef float v8 __attribute__((vector_size(32)));
// The plain vector types promise the compiler 32- or 16-byte alignment, which an arbitrary output
// row or offset does not have; these ask only for that of a float.
typedef float v8u __attribute__((vector_size(32), aligned(4), may_alias));  // for unaligned access
typedef float v4 __attribute__((vector_size(16)));
typedef float v4u __attribute__((vector_size(16), aligned(4), may_alias));

template <typename V>
struct Lanes;
template <>
struct Lanes<v8> {
  using unaligned = v8u;
  static constexpr int count = 8;
};
template <>
struct Lanes<v4> {
  using unaligned = v4u;
  static constexpr int count = 4;
};

// Vectors cross no call boundary here (everything below is inlined into the
// two variants), so the ABI note about AVX vector arguments does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#define MURMURINE_INLINE inline __attribute__((always_inline))

// m is the real number of outputs, while panel_count * 8 is that number rounded up, so the last
// panel may have lanes that must not be stored.
struct Args {
  const float* panels;
  const float* bias;
  int64_t k;
  int64_t m;
  int64_t panel_count;
  const float* x;
  int64_t count;
  int64_t ldx;
  float* out;
  int64_t ldo_t;
  int64_t ldo_m;
  bool relu;
};

template <typename V>
MURMURINE_INLINE V load(const float* p) {
  return *reinterpret_cast<const typename Lanes<V>::unaligned*>(p);
}

// R input vectors times P panels (8 outputs each), accumulated in registers.
template <typename V, int R, int P>
MURMURINE_INLINE void tile(const Args& a, int64_t t0, int64_t panel0) {
  constexpr int W = Lanes<V>::count;
  // One vector per panel with 8 lanes, two with 4.
  constexpr int S = kLanes / W;  // vectors per panel
  const int64_t k = a.k;
  const float* w = a.panels + panel0 * k * kLanes;
  V acc[R][P * S];
  for (int v = 0; v < P * S; ++v) {
    const V b = load<V>(a.bias + panel0 * kLanes + v * W);
    for (int r = 0; r < R; ++r) acc[r][v] = b;
  }
  const float* x[R];
  for (int r = 0; r < R; ++r) x[r] = a.x + (t0 + r) * a.ldx;
  for (int64_t i = 0; i < k; ++i) {
    // The weights of column i are loaded once and shared by all R inputs. Panel p keeps its column
    // i at (p * k + i) * 8, so each panel is read front to back.
    V wv[P * S];
    for (int p = 0; p < P; ++p)
      for (int s = 0; s < S; ++s) wv[p * S + s] = load<V>(w + (p * k + i) * kLanes + s * W);
    for (int r = 0; r < R; ++r) {
      const float xv = x[r][i];
      for (int v = 0; v < P * S; ++v) acc[r][v] += wv[v] * xv;
    }
  }
  const V zero = {};
  for (int r = 0; r < R; ++r) {
    float* row = a.out + (t0 + r) * a.ldo_t;
    for (int v = 0; v < P * S; ++v) {
      // The comparison is false for NaN, so with relu set a NaN becomes zero.
      const V out = a.relu ? (acc[r][v] > zero ? acc[r][v] : zero) : acc[r][v];
      const int64_t m0 = panel0 * kLanes + v * W;
      // With m = 10, the second panel starts at 8 and an 8-lane vector has 2 valid lanes. With 4
      // lanes its second vector starts at 12, giving -2, and the store loop does nothing.
      const int64_t valid = std::min<int64_t>(W, a.m - m0);
      // A whole vector is written only when outputs are adjacent and all lanes are real; otherwise
      // it would overwrite memory between or beyond the outputs.
      if (a.ldo_m == 1 && valid == W) {
        *reinterpret_cast<typename Lanes<V>::unaligned*>(row + m0) = out;
      } else {
        for (int64_t l = 0; l < valid; ++l) row[(m0 + l) * a.ldo_m] = out[l];
      }
    }
  }
}

template <typename V, int R>
MURMURINE_INLINE void row_block(const Args& a, int64_t t0) {
  // Enough accumulators to hide the latency of the multiply-adds, few enough to stay in registers.
  constexpr int kMaxPanels = R <= 2 ? 4 : 2;
  int64_t p = 0;
  for (; p + kMaxPanels <= a.panel_count; p += kMaxPanels) tile<V, R, kMaxPanels>(a, t0, p);
  // The remainder is below kMaxPanels, so 3 occurs only for one or two input vectors: 7 panels
  // then go as 4 and 3.
  switch (a.panel_count - p) {
    case 3:
      tile<V, R, 3>(a, t0, p);
      break;
    case 2:
      tile<V, R, 2>(a, t0, p);
      break;
    case 1:
      tile<V, R, 1>(a, t0, p);
      break;
    default:
      break;
  }
}

template <typename V>
MURMURINE_INLINE void apply_body(const Args& a) {
  int64_t t = 0;
  // Seven vectors are handled as a block of 4 and a block of 3.
  for (; t + 4 <= a.count; t += 4) row_block<V, 4>(a, t);
  switch (a.count - t) {
    case 3:
      row_block<V, 3>(a, t);
      break;
    case 2:
      row_block<V, 2>(a, t);
      break;
    case 1:
      row_block<V, 1>(a, t);
      break;
    default:
      break;
  }
}

void apply_portable(const Args& a) { apply_body<v4>(a); }

#if defined(__x86_64__) || defined(__i386__)
// The target attribute lets the inlined body use AVX2 and FMA in this function alone. Running it
// on a processor without them would fault, so it is reached only after detect() has found both.
__attribute__((target("avx2,fma"))) void apply_avx2(const Args& a) { apply_body<v8>(a); }

Isa detect() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? Isa::Avx2Fma : Isa::Portable;
}
#else
// Lets apply() compile on other processors; the setting never becomes Avx2Fma there.
void apply_avx2(const Args& a) { apply_body<v4>(a); }
Isa detect() { return Isa::Portable; }
#endif
std::atomic<Isa>& active() {
  static std::atomic<Isa> isa{best_isa()};
  return isa;
}

}  // namespace

Isa best_isa() {
  static const Isa isa = detect();
  return isa;
}

Isa active_isa() { return active().load(std::memory_order_relaxed); }

void set_active_isa(Isa isa) {
  if (isa == Isa::Avx2Fma && best_isa() != Isa::Avx2Fma) isa = Isa::Portable;
  // Relaxed order is enough because the flag publishes no other data. apply() reads it once per
  // call, so a change takes effect from the next call.
  active().store(isa, std::memory_order_relaxed);
}

// Ten rows need (10 + 7) / 8 = 2 panels, and row 9 goes to lane 1 of panel 1. panels_ must stay
// declared before the buffers, whose sizes are computed from it.
PackedMatrix::PackedMatrix(const float* w, int64_t m, int64_t k, int64_t ldw, const float* bias)
    : m_(m),
      k_(k),
      panels_((m + kLanes - 1) / kLanes),
      data_(static_cast<std::size_t>(panels_ * k * kLanes) * sizeof(float)),
      bias_(static_cast<std::size_t>(panels_ * kLanes) * sizeof(float)) {
  auto* d = reinterpret_cast<float*>(data_.data());
  auto* b = reinterpret_cast<float*>(bias_.data());
  for (int64_t row = 0; row < m; ++row) {
    const int64_t p = row / kLanes, l = row % kLanes;
    for (int64_t i = 0; i < k; ++i) d[(p * k + i) * kLanes + l] = w[row * ldw + i];
    // With a null bias nothing is written, so the result relies on the buffer starting out as
    // zeros.
    if (bias) b[row] = bias[row];
  }
}

void PackedMatrix::apply(const float* x, int64_t count, int64_t ldx, float* out, int64_t ldo_t, int64_t ldo_m,
                         bool relu) const {
  const Args a{reinterpret_cast<const float*>(data_.data()),
               reinterpret_cast<const float*>(bias_.data()),
               k_,
               m_,
               panels_,
               x,
               count,
               ldx,
               out,
               ldo_t,
               ldo_m,
               relu};
  if (active_isa() == Isa::Avx2Fma) {
    apply_avx2(a);
  } else {
    apply_portable(a);
  }
}

}  // namespace murmurine::vad::onnx
