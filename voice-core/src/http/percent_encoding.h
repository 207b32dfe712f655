#pragma once

#include <string>
#include <string_view>

namespace murmurine::http {

// Escapes every byte outside the unreserved characters of RFC 3986 (letters,
// digits, "-", ".", "_", "~") as %XX, so that the text fills exactly one path
// segment or one query value and never adds a segment, pair or fragment.
std::string percent_encode(std::string_view text);

// An identifier as one path segment: percent_encode, except that a whole "."
// or ".." is escaped too ("%2E", "%2E%2E"). Left as they are, URL
// normalisation would resolve them as dot segments and send the request to
// another resource (a delete of "/v1/dictionary/.." would go to "/v1/").
std::string path_segment(std::string_view identifier);

}  // namespace murmurine::http
