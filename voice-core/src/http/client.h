#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace murmurine::http {

// Which answers have their body read. An unread body is never waited for: the
// connection is closed as soon as the status and headers are in.
enum class BodyUse {
  Read,
  Skip,
  ReadOnFailure,  // only for statuses outside 200 to 299 other than 401
};

// One part of a multipart/form-data body. A text field has neither file name
// nor content type.
struct FormPart {
  std::string name;
  std::string data;
  std::optional<std::string> filename{};
  std::optional<std::string> content_type{};
};

// What a request's time-out bounds.
enum class TimeOutScope {
  EachPhase,      // the wait for the status and headers, and again the reading of the body
  WholeExchange,  // everything from the start to the last byte of the body
};

// One request to the API server (or the analytics service).
struct Request {
  std::string method = "GET";
  std::string url{};
  std::optional<std::string> device_key{};  // sent as "Authorization: Bearer <key>"
  std::optional<std::string> json_body{};   // sent with "Content-Type: application/json"
  std::vector<FormPart> form{};             // when not empty: a multipart/form-data POST, parts in order
  BodyUse body_use = BodyUse::Read;
  std::chrono::milliseconds time_out{};
  TimeOutScope time_out_scope = TimeOutScope::EachPhase;
};

// An answer: its status and its body as text (empty when not read, or when it
// could not be read: the connection dropped, its time-out passed, or it was
// larger than kMaxBodyBytes).
struct Answer {
  long status = 0;
  std::string body;
};

// No answer came; `description` is the client's account of why.
struct NoAnswer {
  std::string description;
};

using Outcome = std::variant<Answer, NoAnswer>;

// The most of a body that a request keeps in memory; a larger body counts as
// unreadable.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;

// Makes one request with a client of its own (no connection is shared or
// reused), blocking until it ends. Only http and https URLs are requested and
// redirects are not followed, so the device key never leaves for another
// address or scheme. Returns nothing when the client cannot be built.
std::optional<Outcome> exchange(const Request& request);

}  // namespace murmurine::http
