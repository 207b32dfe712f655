/*
 * Describes each preference operation as a KeyedCall and leaves sending and event delivery to
 * start_keyed_request. The functions return nothing; the result comes later as an event through
 * the callback slot. Operations on one preference first refuse an empty identifier, then build
 * their URL through preference_url.
 */
#include "preferences/preferences.h"

#include "http/json_body.h"
#include "http/percent_encoding.h"
#include "requests/keyed_request.h"

namespace murmurine::preferences {
namespace {

using events::EventKind;
// The 15 s bound the wait for the headers and then, separately, the reading of the body, so a
// fetch can take nearly 30 s once it runs.
constexpr requests::Module kPreferences{std::chrono::seconds(15), EventKind::PreferencesError};

// The identifier is escaped here, so callers pass it raw: "a/b" gives "/v1/preferences/a%2Fb"
// after the base.
std::string preference_url(const std::string& base, const std::string& id) {
  return base + "/v1/preferences/" + http::path_segment(id);
}

}  // namespace

void fetch_preferences(events::CallbackSlot callback, std::string base, std::string device_key) {
  requests::start_keyed_request(kPreferences, std::move(callback), std::move(device_key),
                                {.url = base + "/v1/preferences",
                                 .success = EventKind::PreferencesLoaded,
                                 .failed = "Failed to load preferences"});
}

void save_preference(events::CallbackSlot callback, std::string base, std::string device_key, std::string key,
                     std::string value) {
  requests::start_keyed_request(kPreferences, std::move(callback), std::move(device_key),
                                {.method = "POST",
                                 .url = base + "/v1/preferences",
                                 .json_body = http::json_text({{"key", key}, {"value", value}}),
                                 .success = EventKind::PreferenceSaved,
                                 .failed = "Failed to save preference"});
}

void delete_preference(events::CallbackSlot callback, std::string base, std::string device_key, std::string id) {
  // Must run while the callback is still held, before it is moved into the request. An empty id
  // would otherwise address "/v1/preferences/".
  if (requests::refuse_empty_identifier(kPreferences, callback, id, "Failed to delete preference")) return;
  // Built before id is moved into success_text: the URL needs the escaped form, the event carries
  // the identifier as passed in.
  std::string url = preference_url(base, id);
  requests::start_keyed_request(kPreferences, std::move(callback), std::move(device_key),
                                {.method = "DELETE",
                                 .url = std::move(url),
                                 .success = EventKind::PreferenceDeleted,
                                 .success_text = std::move(id),
                                 .failed = "Failed to delete preference"});
}

void toggle_preference(events::CallbackSlot callback, std::string base, std::string device_key, std::string id,
                       bool enabled) {
  if (requests::refuse_empty_identifier(kPreferences, callback, id, "Failed to toggle preference")) return;
  requests::start_keyed_request(kPreferences, std::move(callback), std::move(device_key),
                                {.method = "PATCH",
                                 .url = preference_url(base, id) + "/toggle",
                                 .json_body = http::enabled_body(enabled),
                                 .success = EventKind::PreferenceToggled,
                                 .failed = "Failed to toggle preference"});
}

}  // namespace murmurine::preferences
