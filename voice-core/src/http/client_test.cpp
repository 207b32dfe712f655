/*
 * Runs exchange() against a scripted server to pin down where an Answer ends and NoAnswer begins.
 * Once the status and headers are in, a lost, late or oversized body still gives an Answer, with
 * empty text; a late head, a refused URL or an unusable key gives NoAnswer. Tests script an answer
 * where they need one, send through the fixture's helpers, then check the outcome or the requests
 * the server recorded.
 */
#include "http/client.h"

#include <gtest/gtest.h>

#include "support/test_api_server.h"

namespace murmurine::http {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedAnswer;
using testing::TestApiServer;

class Exchange : public ::testing::Test {
 protected:
  Outcome get(const std::string& path, std::chrono::milliseconds time_out = 5s, BodyUse body_use = BodyUse::Read) {
    return send({.url = server_.base_url() + path, .body_use = body_use, .time_out = time_out});
  }
  // An exchange() that returns nothing fails the test here; the empty NoAnswer put in its place
  // lets the caller go on without a check of its own.
  static Outcome send(const Request& request) {
    std::optional<Outcome> outcome = exchange(request);
    EXPECT_TRUE(outcome.has_value());
    return outcome.value_or(NoAnswer{});
  }
  // For a NoAnswer this records a failure and returns status 0 with an empty body, so std::get
  // never throws and the later checks still run.
  static Answer answer_of(const Outcome& outcome) {
    EXPECT_TRUE(std::holds_alternative<Answer>(outcome));
    return std::holds_alternative<Answer>(outcome) ? std::get<Answer>(outcome) : Answer{};
  }

  // GoogleTest builds a new fixture for each test, so requests() holds only what the current test
  // sent.
  TestApiServer server_;
};

TEST_F(Exchange, BodiesThatCannotBeKeptCountAsEmpty) {
  struct Case {
    const char* name;
    ScriptedAnswer answer;
    std::string body;
  };
  const std::string block(64 * 1024, 'x');
  // The cap is inclusive: 4194304 / 65536 = 64 blocks fill it exactly and are kept, while 65
  // blocks pass it and leave the body empty.
  const Case cases[] = {
      {"whole body", {.body = "{\"a\":1}"}, "{\"a\":1}"},
      {"empty body", {.status = 204, .body = ""}, ""},
      {"body up to the cap is kept",
       {.body = block, .body_repeat = kMaxBodyBytes / block.size()},
       std::string(kMaxBodyBytes, 'x')},
      {"body past the cap", {.body = block, .body_repeat = kMaxBodyBytes / block.size() + 1}, ""},
      {"connection drops mid-body", {.body = std::string(1000, 'y'), .drop_body = true}, ""},
      {"body slower than the time-out", {.body = "late", .body_delay = 10s}, ""},
  };
  for (const auto& c : cases) {
    server_.answer("GET /v1/stats", c.answer);
    const Answer answer = answer_of(get("/v1/stats", 300ms));
    EXPECT_EQ(answer.status, c.answer.status) << c.name;
    // Compared with == inside EXPECT_TRUE so that a mismatch prints a size, not up to 4 MiB of
    // text.
    EXPECT_TRUE(answer.body == c.body) << c.name << ": got " << answer.body.size() << " bytes";
  }
}

TEST_F(Exchange, HeadSlowerThanTheTimeOutIsNoAnswer) {
  server_.answer("GET /v1/stats", {.head_delay = 10s});
  const Outcome outcome = get("/v1/stats", 200ms);
  ASSERT_TRUE(std::holds_alternative<NoAnswer>(outcome));
  EXPECT_EQ(std::get<NoAnswer>(outcome).description, "Timeout was reached");
}

TEST_F(Exchange, SkippedBodiesAreNotWaitedFor) {
  server_.answer("GET /v1/stats", {.status = 201, .body = "late", .body_delay = 10s});
  const auto started = std::chrono::steady_clock::now();
  const Answer answer = answer_of(get("/v1/stats", 8s, BodyUse::Skip));
  // Waiting for the body would last until the 8 s time-out, as the body is due only after 10 s;
  // ending within 4 s shows that neither was waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s) << "the slow body was waited for";
  EXPECT_EQ(answer.status, 201);
  EXPECT_EQ(answer.body, "");
}

TEST_F(Exchange, BodyReadOnlyForFailuresWhenAsked) {
  const std::pair<int, const char*> cases[] = {{200, ""}, {401, ""}, {500, "oops"}, {400, "oops"}};
  for (const auto& [status, body] : cases) {
    server_.answer("GET /v1/stats", {.status = status, .body = "oops"});
    EXPECT_EQ(answer_of(get("/v1/stats", 5s, BodyUse::ReadOnFailure)).body, body) << status;
  }
}

TEST_F(Exchange, OnlyHttpAndHttpsAreRequested) {
  const std::string authority = server_.base_url().substr(std::string("http://").size());
  const std::string urls[] = {"ftp://" + authority + "/v1/stats",
                              "file:///etc/passwd",
                              "gopher://" + authority,
                              "127.0.0.1/v1/stats",
                              "/v1/stats",
                              "not a url",
                              ""};
  for (const std::string& url : urls) {
    const Outcome outcome = send({.url = url, .device_key = "secret-key", .time_out = 2s});
    ASSERT_TRUE(std::holds_alternative<NoAnswer>(outcome)) << url;
    EXPECT_NE(std::get<NoAnswer>(outcome).description, "") << url;
  }
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(Exchange, RedirectsAreNotFollowed) {
  // The target is on the same server, so following the redirect would show up as a second recorded
  // request.
  server_.answer("GET /v1/stats", {.status = 302, .headers = {{"Location", server_.base_url() + "/v1/actions"}}});
  const Outcome outcome = send({.url = server_.base_url() + "/v1/stats", .device_key = "secret-key", .time_out = 2s});
  EXPECT_EQ(answer_of(outcome).status, 302);
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(Exchange, KeyThatWouldAddHeadersIsNotSent) {
  // Inside the Authorization header the CR LF would end the line and start a second header,
  // X-Injected. The description is checked too, because it becomes event text.
  const Outcome outcome =
      send({.url = server_.base_url() + "/v1/stats", .device_key = "key\r\nX-Injected: yes", .time_out = 2s});
  ASSERT_TRUE(std::holds_alternative<NoAnswer>(outcome));
  EXPECT_EQ(std::get<NoAnswer>(outcome).description.find("key\r\n"), std::string::npos) << "the key is never shown";
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(Exchange, HeadersOfBodiesAndBarePosts) {
  send({.method = "POST", .url = server_.base_url() + "/api/auth/logout", .device_key = "k1", .time_out = 2s});
  send({.method = "PATCH",
        .url = server_.base_url() + "/v1/preferences/p/toggle",
        .device_key = "k2",
        .json_body = R"({"enabled":true})",
        .time_out = 2s});
  // exchange() blocks until its request ends, so the records are in sending order: the POST first,
  // then the PATCH.
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer k1");
  EXPECT_EQ(requests[0].header("Content-Type"), std::nullopt) << "a bare POST has no form type";
  EXPECT_EQ(requests[0].body, "");
  EXPECT_EQ(requests[1].method, "PATCH");
  EXPECT_EQ(requests[1].header("Authorization"), "Bearer k2");
  EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[1].body, R"({"enabled":true})");
}

}  // namespace
}  // namespace murmurine::http
