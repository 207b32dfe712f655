/*
 * Prepares failure texts for printing by limiting their length and replacing bytes that would not
 * display.
 */
#include "vad/onnx/result.h"

#include "common/utf8.h"

namespace murmurine::vad::onnx {

namespace {

constexpr std::size_t kMaxMessageBytes = 400;

}  // namespace

Failure error(std::string message) {
  if (message.size() > kMaxMessageBytes) message = message.substr(0, kMaxMessageBytes) + "...";
  // Tested after the cut: if that splits a multi-byte character, every non-ASCII byte becomes '?'.
  const bool utf8 = is_valid_utf8(message);
  for (char& c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || (!utf8 && byte >= 0x80)) c = '?';
  }
  return Failure(std::move(message));
}

}  // namespace murmurine::vad::onnx
