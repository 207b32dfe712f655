#pragma once

#include <cstdint>

#include "vad/onnx/tensor.h"

namespace murmurine::vad::onnx {

// Instruction sets of the dense kernel. The AVX2+FMA variant is compiled into
// every build and chosen at run time when the processor has it.
enum class Isa { Portable, Avx2Fma };

Isa best_isa();
// The variant used from now on; tests and benchmarks compare both.
Isa active_isa();
void set_active_isa(Isa isa);  // Avx2Fma only where best_isa() allows it

// A weight matrix W (M rows of K values) with its bias, repacked once into
// panels of 8 rows interleaved by column so that the inner loop reads one
// contiguous stream per panel and vectorises over 8 outputs.
class PackedMatrix {
 public:
  PackedMatrix() = default;
  // w: row m starts at w + m * ldw. bias: M values, or null for zeros.
  PackedMatrix(const float* w, int64_t m, int64_t k, int64_t ldw, const float* bias);

  int64_t rows() const { return m_; }
  int64_t cols() const { return k_; }

  // For each of `count` input vectors x_t = x + t * ldx (K values each):
  // out[t * ldo_t + m * ldo_m] = bias[m] + sum_k W[m][k] * x_t[k],
  // followed by max(0, .) when relu is set.
  void apply(const float* x, int64_t count, int64_t ldx, float* out, int64_t ldo_t, int64_t ldo_m, bool relu) const;

 private:
  int64_t m_ = 0;
  int64_t k_ = 0;
  int64_t panels_ = 0;
  AlignedBuffer data_;  // panels_ x k_ x 8 floats
  AlignedBuffer bias_;  // panels_ x 8 floats
};

}  // namespace murmurine::vad::onnx
