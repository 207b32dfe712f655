#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace murmurine {

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes with every ill-formed part replaced by U+FFFD (one per maximal
// ill-formed subpart, as decoders of the Encoding standard do).
std::string to_valid_utf8(std::string_view bytes);

// The text without Unicode White_Space at either end (blanks, tabs, line
// ends, no-break and ideographic spaces, ...).
std::string_view trim_white_space(std::string_view text);

// The C text as a string when it is valid UTF-8, otherwise the substitute.
// `text` must not be NULL.
std::string utf8_or(const char* text, std::string_view substitute);

// The C text when it is non-NULL and valid UTF-8; otherwise nothing.
std::optional<std::string> optional_utf8(const char* text);

// The C text when it is non-NULL, non-empty and valid UTF-8; otherwise nothing.
std::optional<std::string> non_empty_utf8(const char* text);

}  // namespace murmurine
