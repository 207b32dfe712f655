/*
 * Keeps the analytics identity and opening times in one small JSON file. Loading runs the text
 * through a size limit, a UTF-8 check and parse_state, and falls back to a fresh state if one of
 * them fails. Saving goes the other way, through state_json and an atomic write. There is no
 * locking here, so callers that share a state must guard it themselves.
 */
#include "analytics/analytics_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "common/atomic_file.h"
#include "common/json_parse.h"
#include "common/product_dir.h"
#include "common/small_file.h"
#include "common/utf8.h"

namespace murmurine::analytics {
namespace {

using Json = nlohmann::json;
using Bytes = std::array<std::uint8_t, 16>;

// The real file is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxStateBytes = 1 << 20;

// Reads one optional member into `out`; false when it has the wrong type.
bool read_time(const Json& object, const char* name, std::optional<std::int64_t>& out) {
  const auto member = object.find(name);
  if (member == object.end() || member->is_null()) return true;
  // The parser stores non-negative integers as unsigned, so the range is checked before the signed
  // read below: 9223372036854775808 is one above the largest int64 and is refused instead of
  // wrapping to a negative time.
  if (member->is_number_unsigned()) {
    if (member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return false;
    }
  } else if (!member->is_number_integer()) {
    return false;
  }
  out = member->get<std::int64_t>();
  return true;
}

bool read_email(const Json& object, std::optional<std::string>& out) {
  const auto member = object.find("identified_email");
  if (member == object.end() || member->is_null()) return true;
  if (!member->is_string()) return false;
  out = member->get<std::string>();
  return true;
}

// Bytes from /dev/urandom; when it cannot be opened, the sub-second clock
// spread over the 16 bytes and mixed with a fixed mask.
Bytes random_bytes() {
  Bytes bytes{};
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so the loop continues at the offset reached; a
    // read interrupted by a signal is simply repeated.
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the bytes not obtained stay 0
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
  }
  static constexpr Bytes kMask = {0x00, 0x5b, 0x9e, 0x27, 0xc1, 0x3d, 0x84, 0xf6,
                                  0x19, 0xa2, 0x6e, 0xd0, 0x47, 0xb8, 0x0f, 0x73};
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // The remainder stays below 1,000,000,000 and so fits the 32-bit seed.
  const auto nanos = since_epoch.count() < 0 ? 0 : std::chrono::nanoseconds(since_epoch).count() % 1'000'000'000;
  const auto seed = static_cast<std::uint32_t>(nanos);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(seed >> (8 * (i % 4))) ^ kMask[i];
  }
  return bytes;
}

}  // namespace

std::filesystem::path state_path() { return product_dir() / "analytics_state.json"; }

AnalyticsState load_state() {
  std::optional<AnalyticsState> state;
  const std::optional<std::string> text = read_small_file(state_path(), kMaxStateBytes);
  // Checked before parsing, so text that is not UTF-8 counts as unusable like malformed JSON.
  if (text && is_valid_utf8(*text)) state = parse_state(*text);
  if (!state) state = AnalyticsState{};
  // Covers both the fresh state and a stored empty identifier. The new identifier is only in
  // memory until a caller saves the state.
  if (state->anon_id.empty()) state->anon_id = new_anon_id();
  return *state;
}

void save_state(const AnalyticsState& state) {
  if (ensure_product_dir()) (void)write_file_atomically(state_path(), state_json(state), 0600);
}

std::string state_json(const AnalyticsState& state) {
  nlohmann::ordered_json object;
  object["anon_id"] = state.anon_id;
  object["first_open_at"] = state.first_open_at ? nlohmann::ordered_json(*state.first_open_at) : nullptr;
  object["last_open_at"] = state.last_open_at ? nlohmann::ordered_json(*state.last_open_at) : nullptr;
  object["identified_email"] = state.identified_email ? nlohmann::ordered_json(*state.identified_email) : nullptr;
  // With the default strict handler, dump throws on a text that is not valid UTF-8; replace writes
  // U+FFFD for the bad bytes instead.
  return object.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<AnalyticsState> parse_state(std::string_view text) {
  const std::optional<Json> parsed = parse_json_without_duplicates(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const Json& object = *parsed;

  AnalyticsState state;
  const auto anon_id = object.find("anon_id");
  // The one mandatory member; an empty text passes here and is dealt with in load_state.
  if (anon_id == object.end() || !anon_id->is_string()) return std::nullopt;
  state.anon_id = anon_id->get<std::string>();
  if (!read_time(object, "first_open_at", state.first_open_at) ||
      !read_time(object, "last_open_at", state.last_open_at) || !read_email(object, state.identified_email)) {
    return std::nullopt;
  }
  return state;
}

std::string new_anon_id() {
  Bytes bytes = random_bytes();
  // Only the high half is replaced: 0xd7 becomes 0x47, so the third group starts with 4.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b: 0xff becomes 0xbf.
  bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before these bytes split the 32 digits into groups of 8, 4, 4, 4 and 12, 36
    // characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kHex[bytes[i] >> 4]);
    id.push_back(kHex[bytes[i] & 0x0F]);
  }
  return id;
}

}  // namespace murmurine::analytics
