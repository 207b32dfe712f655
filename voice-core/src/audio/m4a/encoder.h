#pragma once

#include <span>
#include <string>
#include <tl/expected.hpp>

#include "audio/m4a/memory_file.h"

namespace murmurine::audio::m4a {

// The file's bytes, or why the recording could not be encoded, as the whole
// display text (nothing partly written is kept).
using EncodeResult = tl::expected<Bytes, std::string>;

// Encodes a recording (32-bit float samples, 16,000 per second, one channel)
// as an .m4a file holding one AAC track, entirely in memory. Synchronous; the
// samples are read in place, never modified.
EncodeResult encode_m4a_16k_mono(std::span<const float> samples);

}  // namespace murmurine::audio::m4a
