#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vad/onnx/result.h"

namespace murmurine::vad::onnx {

// The element types the runtime computes with (ONNX data type numbers).
enum class DType : int32_t { Float = 1, Int64 = 7, Bool = 9 };

std::size_t dtype_size(DType type);
const char* dtype_name(DType type);
// The runtime's type for an ONNX data type number, or an error naming it.
Result<DType> dtype_from_onnx(int32_t onnx_type);

using Shape = std::vector<int64_t>;

// Largest rank and element count the runtime accepts for any tensor; larger
// ones come only from damaged models and are refused before allocation.
inline constexpr std::size_t kMaxRank = 8;
inline constexpr int64_t kMaxElements = int64_t{1} << 24;

// Number of elements of a shape; an error when a dimension is negative or the
// product of the dimensions, zeros counted as ones, exceeds kMaxElements (so
// that no stride of a valid shape exceeds it either).
Result<int64_t> element_count(std::span<const int64_t> shape);
std::string shape_text(std::span<const int64_t> shape);

// Element type and shape of a value.
struct TensorInfo {
  DType dtype = DType::Float;
  Shape shape;

  int64_t count() const;  // shape already validated
  std::size_t bytes() const { return static_cast<std::size_t>(count()) * dtype_size(dtype); }
  bool operator==(const TensorInfo&) const = default;
};

std::string info_text(const TensorInfo& info);

// Storage aligned to 64 bytes, never resized after creation.
class AlignedBuffer {
 public:
  AlignedBuffer() = default;
  explicit AlignedBuffer(std::size_t bytes);  // zero-filled
  AlignedBuffer(AlignedBuffer&&) noexcept = default;
  AlignedBuffer& operator=(AlignedBuffer&&) noexcept = default;

  std::byte* data() { return data_.get(); }
  const std::byte* data() const { return data_.get(); }
  std::size_t size() const { return size_; }

 private:
  struct Free {
    void operator()(std::byte* p) const;
  };
  std::unique_ptr<std::byte[], Free> data_;
  std::size_t size_ = 0;
};

// A dense, row-major tensor that owns its elements.
class Tensor {
 public:
  Tensor() = default;
  // Zero-filled; the shape must have been checked with element_count.
  explicit Tensor(TensorInfo info);
  static Result<Tensor> zeros(DType dtype, Shape shape);
  static Tensor scalar_i64(int64_t value);
  static Tensor vector_i64(std::span<const int64_t> values);
  static Tensor scalar_f32(float value);

  const TensorInfo& info() const { return info_; }
  DType dtype() const { return info_.dtype; }
  const Shape& shape() const { return info_.shape; }
  int64_t count() const { return count_; }
  std::size_t bytes() const { return static_cast<std::size_t>(count_) * dtype_size(info_.dtype); }

  void* raw() { return storage_.data(); }
  const void* raw() const { return storage_.data(); }
  float* f32() { return reinterpret_cast<float*>(storage_.data()); }
  const float* f32() const { return reinterpret_cast<const float*>(storage_.data()); }
  int64_t* i64() { return reinterpret_cast<int64_t*>(storage_.data()); }
  const int64_t* i64() const { return reinterpret_cast<const int64_t*>(storage_.data()); }
  uint8_t* b8() { return reinterpret_cast<uint8_t*>(storage_.data()); }
  const uint8_t* b8() const { return reinterpret_cast<const uint8_t*>(storage_.data()); }

  // The elements as 64-bit integers (from int64 or bool tensors only).
  Result<std::vector<int64_t>> as_i64_vector() const;

 private:
  TensorInfo info_;
  int64_t count_ = 0;
  AlignedBuffer storage_;
};

}  // namespace murmurine::vad::onnx
