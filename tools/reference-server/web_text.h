#pragma once

#include <map>
#include <string>
#include <string_view>

namespace murmurine::reference {

// Text as it travels on the web: percent-encoding of URL parts, form bodies,
// HTML escaping and base64url, so that visitor input never changes a page or
// an address.
std::string percent_encode(std::string_view text);
// The fields of an application/x-www-form-urlencoded body or a query string.
std::map<std::string, std::string> parse_form(std::string_view body);
std::string html_escape(std::string_view text);
std::string base64url(std::string_view bytes);

}  // namespace murmurine::reference
