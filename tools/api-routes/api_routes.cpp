/*
 * Holds a fixed table of endpoints, finds the one that a method and path reach, and splits
 * multipart bodies into fields. The table's text lines become ApiRoute entries with compiled
 * patterns on first use, and lookups then walk them in table order. Multipart parsing is separate:
 * it takes the boundary from the content type, cuts the body at the delimiters and reads the
 * headers of each part it cuts out.
 */
#include "api_routes.h"

#include <strings.h>

namespace murmurine::api {
namespace {

// Every endpoint of the API server and of the analytics service.
constexpr const char* kRoutes[] = {
    "POST /v1/dictation",
    "POST /api/auth/google",
    "GET /api/auth/claims",
    "POST /api/auth/logout",
    "GET /v1/stats",
    "GET /v1/stats/daily",
    "GET /v1/history",
    "POST /v1/feedback",
    "GET /v1/dictionary",
    "POST /v1/dictionary",
    "DELETE /v1/dictionary/{id}",
    "GET /v1/dictionary/replacements",
    "POST /v1/dictionary/replacements",
    "DELETE /v1/dictionary/replacements/{id}",
    "GET /v1/preferences",
    "POST /v1/preferences",
    "DELETE /v1/preferences/{id}",
    "PATCH /v1/preferences/{id}/toggle",
    "GET /v1/actions",
    "PUT /v1/actions/{id}",
    "POST /capture/",
};

// A path pattern as a regular expression over the raw path: "{id}" is one
// segment, so an escaped slash stays inside it.
std::regex path_regex(std::string pattern) {
  // A dot is escaped so that it matches itself alone. "/v1/dictionary/{id}" becomes
  // "/v1/dictionary/[^/]+", which matches "/v1/dictionary/a%2Fb" but not "/v1/dictionary/a/b".
  pattern = std::regex_replace(pattern, std::regex(R"([.])"), R"(\.)");
  return std::regex(std::regex_replace(pattern, std::regex(R"(\{id\})"), "[^/]+"));
}

std::string parameter(std::string_view header, std::string_view name) {
  const std::string key = std::string(name) + "=";
  std::size_t at = header.find(key);
  if (at == std::string_view::npos) return {};
  std::string_view value = header.substr(at + key.size());
  // A quoted value runs to the next quote and may hold blanks and semicolons; a bare one ends at
  // the first semicolon, blank or carriage return.
  if (!value.empty() && value.front() == '"') {
    value.remove_prefix(1);
    return std::string(value.substr(0, value.find('"')));
  }
  return std::string(value.substr(0, value.find_first_of("; \r")));
}

MultipartField parse_part(std::string_view head, std::string content) {
  MultipartField field;
  field.content = std::move(content);
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = head.find("\r\n", start);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = head.substr(start, end - start);
    // Header names are compared without regard to case; 20 and 13 are the lengths of the two names
    // with their colons.
    if (::strncasecmp(line.data(), "Content-Disposition:", 20) == 0) {
      field.name = parameter(line, "name");
      field.filename = parameter(line, "filename");
    } else if (::strncasecmp(line.data(), "Content-Type:", 13) == 0) {
      std::string_view type = line.substr(13);
      while (!type.empty() && type.front() == ' ') type.remove_prefix(1);
      field.content_type = std::string(type);
    }
    // After the last line, end equals the head's size, so start passes it and the loop ends.
    start = end + 2;
  }
  return field;
}

}  // namespace

const std::vector<ApiRoute>& api_routes() {
  // Built once, on the first call, because compiling the patterns is costly. The vector never
  // changes afterwards, so the pointers that find_api_route() returns stay valid.
  static const std::vector<ApiRoute> routes = [] {
    std::vector<ApiRoute> made;
    for (const char* name : kRoutes) {
      const std::string route(name);
      const std::size_t blank = route.find(' ');
      made.push_back({route, route.substr(0, blank), path_regex(route.substr(blank + 1))});
    }
    return made;
  }();
  return routes;
}

const ApiRoute* find_api_route(const std::string& method, const std::string& path) {
  for (const ApiRoute& route : api_routes()) {
    // The pattern must match the whole path, so "/v1/stats/daily" does not reach "/v1/stats".
    if (route.method == method && std::regex_match(path, route.path)) return &route;
  }
  return nullptr;
}

std::vector<MultipartField> parse_multipart(std::string_view body, std::string_view content_type) {
  std::vector<MultipartField> fields;
  const std::string boundary = parameter(content_type, "boundary");
  if (boundary.empty()) return fields;
  const std::string delimiter = "--" + boundary;
  std::size_t at = body.find(delimiter);
  while (at != std::string_view::npos) {
    at += delimiter.size();
    if (body.substr(at, 2) == "--") break;  // closing delimiter
    const std::size_t head_start = at + 2;  // after CRLF
    const std::size_t head_end = body.find("\r\n\r\n", head_start);
    // A part without a blank line after its headers, or without a following delimiter, ends the
    // parsing; the fields read before it are kept.
    if (head_end == std::string_view::npos) break;
    // The CRLF before a delimiter belongs to the delimiter, not to the content. An empty part has
    // it right at head_end + 4, which gives a content length of 0.
    const std::size_t next = body.find("\r\n" + delimiter, head_end + 4);
    if (next == std::string_view::npos) break;
    fields.push_back(parse_part(body.substr(head_start, head_end - head_start),
                                std::string(body.substr(head_end + 4, next - head_end - 4))));
    // Skips that CRLF, so that at stands on the delimiter again, as the top of the loop expects.
    at = next + 2;
  }
  return fields;
}

}  // namespace murmurine::api
