#include "vad/onnx/dense.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace murmurine::vad::onnx {

namespace {

constexpr int kLanes = 8;
typedef float v8 __attribute__((vector_size(32)));

#define MURMURINE_INLINE inline __attribute__((always_inline))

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

MURMURINE_INLINE v8 load(const float* p) {
  v8 v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

// R input vectors times P panels (8 outputs each), accumulated in registers.
template <int R, int P>
MURMURINE_INLINE void tile(const Args& a, int64_t t0, int64_t panel0) {
  const int64_t k = a.k;
  const float* w = a.panels + panel0 * k * kLanes;
  v8 acc[R][P];
  for (int p = 0; p < P; ++p) {
    const v8 b = load(a.bias + (panel0 + p) * kLanes);
    for (int r = 0; r < R; ++r) acc[r][p] = b;
  }
  const float* x[R];
  for (int r = 0; r < R; ++r) x[r] = a.x + (t0 + r) * a.ldx;
  for (int64_t i = 0; i < k; ++i) {
    v8 wv[P];
    for (int p = 0; p < P; ++p) wv[p] = load(w + (p * k + i) * kLanes);
    for (int r = 0; r < R; ++r) {
      const float xv = x[r][i];
      for (int p = 0; p < P; ++p) acc[r][p] += wv[p] * xv;
    }
  }
  for (int r = 0; r < R; ++r) {
    float* row = a.out + (t0 + r) * a.ldo_t;
    for (int p = 0; p < P; ++p) {
      const int64_t m0 = (panel0 + p) * kLanes;
      const int64_t valid = std::min<int64_t>(kLanes, a.m - m0);
      alignas(32) float lanes[kLanes];
      __builtin_memcpy(lanes, &acc[r][p], sizeof lanes);
      if (a.relu)
        for (float& v : lanes) v = v > 0.0f ? v : 0.0f;
      if (a.ldo_m == 1) {
        __builtin_memcpy(row + m0, lanes, static_cast<std::size_t>(valid) * sizeof(float));
      } else {
        for (int64_t l = 0; l < valid; ++l) row[(m0 + l) * a.ldo_m] = lanes[l];
      }
    }
  }
}

template <int R>
MURMURINE_INLINE void row_block(const Args& a, int64_t t0) {
  // Enough accumulators to hide the latency of the multiply-adds, few enough to stay in registers.
  constexpr int kMaxPanels = R <= 2 ? 4 : 2;
  int64_t p = 0;
  for (; p + kMaxPanels <= a.panel_count; p += kMaxPanels) tile<R, kMaxPanels>(a, t0, p);
  switch (a.panel_count - p) {
    case 3:
      tile<R, 3>(a, t0, p);
      break;
    case 2:
      tile<R, 2>(a, t0, p);
      break;
    case 1:
      tile<R, 1>(a, t0, p);
      break;
    default:
      break;
  }
}

MURMURINE_INLINE void apply_body(const Args& a) {
  int64_t t = 0;
  for (; t + 4 <= a.count; t += 4) row_block<4>(a, t);
  switch (a.count - t) {
    case 3:
      row_block<3>(a, t);
      break;
    case 2:
      row_block<2>(a, t);
      break;
    case 1:
      row_block<1>(a, t);
      break;
    default:
      break;
  }
}

void apply_portable(const Args& a) { apply_body(a); }

__attribute__((target("avx2,fma"))) void apply_avx2(const Args& a) { apply_body(a); }

Isa detect() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? Isa::Avx2Fma : Isa::Portable;
}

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
  active().store(isa, std::memory_order_relaxed);
}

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
