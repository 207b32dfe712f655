/*
 * Builds the requests for total and for daily statistics and hands each one to the shared
 * keyed-request starter with its own success event and failure text. Both use one module setting,
 * so they have the same 15-second duration and error event.
 */
#include "stats/stats.h"

#include "http/percent_encoding.h"
#include "requests/keyed_request.h"

namespace murmurine::stats {
namespace {

using events::EventKind;
constexpr requests::Module kStats{std::chrono::seconds(15), EventKind::StatsError};

}  // namespace

void fetch_stats(events::CallbackSlot callback, std::string base, std::string device_key, std::string period) {
  // The period is percent-encoded because it lands in the query string, where a raw '&' would end
  // the value early.
  requests::start_keyed_request(kStats, std::move(callback), std::move(device_key),
                                {.url = base + "/v1/stats?period=" + http::percent_encode(period),
                                 .success = EventKind::StatsLoaded,
                                 .failed = "Failed to load stats"});
}

void fetch_daily_stats(events::CallbackSlot callback, std::string base, std::string device_key, std::string period) {
  requests::start_keyed_request(kStats, std::move(callback), std::move(device_key),
                                {.url = base + "/v1/stats/daily?period=" + http::percent_encode(period),
                                 .success = EventKind::DailyStatsLoaded,
                                 .failed = "Failed to load daily stats"});
}

}  // namespace murmurine::stats
