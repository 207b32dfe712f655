#pragma once

#include <span>
#include <string>
#include <variant>

#include "audio/m4a/memory_file.h"

namespace murmurine::audio::m4a {

// Why a recording could not be encoded; the message is the whole display text.
struct EncodingError {
  std::string message;
};

// The file's bytes, or the failure (nothing partly written is kept).
using EncodeResult = std::variant<Bytes, EncodingError>;

// Encodes a recording (32-bit float samples, 16,000 per second, one channel)
// as an .m4a file holding one AAC track, entirely in memory. Synchronous; the
// samples are read in place, never modified.
EncodeResult encode_m4a_16k_mono(std::span<const float> samples);

}  // namespace murmurine::audio::m4a
