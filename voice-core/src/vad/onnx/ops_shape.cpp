// Operators that read shapes or move elements: Identity, Shape, Size,
// Squeeze, Unsqueeze, Reshape, Gather, Concat, Slice, Transpose,
// ConstantOfShape, Pad, and the reduction ReduceMean.

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "vad/onnx/kernel.h"

namespace murmurine::vad::onnx {

using namespace kernel_util;

namespace {

// Builds a result with no kernel: the output names input 0 as its storage and only the type and
// shape are new. It fits only operators that keep both the number and the order of elements.
// Squeeze drops axes of size 1, Unsqueeze adds them, and Reshape checks the counts before it gets
// here. The other operators in this file go through single_output with a kernel whose run does the
// copying.
Prepared view(TensorInfo info) {
  Prepared p;
  p.outputs.push_back(std::move(info));
  p.view_of = 0;
  return p;
}

// Writes fixed elements, whatever the input holds (Shape, Size, ConstantOfShape).
class FillKernel final : public Kernel {
 public:
  explicit FillKernel(Tensor value) : value_(std::move(value)) {}
  Status run(const void* const*, void* const* out, std::byte*) const override {
    // An empty tensor is skipped because memcpy needs valid pointers even when the size is zero.
    if (value_.bytes()) std::memcpy(out[0], value_.raw(), value_.bytes());
    return {};
  }

 private:
  Tensor value_;
};

// Used when the result depends only on facts known while preparing, such as the input's shape. The
// whole output is computed once here and run is left with one block copy.
Prepared fill(Tensor value) {
  // The info is taken out first because the next line moves the tensor away, and the order in
  // which function arguments are evaluated is not fixed.
  TensorInfo info = value.info();
  return single_output(std::move(info), std::make_unique<FillKernel>(std::move(value)));
}

// Takes the vector by value because it sorts it; callers keep their own order. Axes must already
// be normalized, or -1 and 2 on a rank 3 shape would pass as different axes.
bool has_duplicates(std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) != values.end();
}

// Steps through every index of a shape in row-major order, keeping one
// linear offset per stride vector up to date. Allocates nothing.
template <std::size_t N>
class Walker {
 public:
  // Keeps a reference to the shape and pointers to the stride vectors, so all of them must outlive
  // the walker. Each stride vector needs one entry per axis of the shape, and the rank may not
  // exceed kMaxRank.
  Walker(const Shape& shape, std::array<const std::vector<int64_t>*, N> strides) : shape_(shape), strides_(strides) {}
  int64_t offset(std::size_t which) const { return offsets_[which]; }
  // Works like an odometer from the last axis. With shape {2, 3} and strides {3, 1} the offset
  // runs 0, 1, 2; the next step adds 1, finds the axis full, takes back 1 * 3 and carries into
  // axis 0, which adds 3. After the last index everything wraps to 0. For rank 0 the loop does
  // nothing and the offset stays 0.
  void next() {
    for (std::size_t d = shape_.size(); d-- > 0;) {
      for (std::size_t k = 0; k < N; ++k) offsets_[k] += (*strides_[k])[d];
      if (++index_[d] < shape_[d]) return;
      for (std::size_t k = 0; k < N; ++k) offsets_[k] -= (*strides_[k])[d] * shape_[d];
      index_[d] = 0;
    }
  }

 private:
  const Shape& shape_;
  std::array<const std::vector<int64_t>*, N> strides_;
  std::array<int64_t, kMaxRank> index_{};
  std::array<int64_t, N> offsets_{};
};

// The fixed sizes let the compiler turn memcpy into a plain load and store, which matters in loops
// that copy one element at a time. memcpy also avoids any demand on alignment or element type.
void copy_element(void* out, const void* in, std::size_t size) {
  switch (size) {
    case 4:
      std::memcpy(out, in, 4);
      break;
    case 8:
      std::memcpy(out, in, 8);
      break;
    default:
      std::memcpy(out, in, size);
      break;
  }
}

// Copies elements from a strided view of the input (Slice, Transpose).
class StridedCopyKernel final : public Kernel {
 public:
  // in_strides and in_start count elements, not bytes, and strides may be negative for a reversed
  // slice. Both vectors are indexed by output axis.
  StridedCopyKernel(const Shape& out_shape, const std::vector<int64_t>& in_strides, int64_t in_start, std::size_t elem)
      : in_start_(in_start), elem_(elem) {
    // Axes that are contiguous in the input merge into one, so that a slice
    // of whole rows becomes a single block copy.
    for (std::size_t d = 0; d < out_shape.size(); ++d) {
      // Counted before the size 1 axes are skipped, though they would not change it. A zero
      // dimension makes the count 0, and run then returns before it looks at the merged axes.
      count_ *= out_shape[d];
      // An axis of size 1 never advances, so its stride is irrelevant. Keeping it could block a
      // merge between its neighbours.
      if (out_shape[d] == 1) continue;
      // One step on the previous axis must equal a full pass over this one. Shape {4, 3} with
      // strides {3, 1} gives 3 == 1 * 3 and becomes a single axis of 12. Taking 3 of 5 columns has
      // strides {5, 1}, and 5 != 3 keeps the axes apart.
      if (!shape_.empty() && strides_.back() == in_strides[d] * out_shape[d]) {
        shape_.back() *= out_shape[d];
        strides_.back() = in_strides[d];
      } else {
        shape_.push_back(out_shape[d]);
        strides_.push_back(in_strides[d]);
      }
    }
    // Rows of the innermost axis that are contiguous in the input are copied whole.
    if (!shape_.empty() && strides_.back() == 1) {
      row_ = shape_.back();
      outer_shape_.assign(shape_.begin(), shape_.end() - 1);
      outer_strides_.assign(strides_.begin(), strides_.end() - 1);
    }
  }
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    auto src = static_cast<const std::byte*>(in[0]);
    auto dst = static_cast<std::byte*>(out[0]);
    if (count_ == 0) return {};
    if (row_ > 0) {
      Walker<1> walk(outer_shape_, {&outer_strides_});
      const int64_t rows = count_ / row_;
      for (int64_t r = 0; r < rows; ++r, walk.next()) {
        std::memcpy(dst + r * row_ * elem_, src + (in_start_ + walk.offset(0)) * elem_, row_ * elem_);
      }
      return {};
    }
    // Reached when the innermost stride is not 1, as in most transposes and stepped slices. It
    // also covers an output whose axes are all of size 1: shape_ is then empty, count_ is 1, and
    // the single element at in_start_ is copied.
    Walker<1> walk(shape_, {&strides_});
    for (int64_t i = 0; i < count_; ++i, walk.next()) {
      copy_element(dst + i * elem_, src + (in_start_ + walk.offset(0)) * elem_, elem_);
    }
    return {};
  }

 private:
  Shape shape_;                   // merged axes of the output
  std::vector<int64_t> strides_;  // input strides of the merged axes
  int64_t in_start_;
  std::size_t elem_;
  int64_t count_ = 1;
  int64_t row_ = 0;
  Shape outer_shape_;
  std::vector<int64_t> outer_strides_;
};

class GatherKernel final : public Kernel {
 public:
  // The data is seen as three axes, outer by axis_dim by inner, whatever its real rank. Gathering
  // on axis 1 of {2, 5, 3} gives outer 2, axis_dim 5 and inner 3.
  GatherKernel(int64_t outer, int64_t axis_dim, int64_t inner, int64_t indices, std::size_t elem)
      : outer_(outer), axis_dim_(axis_dim), inner_(inner), indices_(indices), elem_(elem) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    auto src = static_cast<const std::byte*>(in[0]);
    auto idx = static_cast<const int64_t*>(in[1]);
    auto dst = static_cast<std::byte*>(out[0]);
    const std::size_t chunk = static_cast<std::size_t>(inner_) * elem_;
    // Indices are input data, so their range can only be checked at run time. Checking all of them
    // before the first copy means a bad index leaves the output untouched.
    for (int64_t j = 0; j < indices_; ++j) {
      if (idx[j] < -axis_dim_ || idx[j] >= axis_dim_) return error("Gather: index out of range");
    }
    for (int64_t o = 0; o < outer_; ++o) {
      for (int64_t j = 0; j < indices_; ++j) {
        // Negative indices count from the end: with axis_dim 5, -1 reads position 4. The check
        // above guarantees that k ends up from 0 to axis_dim - 1.
        int64_t k = idx[j] < 0 ? idx[j] + axis_dim_ : idx[j];
        std::memcpy(dst + (o * indices_ + j) * chunk, src + (o * axis_dim_ + k) * chunk, chunk);
      }
    }
    return {};
  }

 private:
  int64_t outer_, axis_dim_, inner_, indices_;
  std::size_t elem_;
};

class ConcatKernel final : public Kernel {
 public:
  ConcatKernel(int64_t outer, std::vector<std::size_t> chunks) : outer_(outer), chunks_(std::move(chunks)) {}
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    auto dst = static_cast<std::byte*>(out[0]);
    // The output is written strictly front to back, one chunk from each input per outer index.
    // Joining float shapes {2, 3} and {2, 1} on axis 1 gives chunks of 12 and 4 bytes, so each
    // output row takes 12 bytes from the first input and 4 from the second.
    for (int64_t o = 0; o < outer_; ++o) {
      for (std::size_t k = 0; k < chunks_.size(); ++k) {
        if (chunks_[k] == 0) continue;
        std::memcpy(dst, static_cast<const std::byte*>(in[k]) + o * chunks_[k], chunks_[k]);
        dst += chunks_[k];
      }
    }
    return {};
  }

 private:
  int64_t outer_;
  std::vector<std::size_t> chunks_;  // bytes per outer index, per input
};

enum class PadMode { Constant, Reflect, Edge };

class PadKernel final : public Kernel {
 public:
  // All per-axis arguments have the same rank, and value holds exactly one element of elem bytes.
  // prepare_pad has already checked the pads against the mode, and source_index relies on that.
  PadKernel(Shape in_shape, Shape out_shape, std::vector<int64_t> begin, PadMode mode, std::vector<std::byte> value,
            std::size_t elem)
      : in_shape_(std::move(in_shape)),
        out_shape_(std::move(out_shape)),
        begin_(std::move(begin)),
        mode_(mode),
        value_(std::move(value)),
        elem_(elem),
        in_strides_(strides_of(in_shape_)) {
    for (auto d : out_shape_) count_ *= d;
  }
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    auto src = static_cast<const std::byte*>(in[0]);
    auto dst = static_cast<std::byte*>(out[0]);
    // A scalar has no axis to pad and no last axis to index, so it is copied before the row logic.
    if (out_shape_.empty()) {
      copy_element(dst, src, elem_);
      return {};
    }
    // Row by row along the last axis: the row's source, then its two pads.
    const std::size_t last = out_shape_.size() - 1;
    const int64_t row = out_shape_[last], n = in_shape_[last], begin = begin_[last];
    // Also keeps the division by row below from dividing by zero. If another axis is empty, count_
    // is 0 and the loop does not run.
    if (row == 0) return {};
    std::array<int64_t, kMaxRank> index{};
    for (int64_t r = 0; r < count_ / row; ++r) {
      std::byte* out_row = dst + r * row * elem_;
      int64_t offset = 0;
      bool inside = true;
      // Maps the output row's outer indices to one input row. In Constant mode the first index
      // that falls in a pad clears inside and ends the search, since the whole row is then the
      // constant. Reflect and Edge always find a source row.
      for (std::size_t d = 0; d < last && inside; ++d) {
        const int64_t j = source_index(index[d] - begin_[d], in_shape_[d], inside);
        offset += j * in_strides_[d];
      }
      if (!inside) {
        for (int64_t i = 0; i < row; ++i) copy_element(out_row + i * elem_, value_.data(), elem_);
      } else {
        const std::byte* in_row = src + offset * elem_;
        for (int64_t i = 0; i < row; ++i) {
          // The stretch that comes straight from the input is copied in one go, and i jumps to its
          // last element so that the loop's increment lands on the end pad. With n = 3, begin = 2
          // and an end pad of 1, input a b c becomes c b a b c b for Reflect, a a a b c c for Edge
          // and v v a b c v for Constant. An empty axis skips this and is filled from the
          // constant.
          if (i == begin && n > 0) {
            std::memcpy(out_row + i * elem_, in_row, static_cast<std::size_t>(n) * elem_);
            i += n - 1;
            continue;
          }
          bool in_range = true;
          const int64_t j = source_index(i - begin, n, in_range);
          copy_element(out_row + i * elem_, in_range ? in_row + j * elem_ : value_.data(), elem_);
        }
      }
      // Advances the index over the outer axes only; the last axis was handled as a whole row.
      for (std::size_t d = last; d-- > 0;) {
        if (++index[d] < out_shape_[d]) break;
        index[d] = 0;
      }
    }
    return {};
  }

 private:
  // Where output position j (relative to the input's start) reads from along
  // an axis of length n; clears `inside` when it reads the constant.
  int64_t source_index(int64_t j, int64_t n, bool& inside) const {
    // Positions inside the input map to themselves in every mode, so the modes differ only in the
    // pads.
    if (j >= 0 && j < n) return j;
    switch (mode_) {
      case PadMode::Constant:
        inside = false;
        return 0;
      case PadMode::Edge:
        return j < 0 ? 0 : n - 1;
      case PadMode::Reflect:
        return j < 0 ? -j : 2 * (n - 1) - j;  // pads are below n, so this lands inside
    }
    return 0;
  }

  Shape in_shape_, out_shape_;
  std::vector<int64_t> begin_;
  PadMode mode_;
  std::vector<std::byte> value_;
  std::size_t elem_;
  // Must stay declared after in_shape_. Members are initialized in declaration order, and this one
  // is computed from the in_shape_ member because the constructor parameter of that name has been
  // moved from.
  std::vector<int64_t> in_strides_;
  int64_t count_ = 1;
};

class ReduceMeanKernel final : public Kernel {
 public:
  // out_strides has one entry per input axis, so the output can be addressed while walking the
  // input. out_count is the number of means, and reduced is how many inputs go into each.
  ReduceMeanKernel(Shape in_shape, std::vector<int64_t> out_strides, int64_t out_count, int64_t reduced)
      : in_shape_(std::move(in_shape)), out_strides_(std::move(out_strides)), out_count_(out_count), reduced_(reduced) {
    for (auto d : in_shape_) in_count_ *= d;
  }
  Status run(const void* const* in, void* const* out, std::byte*) const override {
    auto src = static_cast<const float*>(in[0]);
    auto dst = static_cast<float*>(out[0]);
    // The sums are built up in the output buffer itself, so it has to start at zero.
    std::fill(dst, dst + out_count_, 0.0f);
    Walker<1> walk(in_shape_, {&out_strides_});
    // Zero strides make all inputs along a reduced axis land on the same output. For shape {2, 3}
    // reduced on axis 1 the strides are {1, 0} and the offsets run 0, 0, 0, 1, 1, 1. Values 1 to 6
    // sum to 6 and 15, and scaling by 1/3 gives 2 and 5.
    for (int64_t i = 0; i < in_count_; ++i, walk.next()) dst[walk.offset(0)] += src[i];
    // Reducing an empty axis leaves nothing to average. The NaN scale turns the zero sums into NaN
    // and avoids a division by zero.
    const float scale = reduced_ > 0 ? 1.0f / static_cast<float>(reduced_) : std::numeric_limits<float>::quiet_NaN();
    for (int64_t i = 0; i < out_count_; ++i) dst[i] *= scale;
    return {};
  }

 private:
  Shape in_shape_;
  std::vector<int64_t> out_strides_;  // 0 along reduced axes
  int64_t out_count_;
  int64_t reduced_;
  int64_t in_count_ = 1;
};

}  // namespace

Result<Prepared> prepare_identity(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {}));
  return view(in[0]->info);
}

Result<Prepared> prepare_shape(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"start", "end"}));
  const Shape& shape = in[0]->info.shape;
  const auto rank = static_cast<int64_t>(shape.size());
  MURMURINE_ASSIGN_OR_RETURN(int64_t start, int_attr(node, "start", 0));
  MURMURINE_ASSIGN_OR_RETURN(int64_t end, int_attr(node, "end", rank));
  // Negative positions count from the end, and anything out of range is pulled to 0 or rank.
  // Raising v to at least -rank before the addition makes the sum 0 or more. For rank 4, a start
  // of -2 becomes 2 and the default end stays 4, which yields the last two dimensions.
  auto clamp = [rank](int64_t v) { return std::clamp(v < 0 ? std::max(v, -rank) + rank : v, int64_t{0}, rank); };
  start = clamp(start);
  // An end before the start gives an empty vector; without this the length passed to subspan would
  // be negative.
  end = std::max(clamp(end), start);
  return fill(Tensor::vector_i64(std::span(shape).subspan(start, end - start)));
}

Result<Prepared> prepare_size(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {}));
  return fill(Tensor::scalar_i64(in[0]->info.count()));
}

Result<Prepared> prepare_squeeze(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {}));
  const Shape& shape = in[0]->info.shape;
  std::vector<bool> drop(shape.size(), false);
  // A null entry marks an optional input that was left out. Without axes, every dimension of size
  // 1 is dropped: {1, 3, 1} becomes {3}, while axes {-1} would give {1, 3}.
  if (in[1] != nullptr) {
    MURMURINE_ASSIGN_OR_RETURN(std::vector<int64_t> axes, constant_ints(node, in[1], "axes"));
    for (auto& a : axes) {
      MURMURINE_ASSIGN_OR_RETURN(a, normalize_axis(node, a, shape.size()));
      if (shape[a] != 1)
        return node_error(node, "cannot squeeze axis " + std::to_string(a) + " of " + shape_text(shape));
      drop[a] = true;
    }
    if (has_duplicates(axes)) return node_error(node, "repeated axis");
  } else {
    for (std::size_t i = 0; i < shape.size(); ++i) drop[i] = shape[i] == 1;
  }
  Shape out;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (!drop[i]) out.push_back(shape[i]);
  return view({in[0]->info.dtype, std::move(out)});
}

Result<Prepared> prepare_unsqueeze(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {}));
  const Shape& shape = in[0]->info.shape;
  MURMURINE_ASSIGN_OR_RETURN(std::vector<int64_t> axes, constant_ints(node, in[1], "axes"));
  const std::size_t rank = shape.size() + axes.size();
  if (rank > kMaxRank) return node_error(node, "result rank is too large");
  std::vector<bool> inserted(rank, false);
  for (auto& a : axes) {
    // Axes refer to positions in the result, so they are normalized against the larger rank. For
    // shape {3, 4} and axes {0, -1} the result rank is 4, positions 0 and 3 are inserted, and the
    // shape becomes {1, 3, 4, 1}.
    MURMURINE_ASSIGN_OR_RETURN(a, normalize_axis(node, a, rank));
    if (inserted[a]) return node_error(node, "repeated axis");
    inserted[a] = true;
  }
  Shape out;
  std::size_t next = 0;
  // Since repeated axes were refused, exactly shape.size() positions are not inserted, so next
  // uses up the input shape without running past it.
  for (std::size_t i = 0; i < rank; ++i) out.push_back(inserted[i] ? 1 : shape[next++]);
  return view({in[0]->info.dtype, std::move(out)});
}

Result<Prepared> prepare_reshape(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"allowzero"}));
  MURMURINE_ASSIGN_OR_RETURN(int64_t allowzero, int_attr(node, "allowzero", 0));
  const Shape& shape = in[0]->info.shape;
  MURMURINE_ASSIGN_OR_RETURN(std::vector<int64_t> target, constant_ints(node, in[1], "shape"));
  if (target.size() > kMaxRank) return node_error(node, "result rank is too large");
  int infer = -1;
  int64_t known = 1;
  for (std::size_t i = 0; i < target.size(); ++i) {
    // A 0 copies the input dimension at the same position unless allowzero is set, in which case
    // it stays a real zero. Shape {2, 3, 4} with target {0, -1} first becomes {2, -1}; known is
    // then 2 and the -1 resolves to 24 / 2 = 12.
    if (target[i] == 0 && !allowzero) {
      if (i >= shape.size()) return node_error(node, "0 refers to a missing dimension");
      target[i] = shape[i];
    }
    if (target[i] == -1) {
      if (infer >= 0) return node_error(node, "more than one -1 in the shape");
      infer = static_cast<int>(i);
      continue;
    }
    if (target[i] < 0) return node_error(node, "negative dimension in the shape");
    // Tested by division before multiplying, so known cannot overflow. The test for zero protects
    // the division.
    if (target[i] != 0 && known > kMaxElements / target[i]) return node_error(node, "shape too large");
    known *= target[i];
  }
  const int64_t count = in[0]->info.count();
  if (infer >= 0) {
    // With a zero among the known dimensions, any value would fit the -1, so it cannot be
    // inferred. Testing that first also keeps the remainder from dividing by zero.
    if (known == 0 || count % known != 0) {
      return node_error(node, "cannot reshape " + shape_text(shape) + " to " + shape_text(target));
    }
    target[infer] = count / known;
  } else if (known != count) {
    return node_error(node, "cannot reshape " + shape_text(shape) + " to " + shape_text(target));
  }
  return view({in[0]->info.dtype, std::move(target)});
}

Result<Prepared> prepare_gather(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"axis"}));
  const TensorInfo& data = in[0]->info;
  const TensorInfo& indices = in[1]->info;
  if (indices.dtype != DType::Int64) return node_error(node, "indices must be int64");
  if (data.shape.empty()) return node_error(node, "data must have rank 1 or more");
  MURMURINE_ASSIGN_OR_RETURN(int64_t axis, int_attr(node, "axis", 0));
  MURMURINE_ASSIGN_OR_RETURN(axis, normalize_axis(node, axis, data.shape.size()));
  // The indices' shape replaces the gathered axis: data {5, 8} with indices {2, 3} on axis 0 gives
  // {2, 3, 8}. A scalar index contributes no dimensions, so the axis disappears.
  Shape out(data.shape.begin(), data.shape.begin() + axis);
  out.insert(out.end(), indices.shape.begin(), indices.shape.end());
  out.insert(out.end(), data.shape.begin() + axis + 1, data.shape.end());
  MURMURINE_TRY(element_count(out));
  int64_t outer = 1, inner = 1;
  for (int64_t i = 0; i < axis; ++i) outer *= data.shape[i];
  for (std::size_t i = axis + 1; i < data.shape.size(); ++i) inner *= data.shape[i];
  return single_output(
      {data.dtype, std::move(out)},
      std::make_unique<GatherKernel>(outer, data.shape[axis], inner, indices.count(), dtype_size(data.dtype)));
}

Result<Prepared> prepare_concat(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"axis"}));
  const TensorInfo& first = in[0]->info;
  if (first.shape.empty()) return node_error(node, "inputs must have rank 1 or more");
  MURMURINE_ASSIGN_OR_RETURN(int64_t axis, int_attr(node, "axis", 0));
  MURMURINE_ASSIGN_OR_RETURN(axis, normalize_axis(node, axis, first.shape.size()));
  Shape out = first.shape;
  out[axis] = 0;
  for (const ValueInfo* v : in) {
    const TensorInfo& t = v->info;
    if (t.dtype != first.dtype || t.shape.size() != first.shape.size()) {
      return node_error(node, "inputs differ in type or rank");
    }
    for (std::size_t d = 0; d < t.shape.size(); ++d) {
      if (static_cast<int64_t>(d) != axis && t.shape[d] != first.shape[d]) {
        return node_error(node, "input shapes " + shape_text(first.shape) + " and " + shape_text(t.shape) + " differ");
      }
    }
    // Tested before each addition, so the running sum can pass the limit by at most one input's
    // dimension and cannot overflow. The final shape goes through element_count below.
    if (out[axis] > kMaxElements) return node_error(node, "result too large");
    out[axis] += t.shape[axis];
  }
  MURMURINE_TRY(element_count(out));
  int64_t outer = 1;
  for (int64_t i = 0; i < axis; ++i) outer *= first.shape[i];
  std::vector<std::size_t> chunks;
  // If an axis before the joined one is empty, outer is 0 and there is nothing to copy; the chunk
  // is set to 0 rather than divided by zero.
  for (const ValueInfo* v : in) chunks.push_back(outer ? v->info.bytes() / static_cast<std::size_t>(outer) : 0);
  return single_output({first.dtype, std::move(out)}, std::make_unique<ConcatKernel>(outer, std::move(chunks)));
}

Result<Prepared> prepare_slice(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {}));
  const TensorInfo& data = in[0]->info;
  const std::size_t rank = data.shape.size();
  MURMURINE_ASSIGN_OR_RETURN(std::vector<int64_t> starts, constant_ints(node, in[1], "starts"));
  MURMURINE_ASSIGN_OR_RETURN(std::vector<int64_t> ends, constant_ints(node, in[2], "ends"));
  std::vector<int64_t> axes, steps;
  if (in[3] != nullptr) {
    MURMURINE_ASSIGN_OR_RETURN(axes, constant_ints(node, in[3], "axes"));
  } else {
    for (std::size_t i = 0; i < starts.size(); ++i) axes.push_back(static_cast<int64_t>(i));
  }
  if (in[4] != nullptr) {
    MURMURINE_ASSIGN_OR_RETURN(steps, constant_ints(node, in[4], "steps"));
  } else {
    steps.assign(starts.size(), 1);
  }
  if (ends.size() != starts.size() || axes.size() != starts.size() || steps.size() != starts.size()) {
    return node_error(node, "starts, ends, axes and steps differ in length");
  }
  for (auto& a : axes) {
    MURMURINE_ASSIGN_OR_RETURN(a, normalize_axis(node, a, rank));
  }
  if (has_duplicates(axes)) return node_error(node, "repeated axis");

  Shape out = data.shape;
  std::vector<int64_t> first(rank, 0), step(rank, 1);
  for (std::size_t i = 0; i < axes.size(); ++i) {
    const int64_t a = axes[i];
    const int64_t dim = data.shape[a];
    if (steps[i] == 0) return node_error(node, "step 0");
    // Dimensions never exceed kMaxElements, so clamping the step keeps the arithmetic in range.
    const int64_t s = std::clamp(steps[i], -kMaxElements - 1, kMaxElements + 1);
    int64_t b = starts[i], e = ends[i];
    // Negative bounds count from the end. Each is raised to just below the valid range before dim
    // is added, so that even the smallest int64 does not overflow; the clamps further down finish
    // the job.
    if (b < 0) b = std::max(b, -dim - 1) + dim;
    if (e < 0) e = std::max(e, -dim - 2) + dim;
    int64_t n = 0;
    if (s > 0) {
      b = std::clamp(b, int64_t{0}, dim);
      e = std::clamp(e, int64_t{0}, dim);
      // Rounds up, so a last partial step still yields an element. With dim 10, start 1, end -1
      // and step 3, e becomes 9 and n = (9 - 1 + 2) / 3 = 3, reading positions 1, 4 and 7.
      n = e > b ? (e - b + s - 1) / s : 0;
    } else {
      b = std::clamp(b, int64_t{0}, dim - 1);
      // When stepping backwards the end is exclusive, so -1 is needed to include position 0. For
      // dim 5, start -1, a very low end and step -2, b is 4 and e is -1, giving n = (5 + 1) / 2 =
      // 3: positions 4, 2 and 0.
      e = std::clamp(e, int64_t{-1}, dim - 1);
      n = b > e ? (b - e + (-s) - 1) / (-s) : 0;
    }
    out[a] = n;
    // An empty range may have b equal to dim, which would push the start offset past the axis.
    first[a] = n > 0 ? b : 0;
    step[a] = s;
  }
  const std::vector<int64_t> strides = strides_of(data.shape);
  std::vector<int64_t> in_strides(rank);
  int64_t start = 0;
  for (std::size_t d = 0; d < rank; ++d) {
    // The slice becomes a strided view: step scales the stride and the first positions add up to
    // the start offset. Data {4, 5} with columns 1 to 4 by step 2 gives out {4, 2}, strides {5, 2}
    // and start 1, reading 1, 3, 6, 8 and so on.
    in_strides[d] = strides[d] * step[d];
    start += first[d] * strides[d];
  }
  // Copies out before the next statement moves it; the transpose and pad code below do the same.
  TensorInfo info{data.dtype, out};
  return single_output(std::move(info), std::make_unique<StridedCopyKernel>(std::move(out), std::move(in_strides),
                                                                            start, dtype_size(data.dtype)));
}

Result<Prepared> prepare_transpose(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"perm"}));
  const TensorInfo& data = in[0]->info;
  const std::size_t rank = data.shape.size();
  MURMURINE_ASSIGN_OR_RETURN(auto perm_attr, ints_attr(node, "perm"));
  std::vector<int64_t> perm;
  if (perm_attr) {
    perm = *perm_attr;
  } else {
    // Without perm the axes are reversed.
    for (std::size_t i = rank; i-- > 0;) perm.push_back(static_cast<int64_t>(i));
  }
  if (perm.size() != rank) return node_error(node, "perm has the wrong length");
  std::vector<bool> seen(rank, false);
  for (auto p : perm) {
    // The right length, every entry in range and no repeats together prove that each axis is used
    // exactly once.
    if (p < 0 || p >= static_cast<int64_t>(rank) || seen[p]) return node_error(node, "perm is not a permutation");
    seen[p] = true;
  }
  const std::vector<int64_t> strides = strides_of(data.shape);
  Shape out(rank);
  std::vector<int64_t> in_strides(rank);
  for (std::size_t d = 0; d < rank; ++d) {
    // Output axis d walks input axis perm[d], so size and stride move together. Data {2, 3} with
    // perm {1, 0} gives out {3, 2} and strides {1, 3}, and the kernel reads elements 0, 3, 1, 4,
    // 2, 5.
    out[d] = data.shape[perm[d]];
    in_strides[d] = strides[perm[d]];
  }
  TensorInfo info{data.dtype, out};
  return single_output(std::move(info), std::make_unique<StridedCopyKernel>(std::move(out), std::move(in_strides), 0,
                                                                            dtype_size(data.dtype)));
}

Result<Prepared> prepare_constant_of_shape(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"value"}));
  MURMURINE_ASSIGN_OR_RETURN(std::vector<int64_t> shape, constant_ints(node, in[0], "shape"));
  if (in[0]->info.shape.size() != 1) return node_error(node, "shape must be a vector");
  const Attribute* value = node.attribute("value");
  DType dtype = DType::Float;
  if (value) {
    if (value->kind != Attribute::Kind::Tensor || value->tensor->count() != 1) {
      return node_error(node, "value must be a tensor of one element");
    }
    dtype = value->tensor->dtype();
  }
  auto made = Tensor::zeros(dtype, shape);
  if (!made) return node_error(node, made.error());
  Tensor t = std::move(made).value();
  // Without a value attribute the tensor stays a float tensor of zeros. Otherwise the single
  // element is repeated as raw bytes, which works for every element type.
  if (value) {
    const std::size_t size = dtype_size(dtype);
    for (int64_t i = 0; i < t.count(); ++i)
      std::memcpy(static_cast<std::byte*>(t.raw()) + i * size, value->tensor->raw(), size);
  }
  return fill(std::move(t));
}

Result<Prepared> prepare_pad(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"mode"}));
  const TensorInfo& data = in[0]->info;
  const std::size_t rank = data.shape.size();
  MURMURINE_ASSIGN_OR_RETURN(std::string mode_name, string_attr(node, "mode", "constant"));
  PadMode mode;
  if (mode_name == "constant") {
    mode = PadMode::Constant;
  } else if (mode_name == "reflect") {
    mode = PadMode::Reflect;
  } else if (mode_name == "edge") {
    mode = PadMode::Edge;
  } else {
    return node_error(node, "unsupported mode '" + mode_name + "'");
  }
  MURMURINE_ASSIGN_OR_RETURN(std::vector<int64_t> pads, constant_ints(node, in[1], "pads"));
  if (pads.size() != 2 * rank) return node_error(node, "pads must hold two values per axis");
  // All-zero bytes stand for the number zero in integers and floats alike, so the default needs no
  // case per type.
  std::vector<std::byte> value(dtype_size(data.dtype), std::byte{0});
  if (in[2] != nullptr) {
    const ValueInfo* v = in[2];
    // The fill element is built into the kernel, so it has to be known now; a value computed while
    // the model runs is refused.
    if (v->constant == nullptr || v->info.dtype != data.dtype || v->info.count() != 1) {
      return node_error(node, "constant_value must be a known scalar of the data's type");
    }
    std::memcpy(value.data(), v->constant->raw(), value.size());
  }
  Shape out(rank);
  std::vector<int64_t> begin(rank);
  for (std::size_t d = 0; d < rank; ++d) {
    // The pads list holds all the begins first, then all the ends. For rank 2, {0, 2, 0, 1} leaves
    // axis 0 alone and puts 2 before and 1 after axis 1.
    const int64_t b = pads[d], e = pads[d + rank], n = data.shape[d];
    if (b < 0 || e < 0) return node_error(node, "negative pads are not supported");
    if (b > kMaxElements || e > kMaxElements) return node_error(node, "pads too large");
    // Reflection does not repeat the border element, so a dimension of n offers only n - 1
    // elements to mirror. An axis without pads is exempt, which lets an empty one through.
    if (mode == PadMode::Reflect && (b > 0 || e > 0) && (b >= n || e >= n)) {
      return node_error(node, "reflect pads must be smaller than the dimension");
    }
    if (mode == PadMode::Edge && (b > 0 || e > 0) && n == 0) return node_error(node, "cannot edge-pad an empty axis");
    out[d] = n + b + e;
    begin[d] = b;
  }
  MURMURINE_TRY(element_count(out));
  TensorInfo info{data.dtype, out};
  return single_output(std::move(info), std::make_unique<PadKernel>(data.shape, std::move(out), std::move(begin), mode,
                                                                    std::move(value), dtype_size(data.dtype)));
}

Result<Prepared> prepare_reduce_mean(const Node& node, Inputs in) {
  MURMURINE_TRY(check_attributes(node, {"axes", "keepdims"}));
  const TensorInfo& data = in[0]->info;
  if (data.dtype != DType::Float) return node_error(node, "only float input is supported");
  const std::size_t rank = data.shape.size();
  MURMURINE_ASSIGN_OR_RETURN(auto axes_attr, ints_attr(node, "axes"));
  MURMURINE_ASSIGN_OR_RETURN(int64_t keepdims, int_attr(node, "keepdims", 1));
  // A missing or empty axes list means that all axes are reduced.
  std::vector<bool> reduce(rank, !axes_attr || axes_attr->empty());
  if (axes_attr) {
    std::vector<int64_t> axes;
    for (auto a : *axes_attr) {
      MURMURINE_ASSIGN_OR_RETURN(int64_t axis, normalize_axis(node, a, rank));
      axes.push_back(axis);
      reduce[axis] = true;
    }
    if (has_duplicates(axes)) return node_error(node, "repeated axis");
  }
  Shape kept(rank), out;
  int64_t reduced = 1;
  for (std::size_t d = 0; d < rank; ++d) {
    // kept always has the input's rank, with 1 for reduced axes, so its strides line up with the
    // input axes the kernel walks. keepdims affects only the reported shape; the number and order
    // of output elements are the same either way.
    kept[d] = reduce[d] ? 1 : data.shape[d];
    if (reduce[d]) reduced *= data.shape[d];
    if (!reduce[d] || keepdims) out.push_back(kept[d]);
  }
  std::vector<int64_t> out_strides = strides_of(kept);
  for (std::size_t d = 0; d < rank; ++d)
    if (reduce[d]) out_strides[d] = 0;
  int64_t out_count = 1;
  for (auto d : kept) out_count *= d;
  return single_output({DType::Float, std::move(out)},
                       std::make_unique<ReduceMeanKernel>(data.shape, std::move(out_strides), out_count, reduced));
}

}  // namespace murmurine::vad::onnx
