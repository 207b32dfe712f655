/*
 * Runs a local HTTP server on its own thread, records requests and replies from a script keyed by
 * route name. Both request handlers build a ReceivedRequest and pass it to handle(), which copies
 * the scripted answer, stores the request, wakes waiting tests, then pauses and replies. An answer
 * must therefore be set before its request arrives. One mutex guards the script, the records and
 * the flags that end a pause, and one condition variable announces changes to the records and
 * flags.
 */
#include "support/test_api_server.h"

#include <httplib.h>
#include <strings.h>

#include <algorithm>

namespace murmurine::testing {

std::optional<std::string> ReceivedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Equal sizes come first, so the bounded compare covers both whole names and a mere prefix
    // does not match.
    if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return std::nullopt;
}

TestApiServer::TestApiServer() : server_(std::make_unique<httplib::Server>()) {
  auto record = [this](const httplib::Request& request, std::string body) {
    ReceivedRequest received;
    received.method = request.method;
    const std::size_t question = request.target.find('?');
    // Without a '?' the position is npos and the whole target is the path; "/a?x=1" gives "/a" and
    // "x=1".
    received.path = request.target.substr(0, question);
    if (question != std::string::npos) received.query = request.target.substr(question + 1);
    for (const auto& [key, value] : request.headers) received.headers.emplace_back(key, value);
    received.body = std::move(body);
    return received;
  };
  auto without_body = [this, record](const httplib::Request& request, httplib::Response& response) {
    handle(record(request, {}), response);
  };
  auto with_body = [this, record](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& read) {
    const std::string content_type = request.get_header_value("Content-Type");
    if (request.is_multipart_form_data()) {
      // Read multipart bodies raw too (the request is the server's own
      // object): the fields are parsed here, in the order they came.
      auto& raw = const_cast<httplib::Request&>(request);
      raw.headers.erase("Content-Type");
      raw.headers.emplace("Content-Type", "application/octet-stream");
    }
    std::string body;
    read([&](const char* data, std::size_t length) {
      body.append(data, length);
      return true;
    });
    ReceivedRequest received = record(request, std::move(body));
    // The record must show the type the client sent, not the octet-stream substituted above; a
    // request that had none ends with none.
    received.headers.erase(
        std::remove_if(received.headers.begin(), received.headers.end(),
                       [](const auto& h) { return ::strcasecmp(h.first.c_str(), "Content-Type") == 0; }),
        received.headers.end());
    if (!content_type.empty()) received.headers.emplace_back("Content-Type", content_type);
    received.fields = parse_multipart(received.body, content_type);
    handle(std::move(received), response);
  };
  // Matches every path, so that handle() also records unknown routes and answers their 404 itself.
  const std::string any = R"([\s\S]*)";
  server_->Get(any, without_body);
  server_->Post(any, with_body);
  server_->Put(any, with_body);
  server_->Patch(any, with_body);
  server_->Delete(any, with_body);

  // Binding before the thread starts fixes the port that base_url() reports.
  port_ = server_->bind_to_any_port("127.0.0.1");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

TestApiServer::~TestApiServer() {
  {
    // Handlers waiting in pause() must be woken before the join, which would otherwise wait for
    // them.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  listener_.join();
}

std::string TestApiServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TestApiServer::answer(const std::string& route, ScriptedAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_[route] = std::move(answer);
}

void TestApiServer::release_held() {
  {
    std::lock_guard lock(mutex_);
    // Nothing here resets this, so later held answers go out at once.
    released_ = true;
  }
  changed_.notify_all();
}

std::vector<ReceivedRequest> TestApiServer::requests() const {
  std::lock_guard lock(mutex_);
  return received_;
}

bool TestApiServer::wait_for_requests(std::size_t count, std::chrono::milliseconds time_out) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, time_out, [&] { return received_.size() >= count; });
}

void TestApiServer::pause(std::chrono::milliseconds duration, bool held) {
  std::unique_lock lock(mutex_);
  if (held) {
    // A held answer ignores its duration and has no time-out.
    changed_.wait(lock, [&] { return released_ || stopping_; });
  } else if (duration.count() > 0) {
    // New requests and release_held() also notify, but only stopping_ cuts this delay short.
    changed_.wait_for(lock, duration, [&] { return stopping_; });
  }
}

void TestApiServer::handle(ReceivedRequest request, httplib::Response& response) {
  request.arrived = std::chrono::steady_clock::now();
  const api::ApiRoute* route = api::find_api_route(request.method, request.path);
  ScriptedAnswer answer;
  {
    std::lock_guard lock(mutex_);
    if (route != nullptr) {
      request.route = route->name;
      // A known route without a script keeps the default answer.
      if (auto scripted = answers_.find(route->name); scripted != answers_.end()) answer = scripted->second;
    } else {
      answer = ScriptedAnswer{.status = 404, .body = "not found", .content_type = "text/plain"};
    }
    // Stored before the pause, so a test can see a request whose answer is still held.
    received_.push_back(std::move(request));
  }
  changed_.notify_all();

  pause(answer.head_delay, answer.held);
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) response.set_header(name, value);
  const bool streamed = answer.body_delay.count() > 0 || answer.body_repeat != 1 || answer.drop_body;
  if (!streamed) {
    response.set_content(answer.body, answer.content_type.c_str());
    return;
  }
  const std::size_t length = answer.body.size() * answer.body_repeat;
  // The answer is captured by value because the provider runs after handle() has returned.
  response.set_content_provider(length, answer.content_type.c_str(),
                                [this, answer, length](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                  // Only the first chunk has offset 0, so the delay comes once.
                                  if (offset == 0) pause(answer.body_delay, false);
                                  // A dropped body still announces its full length. With 4 bytes
                                  // repeated 3 times, length is 12 and limit 6: the calls write 4
                                  // bytes, then 2, then fail at offset 6.
                                  const std::size_t limit = answer.drop_body ? length / 2 : length;
                                  if (offset >= limit) return false;  // closes the connection
                                  const std::size_t at = offset % answer.body.size();
                                  return sink.write(answer.body.data() + at,
                                                    std::min(answer.body.size() - at, limit - offset));
                                });
}

}  // namespace murmurine::testing
