#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "analytics/analytics_state.h"

namespace murmurine::analytics {

// Event properties nested deeper than this many arrays and objects are not
// usable, like properties that are not JSON.
inline constexpr int kMaxPropertiesDepth = 64;

// Hands one event to the analytics service (send_event in production).
using Sender = std::function<void(std::string event, std::string distinct_id, nlohmann::json properties)>;

// The process-wide analytics client: who the user is (an anonymous
// identifier, or the e-mail address once identified) and when the
// application was opened. Every event gets the properties "surface" and
// "app_version" and is sent fire and forget.
//
// Threads: any; `state_` is guarded by `mutex_`, and saves happen under the
// write lock so that the file always holds a state that was current. Events
// are sent after the lock is released.
class Analytics {
 public:
  explicit Analytics(AnalyticsState state, Sender send = nullptr);

  // Sends `event`: object properties lose "device_key" and get the fixed
  // properties; any other value is replaced by the fixed properties alone.
  void capture(std::string event, nlohmann::json properties);
  // Ties the anonymous user to the trimmed address and sends "$identify";
  // an empty or unchanged address does nothing.
  void identify(std::string_view email);
  // Forgets the address and starts a new anonymous identity; sends nothing.
  void reset_identity();
  // Records an opening now and sends "app_opened" (and "user_returned" on a
  // new UTC day).
  void track_app_opened();
  void track_app_opened_at(std::int64_t now);

  // The e-mail address when identified, else the anonymous identifier.
  std::string distinct_id() const;

 private:
  mutable std::shared_mutex mutex_;
  AnalyticsState state_;  // guarded by mutex_
  const Sender send_;
};

// Creates the process-wide client from the stored state, once; later calls
// return at once. Thread-safe.
void init();
// The client, or nullptr before init.
Analytics* instance();

// Posts the event to the analytics service's /capture/ on one of the few
// threads of the analytics sends (never a request thread), giving up after
// 5 s (or MURMURINE_REQUEST_TIMEOUT_MS when shorter); the result is dropped
// unread and nothing is reported, nor an event dropped because the sends
// already waiting are too many, nor a send that no thread could make.
void send_event(std::string event, std::string distinct_id, nlohmann::json properties);

}  // namespace murmurine::analytics
