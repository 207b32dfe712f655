// The analytics functions of the C interface; they act on the process-wide
// client and do nothing before the first engine has created it.

#include "analytics/analytics.h"

#include <nlohmann/json.hpp>

#include "common/json_parse.h"
#include "common/utf8.h"
#include "guard.h"
#include "murmurine/voice.h"

using murmurine::analytics::Analytics;
using murmurine::ffi::guarded;

namespace {

// Builds the properties for one event and falls back to an empty object instead of failing: for a
// NULL pointer, and when the parser gives no value. Text that is not valid UTF-8 is swapped as a
// whole for "{}" before parsing.
nlohmann::json properties_from(const char* properties_json) {
  if (properties_json == nullptr) return nlohmann::json::object();
  // The depth limit counts the outer object: in the tests an object holding 63 nested arrays is
  // kept, and one holding 64 is not.
  return murmurine::parse_json_within_depth(murmurine::utf8_or(properties_json, "{}"),
                                            murmurine::analytics::kMaxPropertiesDepth)
      .value_or(nlohmann::json::object());
}

}  // namespace

extern "C" {

void voice_analytics_capture(const char* event, const char* properties_json) {
  guarded(__func__, [&] {
    Analytics* client = murmurine::analytics::instance();
    std::optional<std::string> name = murmurine::non_empty_utf8(event);
    // Both checks come before the capture, so an unusable name costs no parsing of the properties.
    if (client == nullptr || !name) return;
    client->capture(std::move(*name), properties_from(properties_json));
  });
}

void voice_analytics_identify(const char* email) {
  guarded(__func__, [&] {
    Analytics* client = murmurine::analytics::instance();
    // A NULL email stops here, while one that is not valid UTF-8 still reaches identify as the
    // substitute text.
    if (client == nullptr || email == nullptr) return;
    client->identify(murmurine::utf8_or(email, ""));
  });
}

void voice_analytics_reset_identity(void) {
  guarded(__func__, [] {
    if (Analytics* client = murmurine::analytics::instance()) client->reset_identity();
  });
}

void voice_analytics_track_app_opened(void) {
  guarded(__func__, [] {
    if (Analytics* client = murmurine::analytics::instance()) client->track_app_opened();
  });
}

}  // extern "C"
