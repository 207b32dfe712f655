#include "vocab/vocab.h"

#include "http/json_body.h"
#include "http/keyed_request.h"
#include "http/percent_encoding.h"

namespace murmurine::vocab {
namespace {

using engine::EventKind;
constexpr http::Module kVocab{std::chrono::seconds(15), EventKind::VocabError};

}  // namespace

void fetch_entries(engine::CallbackSlot callback, std::string base, std::string device_key) {
  http::start_keyed_request(
      kVocab, std::move(callback), std::move(device_key),
      {.url = base + "/v1/dictionary", .success = EventKind::VocabLoaded, .failed = "Failed to load vocabulary hints"});
}

void add_entry(engine::CallbackSlot callback, std::string base, std::string device_key, std::string word) {
  http::start_keyed_request(kVocab, std::move(callback), std::move(device_key),
                            {.method = "POST",
                             .url = base + "/v1/dictionary",
                             .json_body = http::json_text({{"word", word}}),
                             .success = EventKind::VocabEntryAdded,
                             .failed = "Failed to add vocabulary hint"});
}

void delete_entry(engine::CallbackSlot callback, std::string base, std::string device_key, std::string id) {
  if (http::refuse_empty_identifier(kVocab, callback, id, "Failed to delete vocabulary hint")) return;
  std::string url = base + "/v1/dictionary/" + http::path_segment(id);
  http::start_keyed_request(kVocab, std::move(callback), std::move(device_key),
                            {.method = "DELETE",
                             .url = std::move(url),
                             .success = EventKind::VocabEntryDeleted,
                             .success_text = std::move(id),
                             .failed = "Failed to delete vocabulary hint"});
}

}  // namespace murmurine::vocab
