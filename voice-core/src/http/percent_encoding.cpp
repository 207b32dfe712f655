/*
 * Escapes text byte by byte for URLs; path_segment adds the two whole-text cases that a rule for
 * single bytes cannot see.
 */
#include "http/percent_encoding.h"

namespace murmurine::http {
namespace {

bool is_unreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string percent_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // A plain char may be signed, and a negative value would index outside kHex. As unsigned, 0xC3
    // splits into 12 and 3 and gives "%C3".
    const auto byte = static_cast<unsigned char>(c);
    if (is_unreserved(byte)) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

std::string path_segment(std::string_view identifier) {
  if (identifier == ".") return "%2E";
  if (identifier == "..") return "%2E%2E";
  return percent_encode(identifier);
}

}  // namespace murmurine::http
