/*
 * Turns the three dictionary operations into HTTP requests on one REST path. The functions
 * describe method, URL, body and events, then pass callback and device key to
 * `start_keyed_request`, which takes over from there. Outcomes are reported as events, as nothing
 * is returned.
 */
#include "dictionary/dictionary.h"

#include "http/json_body.h"
#include "http/percent_encoding.h"
#include "requests/keyed_request.h"

namespace murmurine::dictionary {
namespace {

using events::EventKind;
// Shared by all three operations, so a change here affects each of them.
constexpr requests::Module kDictionary{std::chrono::seconds(15), EventKind::DictionaryError};

}  // namespace

void fetch_entries(events::CallbackSlot callback, std::string base, std::string device_key) {
  // The path is appended as is, so a `base` ending in a slash would produce a double slash.
  requests::start_keyed_request(kDictionary, std::move(callback), std::move(device_key),
                                {.url = base + "/v1/dictionary/replacements",
                                 .success = EventKind::DictionaryLoaded,
                                 .failed = "Failed to load dictionary"});
}

void add_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string match_text,
               std::string replacement) {
  requests::start_keyed_request(
      kDictionary, std::move(callback), std::move(device_key),
      {.method = "POST",
       .url = base + "/v1/dictionary/replacements",
       .json_body = http::json_text({{"match_text", match_text}, {"replacement", replacement}}),
       .success = EventKind::DictionaryEntryAdded,
       .failed = "Failed to add entry"});
}

void delete_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string id) {
  // Must come before the moves below, while `callback` and `id` are still intact.
  if (requests::refuse_empty_identifier(kDictionary, callback, id, "Failed to delete entry")) return;
  // Reads `id` before it is moved into `success_text`.
  std::string url = base + "/v1/dictionary/replacements/" + http::path_segment(id);
  requests::start_keyed_request(kDictionary, std::move(callback), std::move(device_key),
                                {.method = "DELETE",
                                 .url = std::move(url),
                                 .success = EventKind::DictionaryEntryDeleted,
                                 .success_text = std::move(id),
                                 .failed = "Failed to delete entry"});
}

}  // namespace murmurine::dictionary
