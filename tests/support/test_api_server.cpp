#include "support/test_api_server.h"

#include <httplib.h>
#include <strings.h>

#include <algorithm>
#include <regex>

namespace murmurine::testing {
namespace {

// Every endpoint of the API server and of the analytics service.
constexpr const char* kRoutes[] = {
    "POST /v1/dictation",
    "POST /api/auth/google",
    "GET /api/auth/claims",
    "POST /api/auth/logout",
    "GET /v1/stats",
    "GET /v1/stats/daily",
    "GET /v1/history",
    "POST /v1/feedback",
    "GET /v1/dictionary",
    "POST /v1/dictionary",
    "DELETE /v1/dictionary/{id}",
    "GET /v1/dictionary/replacements",
    "POST /v1/dictionary/replacements",
    "DELETE /v1/dictionary/replacements/{id}",
    "GET /v1/preferences",
    "POST /v1/preferences",
    "DELETE /v1/preferences/{id}",
    "PATCH /v1/preferences/{id}/toggle",
    "GET /v1/actions",
    "PUT /v1/actions/{id}",
    "POST /capture/",
};

// A path pattern as a regular expression over the raw path: "{id}" is one
// segment, so an escaped slash stays inside it.
std::regex path_regex(std::string pattern) {
  pattern = std::regex_replace(pattern, std::regex(R"([.])"), R"(\.)");
  return std::regex(std::regex_replace(pattern, std::regex(R"(\{id\})"), "[^/]+"));
}

std::string parameter(std::string_view header, std::string_view name) {
  const std::string key = std::string(name) + "=";
  std::size_t at = header.find(key);
  if (at == std::string_view::npos) return {};
  std::string_view value = header.substr(at + key.size());
  if (!value.empty() && value.front() == '"') {
    value.remove_prefix(1);
    return std::string(value.substr(0, value.find('"')));
  }
  return std::string(value.substr(0, value.find_first_of("; \r")));
}

MultipartField parse_part(std::string_view head, std::string content) {
  MultipartField field;
  field.content = std::move(content);
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = head.find("\r\n", start);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = head.substr(start, end - start);
    if (::strncasecmp(line.data(), "Content-Disposition:", 20) == 0) {
      field.name = parameter(line, "name");
      field.filename = parameter(line, "filename");
    } else if (::strncasecmp(line.data(), "Content-Type:", 13) == 0) {
      std::string_view type = line.substr(13);
      while (!type.empty() && type.front() == ' ') type.remove_prefix(1);
      field.content_type = std::string(type);
    }
    start = end + 2;
  }
  return field;
}

}  // namespace

std::vector<MultipartField> parse_multipart(std::string_view body, std::string_view content_type) {
  std::vector<MultipartField> fields;
  const std::string boundary = parameter(content_type, "boundary");
  if (boundary.empty()) return fields;
  const std::string delimiter = "--" + boundary;
  std::size_t at = body.find(delimiter);
  while (at != std::string_view::npos) {
    at += delimiter.size();
    if (body.substr(at, 2) == "--") break;  // closing delimiter
    const std::size_t head_start = at + 2;  // after CRLF
    const std::size_t head_end = body.find("\r\n\r\n", head_start);
    if (head_end == std::string_view::npos) break;
    const std::size_t next = body.find("\r\n" + delimiter, head_end + 4);
    if (next == std::string_view::npos) break;
    fields.push_back(parse_part(body.substr(head_start, head_end - head_start),
                                std::string(body.substr(head_end + 4, next - head_end - 4))));
    at = next + 2;
  }
  return fields;
}

std::optional<std::string> ReceivedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return std::nullopt;
}

struct TestApiServer::Route {
  std::string name;
  std::string method;
  std::regex path;
};

TestApiServer::TestApiServer() : server_(std::make_unique<httplib::Server>()) {
  for (const char* name : kRoutes) {
    const std::string route(name);
    const std::size_t blank = route.find(' ');
    routes_.push_back({route, route.substr(0, blank), path_regex(route.substr(blank + 1))});
  }

  auto record = [this](const httplib::Request& request, std::string body) {
    ReceivedRequest received;
    received.method = request.method;
    const std::size_t question = request.target.find('?');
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
    received.headers.erase(
        std::remove_if(received.headers.begin(), received.headers.end(),
                       [](const auto& h) { return ::strcasecmp(h.first.c_str(), "Content-Type") == 0; }),
        received.headers.end());
    if (!content_type.empty()) received.headers.emplace_back("Content-Type", content_type);
    received.fields = parse_multipart(received.body, content_type);
    handle(std::move(received), response);
  };
  const std::string any = R"([\s\S]*)";
  server_->Get(any, without_body);
  server_->Post(any, with_body);
  server_->Put(any, with_body);
  server_->Patch(any, with_body);
  server_->Delete(any, with_body);

  port_ = server_->bind_to_any_port("127.0.0.1");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

TestApiServer::~TestApiServer() {
  {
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

const TestApiServer::Route* TestApiServer::find_route(const std::string& method, const std::string& path) const {
  for (const Route& route : routes_) {
    if (route.method == method && std::regex_match(path, route.path)) return &route;
  }
  return nullptr;
}

void TestApiServer::pause(std::chrono::milliseconds duration, bool held) {
  std::unique_lock lock(mutex_);
  if (held) {
    changed_.wait(lock, [&] { return released_ || stopping_; });
  } else if (duration.count() > 0) {
    changed_.wait_for(lock, duration, [&] { return stopping_; });
  }
}

void TestApiServer::handle(ReceivedRequest request, httplib::Response& response) {
  request.arrived = std::chrono::steady_clock::now();
  const Route* route = find_route(request.method, request.path);
  ScriptedAnswer answer;
  {
    std::lock_guard lock(mutex_);
    if (route != nullptr) {
      request.route = route->name;
      if (auto scripted = answers_.find(route->name); scripted != answers_.end()) answer = scripted->second;
    } else {
      answer = ScriptedAnswer{.status = 404, .body = "not found", .content_type = "text/plain"};
    }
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
  response.set_content_provider(length, answer.content_type.c_str(),
                                [this, answer, length](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                  if (offset == 0) pause(answer.body_delay, false);
                                  const std::size_t limit = answer.drop_body ? length / 2 : length;
                                  if (offset >= limit) return false;  // closes the connection
                                  const std::size_t at = offset % answer.body.size();
                                  return sink.write(answer.body.data() + at,
                                                    std::min(answer.body.size() - at, limit - offset));
                                });
}

}  // namespace murmurine::testing
