#include "analytics/analytics.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

#include "build_settings_values.h"
#include "common/build_settings.h"
#include "common/task_runner.h"
#include "common/utf8.h"
#include "http/client.h"
#include "http/json_body.h"
#include "http/time_out.h"

namespace murmurine::analytics {
namespace {

using Json = nlohmann::json;
constexpr std::int64_t kDaySeconds = 86400;
// Events are worth little next to the user's requests: a send that the
// service leaves unanswered gives up soon, and a few threads of their own
// carry them, so a slow service never holds a request thread. Events beyond
// what those threads and their queue can take are dropped.
constexpr std::chrono::seconds kTimeOut{5};
constexpr std::size_t kSendThreads = 2;
constexpr std::size_t kMostWaitingSends = 32;

TaskRunner& send_runner() {
  // Never destroyed: detached threads may still run at exit.
  static TaskRunner* const runner = new TaskRunner(kSendThreads, kMostWaitingSends);
  return *runner;
}

void add_fixed_properties(Json& properties) {
  properties["surface"] = "linux_app";
  properties["app_version"] = MURMURINE_VERSION;
}

// |a - b| without overflow, whatever the stored times hold.
std::uint64_t distance(std::int64_t a, std::int64_t b) {
  const auto ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
  return a >= b ? ua - ub : ub - ua;
}

std::int64_t unix_now() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return seconds < 0 ? 0 : seconds;
}

std::atomic<Analytics*> the_client{nullptr};

}  // namespace

Analytics::Analytics(AnalyticsState state, Sender send)
    : state_(std::move(state)), send_(send ? std::move(send) : Sender(send_event)) {}

std::string Analytics::distinct_id() const {
  std::shared_lock lock(mutex_);
  return state_.identified_email ? *state_.identified_email : state_.anon_id;
}

void Analytics::capture(std::string event, Json properties) {
  if (properties.is_object()) {
    properties.erase("device_key");
  } else {
    properties = Json::object();
  }
  add_fixed_properties(properties);
  send_(std::move(event), distinct_id(), std::move(properties));
}

void Analytics::identify(std::string_view email) {
  const std::string trimmed(trim_white_space(email));
  if (trimmed.empty()) return;
  std::string anon_id;
  {
    std::unique_lock lock(mutex_);
    if (state_.identified_email == trimmed) return;
    anon_id = state_.anon_id;
    state_.identified_email = trimmed;
    save_state(state_);
  }
  Json properties = {{"$anon_distinct_id", anon_id}, {"$set", {{"email", trimmed}}}};
  add_fixed_properties(properties);
  send_("$identify", trimmed, std::move(properties));
}

void Analytics::reset_identity() {
  std::unique_lock lock(mutex_);
  state_.identified_email.reset();
  state_.anon_id = new_anon_id();
  save_state(state_);
}

void Analytics::track_app_opened() { track_app_opened_at(unix_now()); }

void Analytics::track_app_opened_at(std::int64_t now) {
  bool first_open = false;
  std::int64_t first_open_at = now;
  std::optional<std::int64_t> previous;
  {
    std::unique_lock lock(mutex_);
    first_open = !state_.first_open_at;
    if (first_open) state_.first_open_at = now;
    first_open_at = *state_.first_open_at;
    previous = state_.last_open_at;
    state_.last_open_at = now;
    save_state(state_);
  }
  const std::uint64_t days_since_first_open = distance(now, first_open_at) / kDaySeconds;
  Json opened = {{"days_since_first_open", days_since_first_open}, {"is_first_open", first_open}};
  if (previous) opened["days_since_last_open"] = distance(now, *previous) / kDaySeconds;
  capture("app_opened", std::move(opened));

  // Calendar days (UTC), so this count may exceed the elapsed one above by one.
  if (previous && now / kDaySeconds > *previous / kDaySeconds) {
    capture("user_returned", {{"days_since_first_open", days_since_first_open},
                              {"days_since_last_open", now / kDaySeconds - *previous / kDaySeconds}});
  }
}

void init() {
  static std::once_flag once;
  // Lives to the end of the process; engines come and go around it.
  std::call_once(once, [] { the_client.store(new Analytics(load_state()), std::memory_order_release); });
}

Analytics* instance() { return the_client.load(std::memory_order_acquire); }

void send_event(std::string event, std::string distinct_id, Json properties) {
  const Json body = {{"api_key", settings::analytics_project_key()},
                     {"distinct_id", std::move(distinct_id)},
                     {"event", std::move(event)},
                     {"properties", std::move(properties)}};
  http::Request request{.method = "POST",
                        .url = settings::analytics_host() + "/capture/",
                        .json_body = http::json_text(body),
                        .body_use = http::BodyUse::Skip,
                        .time_out = std::min(http::time_out(kTimeOut), std::chrono::milliseconds(kTimeOut)),
                        .time_out_scope = http::TimeOutScope::WholeExchange};
  send_runner().submit([request = std::move(request)] { http::exchange(request); }, [](const std::string&) {});
}

}  // namespace murmurine::analytics
