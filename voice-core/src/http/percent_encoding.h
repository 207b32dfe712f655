#pragma once

#include <string>
#include <string_view>

namespace murmurine::http {

// Escapes every byte outside the unreserved characters of RFC 3986 (letters,
// digits, "-", ".", "_", "~") as %XX, so that the text fills exactly one path
// segment or one query value and never adds a segment, pair or fragment.
std::string percent_encode(std::string_view text);

}  // namespace murmurine::http
