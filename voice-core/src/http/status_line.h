#pragma once

#include <string>

namespace murmurine::http {

// The status as a status line shows it: "404 Not Found", or the code followed
// by "<unknown status code>" when the registry has no phrase for it.
std::string status_line(long status);

// 200 to 299.
inline bool is_success(long status) { return status >= 200 && status <= 299; }

}  // namespace murmurine::http
