#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace murmurine::analytics {

// Who the user is and when the application was opened, kept in
// analytics_state.json in the product folder.
struct AnalyticsState {
  std::string anon_id{};                        // version-4 UUID, lower-case
  std::optional<std::int64_t> first_open_at{};  // Unix seconds
  std::optional<std::int64_t> last_open_at{};   // Unix seconds
  std::optional<std::string> identified_email{};

  bool operator==(const AnalyticsState&) const = default;
};

std::filesystem::path state_path();

// The stored state; a fresh one (new anonymous identifier, nothing else) when
// the file is missing, unreadable or unusable. An empty stored identifier is
// replaced, the rest kept. Never writes.
AnalyticsState load_state();

// Writes the state (it holds the e-mail address: private folder, file 0600,
// replaced atomically). Failures are ignored.
void save_state(const AnalyticsState& state);

// The file's form: pretty JSON, two-blank indent, members in fixed order,
// null for an absent value, no line end after the closing brace.
std::string state_json(const AnalyticsState& state);

// Strict in what is there: `anon_id` a text, the times integers, the e-mail
// a text (each optional one may be missing or null). A member given twice, a
// wrong type or anything but a JSON object gives nothing.
std::optional<AnalyticsState> parse_state(std::string_view text);

// A random version-4 UUID, e.g. "1b4e28ba-2fa1-41d2-883f-0016d3cca427".
std::string new_anon_id();

}  // namespace murmurine::analytics
