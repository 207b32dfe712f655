#pragma once

#include <string>
#include <string_view>

namespace murmurine::http {

// An answer body as text: decoded from the charset that the Content-Type
// names (UTF-8 when it names none, or one this system cannot decode), with
// every byte sequence that does not decode replaced by U+FFFD.
std::string body_text(std::string_view bytes, std::string_view content_type);

}  // namespace murmurine::http
