#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace murmurine::vad::onnx {

// A failure of the runtime: one line of text saying what went wrong.
struct Error {
  std::string message;
};

// A failure with this text. Texts quote names from the model, which may be
// damaged: control characters and bytes that are not UTF-8 become '?', and
// very long texts are cut, so that a message always prints as one line.
Error error(std::string message);

// The value of an operation, or the text of its failure. Nothing in the
// runtime throws; every failure travels as one of these.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const std::string& message() const { return std::get<1>(state_).message; }
  Error take_error() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, Error> state_;
};

// Success or the text of a failure. Success costs no allocation.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error failure) : failure_(std::move(failure)) {}

  bool ok() const { return !failure_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return failure_->message; }
  Error take_error() && { return std::move(*failure_); }

 private:
  std::optional<Error> failure_;
};

inline Status ok_status() { return Status(); }

}  // namespace murmurine::vad::onnx

// Returns the failure of a Status or Result expression from the enclosing function.
#define MURMURINE_TRY(expr)                                                           \
  do {                                                                                \
    auto murmurine_try_status_ = (expr);                                              \
    if (!murmurine_try_status_) return std::move(murmurine_try_status_).take_error(); \
  } while (0)

// Evaluates a Result expression; on success moves its value into `lhs`.
#define MURMURINE_ASSIGN_OR_RETURN(lhs, expr) \
  MURMURINE_ASSIGN_OR_RETURN_IMPL(MURMURINE_CONCAT(murmurine_r_, __LINE__), lhs, expr)
#define MURMURINE_CONCAT_INNER(a, b) a##b
#define MURMURINE_CONCAT(a, b) MURMURINE_CONCAT_INNER(a, b)
#define MURMURINE_ASSIGN_OR_RETURN_IMPL(tmp, lhs, expr) \
  auto tmp = (expr);                                    \
  if (!tmp) return std::move(tmp).take_error();         \
  lhs = std::move(tmp).value()
