#pragma once

#include <string>

#include "events/emit.h"

namespace murmurine::stats {

// The user's statistics of a period ("today", "week", "month", "all"):
// statsLoaded with the server's answer, or statsError.
void fetch_stats(events::CallbackSlot callback, std::string base, std::string device_key, std::string period);
// The same broken down by day: dailyStatsLoaded, or statsError.
void fetch_daily_stats(events::CallbackSlot callback, std::string base, std::string device_key, std::string period);

}  // namespace murmurine::stats
