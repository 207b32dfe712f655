// The analytics functions through the C interface, against a local service.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "murmurine/voice.h"
#include "support/test_api_server.h"
#include "support/test_env.h"

namespace {

using murmurine::testing::ScopedEnv;
using murmurine::testing::TempDataHome;
using murmurine::testing::TestApiServer;
using nlohmann::json;
using namespace std::chrono_literals;

// Each test runs in a process of its own, so the process-wide client is
// created by the test's first engine.
class AnalyticsInterface : public ::testing::Test {
 protected:
  // Waits for at least count requests, then parses every request received so far, so the result
  // can hold more than count bodies. A timeout only records a failure and the function still
  // returns, which is why callers index with at(): a missing body then throws instead of reading
  // past the end.
  std::vector<json> wait_for_bodies(std::size_t count) {
    EXPECT_TRUE(server_.wait_for_requests(count));
    std::vector<json> bodies;
    for (const auto& request : server_.requests()) bodies.push_back(json::parse(request.body));
    return bodies;
  }

  TempDataHome data_;
  TestApiServer server_;
  // The server must be declared above this member, because its address is read here and members
  // are initialised in order of declaration.
  ScopedEnv host_{"MURMURINE_ANALYTICS_HOST", server_.base_url()};
  ScopedEnv key_{"MURMURINE_ANALYTICS_PROJECT_KEY", "phc_TestProjectKey0123456789"};
};

TEST_F(AnalyticsInterface, NothingHappensBeforeTheFirstEngine) {
  // With no engine created yet there is no client, so these four calls return at once. The missing
  // state file shows that they left no trace on disk.
  voice_analytics_track_app_opened();
  voice_analytics_identify("ada@example.org");
  voice_analytics_reset_identity();
  voice_analytics_capture("early", "{}");
  EXPECT_FALSE(std::filesystem::exists(data_.product() / "analytics_state.json"));

  VoiceEngine* engine = voice_engine_create();
  EXPECT_FALSE(std::filesystem::exists(data_.product() / "analytics_state.json")) << "creation writes nothing";
  voice_analytics_capture("late", nullptr);
  const auto bodies = wait_for_bodies(1);
  EXPECT_EQ(bodies.at(0).at("event"), "late");
  // Exactly one request means that the early event was dropped and not held back until a client
  // existed.
  EXPECT_EQ(server_.requests().size(), 1u);
  voice_engine_destroy(engine);
}

TEST_F(AnalyticsInterface, CapturePropertiesFromText) {
  VoiceEngine* engine = voice_engine_create();
  // These three names are unusable and go first. The total of four bodies below counts only the
  // four events with proper names.
  voice_analytics_capture("", "{}");
  voice_analytics_capture(nullptr, "{}");
  voice_analytics_capture("\xFF", "{}");
  voice_analytics_capture("object", R"({"count":2,"device_key":"dk_secret"})");
  // Waiting here makes the "object" event request 0, which the search for the secret at the end of
  // the test relies on.
  const auto first = wait_for_bodies(1);
  voice_analytics_capture("array", "[1,2]");
  voice_analytics_capture("not json", "{oops");
  // The bad byte sits inside one value, yet the whole text is replaced by "{}", so not even the
  // key "a" survives.
  voice_analytics_capture("invalid", "{\"a\":\"\xFF\"}");
  auto bodies = wait_for_bodies(4);
  ASSERT_EQ(bodies.size(), 4u) << "an empty, NULL or invalid name sends nothing";
  const json fixed = {{"surface", "linux_app"}, {"app_version", "0.1.0"}};
  std::map<std::string, json> properties;
  // Keyed by event name, so the checks do not depend on the order in which the last three events
  // arrive.
  for (const auto& body : bodies) properties[body.at("event")] = body.at("properties");
  // The count is kept and the two fixed properties are added, while device_key is missing from the
  // result.
  EXPECT_EQ(properties.at("object"), (json{{"count", 2}, {"surface", "linux_app"}, {"app_version", "0.1.0"}}));
  EXPECT_EQ(properties.at("array"), fixed);
  EXPECT_EQ(properties.at("not json"), fixed);
  EXPECT_EQ(properties.at("invalid"), fixed);
  EXPECT_EQ(server_.requests().at(0).body.find("dk_secret"), std::string::npos);
  voice_engine_destroy(engine);
}

// Builds arrays nested to the given depth: 3 gives "[[[]]]".
std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(AnalyticsInterface, DeeplyNestedPropertiesCountAsUnusable) {
  VoiceEngine* engine = voice_engine_create();
  // The object is one level and the arrays are 63 more, which makes 64 levels, the deepest nesting
  // still kept. One more array makes 65, and the event is then sent with the fixed properties
  // alone.
  voice_analytics_capture("deepest kept", ("{\"a\":" + nested_arrays(63) + "}").c_str());
  const auto kept = wait_for_bodies(1).at(0);
  EXPECT_EQ(kept.at("properties").at("a"), json::parse(nested_arrays(63)));
  voice_analytics_capture("one too deep", ("{\"a\":" + nested_arrays(64) + "}").c_str());
  // This text has 100,000 brackets, so it also shows that nesting far past the limit ends in the
  // same fallback and not in a crash.
  voice_analytics_capture("far too deep", ("{\"a\":" + nested_arrays(50'000) + "}").c_str());
  std::map<std::string, json> properties;
  for (const auto& body : wait_for_bodies(3)) properties[body.at("event")] = body.at("properties");
  const json fixed = {{"surface", "linux_app"}, {"app_version", "0.1.0"}};
  EXPECT_EQ(properties.at("one too deep"), fixed);
  EXPECT_EQ(properties.at("far too deep"), fixed);
  voice_engine_destroy(engine);
}

TEST_F(AnalyticsInterface, IdentityPersistsAcrossIdentifyAndReset) {
  VoiceEngine* engine = voice_engine_create();
  voice_analytics_track_app_opened();
  const auto opened = wait_for_bodies(1).at(0);
  // Kept to check later that identify refers back to this anonymous id and that the reset replaces
  // it.
  const std::string anon_id = opened.at("distinct_id");
  EXPECT_EQ(opened.at("event"), "app_opened");
  EXPECT_EQ(opened.at("properties").at("is_first_open"), true);
  EXPECT_EQ(opened.at("api_key"), "phc_TestProjectKey0123456789");

  // A NULL email must send nothing; otherwise the second body below could be something other than
  // the identify event.
  voice_analytics_identify(nullptr);
  // The spaces around the address are there on purpose: the id expected below has none.
  voice_analytics_identify("  ada@example.org ");
  const auto identify = wait_for_bodies(2).at(1);
  EXPECT_EQ(identify.at("event"), "$identify");
  EXPECT_EQ(identify.at("distinct_id"), "ada@example.org");
  EXPECT_EQ(identify.at("properties").at("$anon_distinct_id"), anon_id);

  voice_analytics_reset_identity();
  voice_analytics_capture("after_reset", nullptr);
  const auto after = wait_for_bodies(3).at(2);
  // After the reset the event must carry neither the old anonymous id nor the email, so the reset
  // has to produce a new id.
  EXPECT_NE(after.at("distinct_id"), anon_id);
  EXPECT_NE(after.at("distinct_id"), "ada@example.org");
  voice_engine_destroy(engine);

  const json saved = json::parse(std::ifstream(data_.product() / "analytics_state.json"));
  // The file must hold the id that the last event carried, with the email cleared. The time of the
  // first opening is still there, so a reset does not erase it.
  EXPECT_EQ(saved.at("anon_id"), after.at("distinct_id"));
  EXPECT_TRUE(saved.at("identified_email").is_null());
  EXPECT_TRUE(saved.at("first_open_at").is_number_integer());
}

// A service on 127.0.0.1 that lets clients connect and never answers them.
class SilentHost {
 public:
  SilentHost() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Zero initialisation leaves the port at 0, which asks the system to pick a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The steps run in this order and stop at the first failure. getsockname comes last because it
    // overwrites the address with the port that was actually chosen. Nothing ever calls accept:
    // the kernel completes connections up to the backlog by itself, and clients then wait for an
    // answer.
    const bool listening = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                           ::listen(fd_, 128) == 0 &&
                           ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    EXPECT_TRUE(listening);
    port_ = ntohs(address.sin_port);
  }
  ~SilentHost() { ::close(fd_); }
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_;
  int port_ = 0;
};

// Events for a service that never answers wait on threads of their own: the
// user's requests start at once, long before the first event's send gives up.
TEST(AnalyticsSilentService, NeverDelaysAnApiRequest) {
  // The time the first event's send is taken to wait before giving up. The API request has to
  // arrive within it, or it might only have started once an event had timed out.
  constexpr auto kAnalyticsTimeOut = 5s;
  TempDataHome data;
  SilentHost silent;
  TestApiServer api;
  ScopedEnv host("MURMURINE_ANALYTICS_HOST", silent.base_url());
  ScopedEnv key("MURMURINE_ANALYTICS_PROJECT_KEY", "phc_TestProjectKey0123456789");
  ScopedEnv time_out("MURMURINE_REQUEST_TIMEOUT_MS", std::nullopt);
  VoiceEngine* engine = voice_engine_create();
  voice_set_cloud_device_key(engine, "dk_live_0123456789");

  // Taken before the first event, so time lost inside the capture calls counts against the limit
  // too.
  const auto sent_at = std::chrono::steady_clock::now();
  // What 20 quick starts of a recording send: a start and an end each.
  for (int capture = 0; capture < 20; ++capture) {
    // Two events per round make 40 in all, well below the backlog of 128 in SilentHost.
    voice_analytics_capture("recording_started", "{}");
    voice_analytics_capture("recording_cancelled", "{}");
  }
  voice_vocab_fetch(engine, api.base_url().c_str());
  // Only the rest of the five seconds remains for the wait: if the calls above took 200 ms, the
  // request has 4800 ms to arrive.
  const auto left = kAnalyticsTimeOut - (std::chrono::steady_clock::now() - sent_at);
  ASSERT_TRUE(api.wait_for_requests(1, std::chrono::duration_cast<std::chrono::milliseconds>(left)));
  EXPECT_EQ(api.requests().at(0).route, "GET /v1/dictionary");
  voice_engine_destroy(engine);
}

}  // namespace
