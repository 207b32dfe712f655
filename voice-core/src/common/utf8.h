#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace murmurine {

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The C text as a string when it is valid UTF-8, otherwise the substitute.
// `text` must not be NULL.
std::string utf8_or(const char* text, std::string_view substitute);

// The C text when it is non-NULL, non-empty and valid UTF-8; otherwise nothing.
std::optional<std::string> non_empty_utf8(const char* text);

}  // namespace murmurine
