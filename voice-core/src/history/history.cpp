/*
 * Builds the query for one page of history and hands it to the shared keyed request code, which
 * gets the event kinds for success and failure.
 */
#include "history/history.h"

#include "http/percent_encoding.h"
#include "requests/keyed_request.h"

namespace murmurine::history {
namespace {

using events::EventKind;
constexpr requests::Module kHistory{std::chrono::seconds(15), EventKind::HistoryError};

}  // namespace

void fetch_history(events::CallbackSlot callback, std::string base, std::string device_key, std::string cursor,
                   std::string mode, std::uint32_t limit) {
  // The limit is sent as given, even 0. A limit of 20 with mode "dictation" and no cursor gives
  // /v1/history?limit=20&mode=dictation.
  std::string url = base + "/v1/history?limit=" + std::to_string(limit);
  // Encoded so that a character such as & inside the cursor cannot start another parameter.
  if (!cursor.empty()) url += "&cursor=" + http::percent_encode(cursor);
  if (!mode.empty()) url += "&mode=" + http::percent_encode(mode);
  requests::start_keyed_request(
      kHistory, std::move(callback), std::move(device_key),
      {.url = std::move(url), .success = EventKind::HistoryLoaded, .failed = "Failed to load history"});
}

}  // namespace murmurine::history
