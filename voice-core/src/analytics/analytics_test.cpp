/*
 * Drives the analytics client with a sender that records events, then checks the real sender once
 * against a local test server. The fixture's client still saves through the real state functions,
 * so tests compare three things: the events recorded, the identity the client reports and the file
 * as load_state reads it. Taking the recorded events also empties the list, which lets each step
 * assert on its own events alone.
 */
#include "analytics/analytics.h"

#include <gtest/gtest.h>

#include <mutex>

#include "support/test_api_server.h"
#include "support/test_env.h"

namespace murmurine::analytics {
namespace {

using nlohmann::json;

// One call of the sender, with its arguments in the same order, so that push_back can fill it by
// position.
struct SentEvent {
  std::string event;
  std::string distinct_id;
  json properties;
};

// An analytics client whose events are kept here instead of sent.
class AnalyticsClient : public ::testing::Test {
 protected:
  // Each call replaces the client, so a reference from an earlier call must not be used
  // afterwards. The default identifier anon-1 lets tests tell the original identity from a
  // generated one.
  Analytics& client(AnalyticsState state = AnalyticsState{"anon-1"}) {
    client_ = std::make_unique<Analytics>(std::move(state), [this](std::string event, std::string id, json properties) {
      std::lock_guard lock(mutex_);
      sent_.push_back({std::move(event), std::move(id), std::move(properties)});
    });
    return *client_;
  }
  std::vector<SentEvent> take_sent() {
    std::lock_guard lock(mutex_);
    // Swaps in an empty list under the lock, so no event is returned twice.
    return std::exchange(sent_, {});
  }

  testing::TempDataHome data_;
  std::unique_ptr<Analytics> client_;
  std::mutex mutex_;
  std::vector<SentEvent> sent_;
};

TEST_F(AnalyticsClient, CaptureAddsFixedPropertiesAndDropsTheDeviceKey) {
  Analytics& analytics = client();
  // The caller's surface loses to the fixed one because the fixed properties are added last.
  analytics.capture("dictation_finished", {{"words", 12}, {"device_key", "secret"}, {"surface", "mine"}});
  // An array and a null are not objects, so both events go out with the fixed properties alone.
  analytics.capture("odd", json::array({1, 2}));
  analytics.capture("none", nullptr);
  const auto sent = take_sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].event, "dictation_finished");
  EXPECT_EQ(sent[0].distinct_id, "anon-1");
  EXPECT_EQ(sent[0].properties, (json{{"words", 12}, {"surface", "linux_app"}, {"app_version", "0.1.0"}}));
  const json fixed_only = {{"surface", "linux_app"}, {"app_version", "0.1.0"}};
  EXPECT_EQ(sent[1].properties, fixed_only);
  EXPECT_EQ(sent[2].properties, fixed_only);
  EXPECT_FALSE(std::filesystem::exists(state_path())) << "capture never saves";
}

TEST_F(AnalyticsClient, IdentifyTrimsSavesAndSendsOnlyOnChange) {
  Analytics& analytics = client();
  // The no-break space U+00A0 and the ideographic space U+3000 must be trimmed as well as ASCII
  // blanks. The next call then equals the stored address, and the third trims to nothing, so one
  // event remains.
  analytics.identify(" \t\u00A0ada@example.org\u3000\n");
  analytics.identify("ada@example.org");
  analytics.identify(" \u2003 ");
  auto sent = take_sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].event, "$identify");
  EXPECT_EQ(sent[0].distinct_id, "ada@example.org");
  // The comparison by text works because this JSON type keeps its members sorted by name, with $
  // before the letters.
  EXPECT_EQ(sent[0].properties.dump(),
            R"({"$anon_distinct_id":"anon-1","$set":{"email":"ada@example.org"},"app_version":"0.1.0",)"
            R"("surface":"linux_app"})");
  // Reads the file again, so this proves the save and not just the state in memory.
  EXPECT_EQ(load_state().identified_email, "ada@example.org");
  EXPECT_EQ(analytics.distinct_id(), "ada@example.org");

  analytics.identify("grace@example.org");
  sent = take_sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].distinct_id, "grace@example.org");
  EXPECT_EQ(load_state().identified_email, "grace@example.org");
}

TEST_F(AnalyticsClient, ResetStartsANewAnonymousIdentity) {
  Analytics& analytics = client();
  analytics.identify("ada@example.org");
  // Drops the $identify event so that the check below sees only what the reset sends.
  take_sent();
  analytics.reset_identity();
  EXPECT_TRUE(take_sent().empty()) << "a reset sends nothing";
  const AnalyticsState saved = load_state();
  EXPECT_EQ(saved.identified_email, std::nullopt);
  EXPECT_NE(saved.anon_id, "anon-1");
  EXPECT_EQ(analytics.distinct_id(), saved.anon_id);
  analytics.capture("after_reset", json::object());
  EXPECT_EQ(take_sent().at(0).distinct_id, saved.anon_id);
}

TEST_F(AnalyticsClient, OpeningsCountElapsedAndCalendarDays) {
  constexpr std::int64_t kDay = 86400;
  // A whole multiple of a day, hence exactly midnight UTC, which lets the offsets below fall on
  // either side of a day change.
  constexpr std::int64_t kMidnight = 19000 * kDay;
  struct Opening {
    const char* name;
    std::int64_t at;
    json app_opened;
    std::optional<json> user_returned;
  };
  // The last opening comes 259,140 s after the one before, which is 2 whole days elapsed, yet the
  // day number goes from 19000 to 19003, so user_returned says 3. Just after midnight, 180 s
  // elapsed give 0 days but 1 calendar day.
  const Opening openings[] = {
      {"first launch", kMidnight - 300, {{"days_since_first_open", 0}, {"is_first_open", true}}, std::nullopt},
      {"same day",
       kMidnight - 120,
       {{"days_since_first_open", 0}, {"is_first_open", false}, {"days_since_last_open", 0}},
       std::nullopt},
      {"just after midnight",
       kMidnight + 60,
       {{"days_since_first_open", 0}, {"is_first_open", false}, {"days_since_last_open", 0}},
       json{{"days_since_first_open", 0}, {"days_since_last_open", 1}}},
      {"three days later",
       kMidnight + 3 * kDay,
       {{"days_since_first_open", 3}, {"is_first_open", false}, {"days_since_last_open", 2}},
       json{{"days_since_first_open", 3}, {"days_since_last_open", 3}}},
  };
  // One client for all rows: each opening is measured against the previous one, so the order of
  // the rows matters.
  Analytics& analytics = client();
  for (const auto& opening : openings) {
    analytics.track_app_opened_at(opening.at);
    const auto sent = take_sent();
    ASSERT_EQ(sent.size(), opening.user_returned ? 2u : 1u) << opening.name;
    json expected = opening.app_opened;
    expected["surface"] = "linux_app";
    expected["app_version"] = "0.1.0";
    EXPECT_EQ(sent[0].event, "app_opened") << opening.name;
    EXPECT_EQ(sent[0].properties, expected) << opening.name;
    if (opening.user_returned) {
      EXPECT_EQ(sent[1].event, "user_returned") << opening.name;
      EXPECT_EQ(sent[1].properties.at("days_since_last_open"), opening.user_returned->at("days_since_last_open"));
    }
    EXPECT_EQ(load_state().last_open_at, opening.at) << opening.name;
  }
  // Later openings must leave the first time untouched.
  EXPECT_EQ(load_state().first_open_at, kMidnight - 300);
}

TEST_F(AnalyticsClient, ExtremeStoredTimesDoNotOverflow) {
  // The widest possible gap: INT64_MAX minus INT64_MIN is 2^64 - 1, which overflows a signed
  // subtraction but fits the unsigned distance exactly.
  Analytics& analytics = client(AnalyticsState{"anon-1", INT64_MIN, INT64_MIN});
  analytics.track_app_opened_at(INT64_MAX);
  const auto sent = take_sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].properties.at("days_since_first_open"), UINT64_MAX / 86400);
}

TEST(AnalyticsSend, PostsTheCaptureBodyToTheService) {
  testing::TestApiServer server;
  // Both settings must be in place before send_event, which asks for the host and key while it
  // builds the request.
  testing::ScopedEnv host("MURMURINE_ANALYTICS_HOST", server.base_url());
  testing::ScopedEnv key("MURMURINE_ANALYTICS_PROJECT_KEY", "phc_TestProjectKey0123456789");
  send_event("app_opened", "anon-1", {{"is_first_open", true}, {"surface", "linux_app"}});
  // The post happens on a send thread after send_event has returned, so the request has to be
  // waited for.
  ASSERT_TRUE(server.wait_for_requests(1));
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.route, "POST /capture/");
  EXPECT_EQ(request.header("Authorization"), std::nullopt);
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  EXPECT_EQ(request.body, R"({"api_key":"phc_TestProjectKey0123456789","distinct_id":"anon-1","event":"app_opened",)"
                          R"("properties":{"is_first_open":true,"surface":"linux_app"}})");
}

}  // namespace
}  // namespace murmurine::analytics
