#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "api_routes.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace murmurine::testing {

// How the server answers one route.
struct ScriptedAnswer {
  int status = 200;
  std::string body = "{}";
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers{};  // besides Content-Type
  std::chrono::milliseconds head_delay{0};                     // before the status line
  std::chrono::milliseconds body_delay{0};                     // after the head, before the body
  std::size_t body_repeat = 1;  // `body` sent this many times over: a huge body from a small script
  bool drop_body = false;       // the connection closes half-way through the body
  bool held = false;            // answered only after release_held()
};

using api::MultipartField;
using api::parse_multipart;

struct ReceivedRequest {
  std::string method;
  std::string path;   // as sent, escapes kept
  std::string query;  // as sent, after the "?"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;                               // raw bytes, multipart bodies included
  std::vector<MultipartField> fields;             // in the order sent
  std::string route;                              // e.g. "GET /v1/stats"; empty when no route matched (answered 404)
  std::chrono::steady_clock::time_point arrived;  // when the whole request was in

  // The first header of that name (case-insensitive).
  std::optional<std::string> header(std::string_view name) const;
};

// An HTTP server on 127.0.0.1 (ephemeral port) with a route for every
// endpoint of the API server and of the analytics service. Every request is
// recorded before it is answered; routes answer 200 "{}" until scripted.
// Route names are a method and a path pattern, e.g. "DELETE /v1/dictionary/{id}".
class TestApiServer {
 public:
  TestApiServer();
  ~TestApiServer();  // releases held and delayed answers, then stops
  TestApiServer(const TestApiServer&) = delete;
  TestApiServer& operator=(const TestApiServer&) = delete;

  // "http://127.0.0.1:<port>", no trailing slash.
  std::string base_url() const;

  // Every later request on `route` gets `answer`.
  void answer(const std::string& route, ScriptedAnswer answer);
  // Lets every held answer go, and answers later requests at once.
  void release_held();

  std::vector<ReceivedRequest> requests() const;
  // Waits until at least `count` requests have come in; false on time-out.
  bool wait_for_requests(std::size_t count, std::chrono::milliseconds time_out = std::chrono::seconds(20)) const;

 private:
  void handle(ReceivedRequest request, httplib::Response& response);
  // Waits up to `duration` (forever when held), unless the server stops.
  void pause(std::chrono::milliseconds duration, bool held);

  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  int port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, ScriptedAnswer> answers_;  // by route; guarded by mutex_
  std::vector<ReceivedRequest> received_;          // guarded by mutex_
  bool released_ = false;                          // guarded by mutex_
  bool stopping_ = false;                          // guarded by mutex_
};

}  // namespace murmurine::testing
