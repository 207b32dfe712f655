#pragma once

#include <cstdint>
#include <span>

#include "audio/m4a/ffmpeg_handles.h"
#include "audio/m4a/memory_file.h"
#include "audio/m4a/memory_io.h"

namespace murmurine::audio::m4a {

// One .m4a file (16 kHz mono AAC, "ipod" muxer) written through FFmpeg into
// memory. Each step returns 0 or FFmpeg's negative status and is called once,
// in the order below, except `write`, called once per run of samples. Owned by
// the thread that encodes.
class M4aWriter {
 public:
  // Creates the muxer over the in-memory file.
  int open_muxer();
  // Opens the AAC encoder and adds its stream to the muxer.
  int add_stream();
  // Gives the stream its format and writes the file header.
  int set_format();
  // Encodes the samples and writes what the encoder yields. The encoder takes
  // frames of 1,024 samples and pads a shorter one with silence, so every
  // call but the last passes a multiple of 1,024 or the audio gets gaps. The
  // samples are referenced in place, not copied.
  int write(std::span<const float> samples);
  // Flushes the encoder and writes the file's index.
  int finish();

  Bytes take_file() { return std::move(file_); }

 private:
  int send(const AVFrame* frame);
  int fill_frame(const AVBufferRef* samples_buffer, std::span<const float> samples);

  // Declared so that FFmpeg's objects go before the file they write to.
  Bytes file_;
  MemoryIo io_;
  FormatContext muxer_;
  CodecContext encoder_;
  AVStream* stream_ = nullptr;  // owned by muxer_
  Frame frame_;
  Packet packet_;
  std::int64_t next_pts_ = 0;
};

}  // namespace murmurine::audio::m4a
