#include "http/body_text.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "common/utf8.h"

namespace murmurine::http {
namespace {

std::string lower(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// The charset parameter of a media type, lower-case and unquoted; empty when absent.
std::string charset_of(std::string_view content_type) {
  const std::string lowered = lower(content_type);
  std::size_t at = lowered.find("charset=");
  if (at == std::string::npos) return {};
  std::string_view value = std::string_view(lowered).substr(at + 8);
  value = value.substr(0, value.find(';'));
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// Converts with iconv; an undecodable byte becomes U+FFFD and decoding goes on
// after it. Returns false when iconv does not know the charset.
bool decode_with_iconv(std::string_view bytes, const std::string& charset, std::string& text) {
  iconv_t converter = ::iconv_open("UTF-8", charset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char buffer[4096];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = ::iconv(converter, &in, &in_left, &out, &out_left);
    text.append(buffer, static_cast<std::size_t>(out - buffer));
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    text.append("\uFFFD");
    if (errno == EINVAL) break;  // incomplete sequence at the end
    ++in;
    --in_left;
  }
  ::iconv_close(converter);
  return true;
}

}  // namespace

std::string body_text(std::string_view bytes, std::string_view content_type) {
  const std::string charset = charset_of(content_type);
  if (charset.empty() || charset == "utf-8" || charset == "utf8") return to_valid_utf8(bytes);
  std::string text;
  if (!decode_with_iconv(bytes, charset, text)) return to_valid_utf8(bytes);
  return text;
}

}  // namespace murmurine::http
