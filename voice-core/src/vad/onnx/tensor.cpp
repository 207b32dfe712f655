/*
 * Describes and stores the values the runtime computes with. A shape is first checked by
 * element_count, which limits rank and size; after that TensorInfo multiplies dimensions without
 * checks and Tensor allocates zeroed, aligned storage from the result. Tensor::zeros does both
 * steps in order, while the Tensor constructor relies on its caller for the first. Failures a
 * model can cause come back as Result errors that quote the shape or type.
 */
#include "vad/onnx/tensor.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace murmurine::vad::onnx {

std::size_t dtype_size(DType type) {
  switch (type) {
    case DType::Float:
      return 4;
    case DType::Int64:
      return 8;
    case DType::Bool:
      return 1;
  }
  return 1;
}

const char* dtype_name(DType type) {
  switch (type) {
    case DType::Float:
      return "float";
    case DType::Int64:
      return "int64";
    case DType::Bool:
      return "bool";
  }
  return "?";
}

Result<DType> dtype_from_onnx(int32_t onnx_type) {
  switch (onnx_type) {
    case 1:
      return DType::Float;
    case 7:
      return DType::Int64;
    case 9:
      return DType::Bool;
    default:
      return error("unsupported element type " + std::to_string(onnx_type));
  }
}

Result<int64_t> element_count(std::span<const int64_t> shape) {
  if (shape.size() > kMaxRank) return error("tensor rank " + std::to_string(shape.size()) + " is too large");
  // The extent counts a zero dimension as one: it bounds every stride, so an
  // empty tensor cannot carry dimensions whose strides would overflow.
  int64_t extent = 1;
  bool empty = false;
  for (int64_t d : shape) {
    if (d < 0) return error("negative dimension in shape " + shape_text(shape));
    empty = empty || d == 0;
    // The limit is tested after each factor, so the product stays small: [4096,4096] is exactly
    // 2^24 and passes, [4096,4097] does not.
    if (__builtin_mul_overflow(extent, std::max<int64_t>(d, 1), &extent) || extent > kMaxElements) {
      return error("tensor of shape " + shape_text(shape) + " is too large");
    }
  }
  return empty ? 0 : extent;
}

std::string shape_text(std::span<const int64_t> shape) {
  std::string text = "[";
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (i) text += ",";
    text += std::to_string(shape[i]);
  }
  return text + "]";
}

// Zeros multiply normally here, unlike the extent above, so an empty shape list gives 1 (a scalar)
// and a zero dimension gives 0.
int64_t TensorInfo::count() const {
  int64_t count = 1;
  for (int64_t d : shape) count *= d;
  return count;
}

std::string info_text(const TensorInfo& info) { return std::string(dtype_name(info.dtype)) + shape_text(info.shape); }

// Memory from the aligned operator new[] must be released with the same alignment.
void AlignedBuffer::Free::operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t{64}); }

AlignedBuffer::AlignedBuffer(std::size_t bytes) : size_(bytes) {
  // Never a null pointer, even for zero bytes, so that views of empty tensors are valid.
  std::size_t rounded = (bytes + 63) / 64 * 64 + 64;
  // Rounds up to whole 64-byte blocks and adds one more: 0 bytes take 64, 1 byte takes 128. size_
  // keeps the requested size.
  data_.reset(static_cast<std::byte*>(::operator new[](rounded, std::align_val_t{64})));
  std::memset(data_.get(), 0, rounded);
}

// bytes() reads info_ and count_, so both must be declared before storage_ in the class.
Tensor::Tensor(TensorInfo info) : info_(std::move(info)), count_(info_.count()), storage_(bytes()) {}

Result<Tensor> Tensor::zeros(DType dtype, Shape shape) {
  auto count = element_count(shape);
  if (!count) return tl::unexpected(std::move(count).error());
  return Tensor(TensorInfo{dtype, std::move(shape)});
}

Tensor Tensor::scalar_i64(int64_t value) {
  Tensor t(TensorInfo{DType::Int64, {}});
  t.i64()[0] = value;
  return t;
}

Tensor Tensor::vector_i64(std::span<const int64_t> values) {
  Tensor t(TensorInfo{DType::Int64, {static_cast<int64_t>(values.size())}});
  if (!values.empty()) std::memcpy(t.raw(), values.data(), values.size_bytes());
  return t;
}

Tensor Tensor::scalar_f32(float value) {
  Tensor t(TensorInfo{DType::Float, {}});
  t.f32()[0] = value;
  return t;
}

// Bools become 0 or 1; a float tensor is refused rather than rounded.
Result<std::vector<int64_t>> Tensor::as_i64_vector() const {
  std::vector<int64_t> values(static_cast<std::size_t>(count_));
  if (dtype() == DType::Int64) {
    if (count_) std::memcpy(values.data(), raw(), bytes());
  } else if (dtype() == DType::Bool) {
    for (int64_t i = 0; i < count_; ++i) values[i] = b8()[i] ? 1 : 0;
  } else {
    return error("expected an integer tensor, got " + info_text(info_));
  }
  return values;
}

}  // namespace murmurine::vad::onnx
