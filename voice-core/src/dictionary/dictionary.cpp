#include "dictionary/dictionary.h"

#include "http/json_body.h"
#include "http/keyed_request.h"
#include "http/percent_encoding.h"

namespace murmurine::dictionary {
namespace {

using engine::EventKind;
constexpr http::Module kDictionary{std::chrono::seconds(15), EventKind::DictionaryError};

}  // namespace

void fetch_entries(engine::CallbackSlot callback, std::string base, std::string device_key) {
  http::start_keyed_request(kDictionary, std::move(callback), std::move(device_key),
                            {.url = base + "/v1/dictionary/replacements",
                             .success = EventKind::DictionaryLoaded,
                             .failed = "Failed to load dictionary"});
}

void add_entry(engine::CallbackSlot callback, std::string base, std::string device_key, std::string match_text,
               std::string replacement) {
  http::start_keyed_request(kDictionary, std::move(callback), std::move(device_key),
                            {.method = "POST",
                             .url = base + "/v1/dictionary/replacements",
                             .json_body = http::json_text({{"match_text", match_text}, {"replacement", replacement}}),
                             .success = EventKind::DictionaryEntryAdded,
                             .failed = "Failed to add entry"});
}

void delete_entry(engine::CallbackSlot callback, std::string base, std::string device_key, std::string id) {
  if (http::refuse_empty_identifier(kDictionary, callback, id, "Failed to delete entry")) return;
  std::string url = base + "/v1/dictionary/replacements/" + http::path_segment(id);
  http::start_keyed_request(kDictionary, std::move(callback), std::move(device_key),
                            {.method = "DELETE",
                             .url = std::move(url),
                             .success = EventKind::DictionaryEntryDeleted,
                             .success_text = std::move(id),
                             .failed = "Failed to delete entry"});
}

}  // namespace murmurine::dictionary
