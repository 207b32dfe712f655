#pragma once

#include <string_view>

namespace murmurine::audio::capture {

// Sample formats an audio device can report as its default. The capture
// handles F32 and I16; the others are refused by their short name.
enum class SampleFormat { I8, I16, I32, I64, U8, U16, U32, U64, F32, F64 };

// "I8", "I16", ... "F64".
std::string_view short_name(SampleFormat format);

}  // namespace murmurine::audio::capture
