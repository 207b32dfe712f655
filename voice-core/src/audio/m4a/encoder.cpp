#include "audio/m4a/encoder.h"

#include <algorithm>

#include "audio/m4a/ffmpeg_library.h"
#include "audio/m4a/m4a_writer.h"

namespace murmurine::audio::m4a {
namespace {

// Samples handed to the writer per call: four whole AAC frames of 1,024, so
// that only the recording's last frame can be short.
constexpr std::size_t kWriteChunkFrames = 4096;

// The steps in order, each reported under the name of the call it stands for.
enum Step { OpenMuxer, AddStream, SetFormat, Write };
constexpr const char* kStepCalls[] = {"AudioFileInitializeWithCallbacks", "ExtAudioFileWrapAudioFileID",
                                      "ExtAudioFileSetProperty", "ExtAudioFileWrite"};

// The texts of the engine's encoding failures: the step, then FFmpeg's status.
tl::unexpected<std::string> failure(Step step, int status) {
  return tl::unexpected(std::string(kStepCalls[step]) + " failed: " + std::to_string(status));
}

}  // namespace

EncodeResult encode_m4a_16k_mono(std::span<const float> samples) {
  if (!load_ffmpeg()) return failure(OpenMuxer, AVERROR(ENOSYS));
  M4aWriter writer;
  if (const int status = writer.open_muxer(); status < 0) return failure(OpenMuxer, status);
  if (const int status = writer.add_stream(); status < 0) return failure(AddStream, status);
  if (const int status = writer.set_format(); status < 0) return failure(SetFormat, status);
  for (std::size_t start = 0; start < samples.size(); start += kWriteChunkFrames) {
    const auto chunk = samples.subspan(start, std::min(kWriteChunkFrames, samples.size() - start));
    if (const int status = writer.write(chunk); status < 0) return failure(Write, status);
  }
  // The encoder still holds the last frames and the file lacks its index
  // until here: a file that failed to finish is unplayable, not a result.
  if (const int status = writer.finish(); status < 0) return failure(Write, status);
  return writer.take_file();
}

}  // namespace murmurine::audio::m4a
