#pragma once

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace murmurine::api {

// One endpoint of the API server or of the analytics service. Its name is the
// method and the path pattern, e.g. "DELETE /v1/dictionary/{id}", where
// "{id}" stands for one path segment.
struct ApiRoute {
  std::string name;
  std::string method;
  std::regex path;
};

// Every endpoint the engine speaks to.
const std::vector<ApiRoute>& api_routes();
// The endpoint that `method` and the raw `path` (escapes kept) reach; null
// when none does.
const ApiRoute* find_api_route(const std::string& method, const std::string& path);

// One part of a multipart/form-data body; a text field has no file name or type.
struct MultipartField {
  std::string name;
  std::string filename;
  std::string content_type;
  std::string content;
};

// The fields of a multipart/form-data body, in order.
std::vector<MultipartField> parse_multipart(std::string_view body, std::string_view content_type);

}  // namespace murmurine::api
