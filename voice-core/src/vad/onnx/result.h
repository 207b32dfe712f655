#pragma once

#include <string>
#include <tl/expected.hpp>
#include <utility>

namespace murmurine::vad::onnx {

// A failure of the runtime: one line of text saying what went wrong.
using Failure = tl::unexpected<std::string>;

// A failure with this text. Texts quote names from the model, which may be
// damaged: control characters and bytes that are not UTF-8 become '?', and
// very long texts are cut, so that a message always prints as one line.
Failure error(std::string message);

// The value of an operation, or the text of its failure. Nothing in the
// runtime throws; every failure travels as one of these.
template <typename T>
using Result = tl::expected<T, std::string>;
using Status = tl::expected<void, std::string>;

}  // namespace murmurine::vad::onnx

// Returns the failure of a Status or Result expression from the enclosing function.
#define MURMURINE_TRY(expr)                                                                      \
  do {                                                                                           \
    auto murmurine_try_status_ = (expr);                                                         \
    if (!murmurine_try_status_) return tl::unexpected(std::move(murmurine_try_status_).error()); \
  } while (0)

// Evaluates a Result expression; on success moves its value into `lhs`.
#define MURMURINE_ASSIGN_OR_RETURN(lhs, expr) \
  MURMURINE_ASSIGN_OR_RETURN_IMPL(MURMURINE_CONCAT(murmurine_r_, __LINE__), lhs, expr)
#define MURMURINE_CONCAT_INNER(a, b) a##b
#define MURMURINE_CONCAT(a, b) MURMURINE_CONCAT_INNER(a, b)
#define MURMURINE_ASSIGN_OR_RETURN_IMPL(tmp, lhs, expr)    \
  auto tmp = (expr);                                       \
  if (!tmp) return tl::unexpected(std::move(tmp).error()); \
  lhs = std::move(tmp).value()
