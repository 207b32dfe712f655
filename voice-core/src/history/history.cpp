#include "history/history.h"

#include "http/keyed_request.h"
#include "http/percent_encoding.h"

namespace murmurine::history {
namespace {

using engine::EventKind;
constexpr http::Module kHistory{std::chrono::seconds(15), EventKind::HistoryError};

}  // namespace

void fetch_history(engine::CallbackSlot callback, std::string base, std::string device_key, std::string cursor,
                   std::string mode, std::uint32_t limit) {
  std::string url = base + "/v1/history?limit=" + std::to_string(limit);
  if (!cursor.empty()) url += "&cursor=" + http::percent_encode(cursor);
  if (!mode.empty()) url += "&mode=" + http::percent_encode(mode);
  http::start_keyed_request(
      kHistory, std::move(callback), std::move(device_key),
      {.url = std::move(url), .success = EventKind::HistoryLoaded, .failed = "Failed to load history"});
}

}  // namespace murmurine::history
