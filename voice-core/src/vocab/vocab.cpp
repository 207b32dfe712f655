/*
 * Turns each vocabulary operation into a description of one HTTP request and hands it to the
 * shared keyed-request starter, which takes over the callback and device key. The functions keep
 * no state of their own; they share one module constant, and outcomes travel through the callback.
 * Deletion first checks its identifier.
 */
#include "vocab/vocab.h"

#include "http/json_body.h"
#include "http/percent_encoding.h"
#include "requests/keyed_request.h"

namespace murmurine::vocab {
namespace {

using events::EventKind;
constexpr requests::Module kVocab{std::chrono::seconds(15), EventKind::VocabError};

}  // namespace

void fetch_entries(events::CallbackSlot callback, std::string base, std::string device_key) {
  requests::start_keyed_request(
      kVocab, std::move(callback), std::move(device_key),
      {.url = base + "/v1/dictionary", .success = EventKind::VocabLoaded, .failed = "Failed to load vocabulary hints"});
}

void add_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string word) {
  requests::start_keyed_request(kVocab, std::move(callback), std::move(device_key),
                                {.method = "POST",
                                 .url = base + "/v1/dictionary",
                                 .json_body = http::json_text({{"word", word}}),
                                 .success = EventKind::VocabEntryAdded,
                                 .failed = "Failed to add vocabulary hint"});
}

void delete_entry(events::CallbackSlot callback, std::string base, std::string device_key, std::string id) {
  // Comes before the callback is moved away, since the refusal needs it. An empty id would
  // otherwise leave the URL pointing at the collection path.
  if (requests::refuse_empty_identifier(kVocab, callback, id, "Failed to delete vocabulary hint")) return;
  // Built while id still holds its text, because id is moved into success_text below.
  std::string url = base + "/v1/dictionary/" + http::path_segment(id);
  requests::start_keyed_request(kVocab, std::move(callback), std::move(device_key),
                                {.method = "DELETE",
                                 .url = std::move(url),
                                 .success = EventKind::VocabEntryDeleted,
                                 .success_text = std::move(id),
                                 .failed = "Failed to delete vocabulary hint"});
}

}  // namespace murmurine::vocab
