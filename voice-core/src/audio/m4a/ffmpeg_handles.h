#pragma once

#include <memory>

#include "audio/m4a/ffmpeg_library.h"

namespace murmurine::audio::m4a {

// Owning handles for the FFmpeg objects of one encoding (or, in tests, one
// decoding): each is freed with FFmpeg's own function.
struct FormatContextFree {
  void operator()(AVFormatContext* context) const { ffmpeg().avformat_free_context(context); }
};
struct CodecContextFree {
  void operator()(AVCodecContext* context) const { ffmpeg().avcodec_free_context(&context); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { ffmpeg().av_frame_free(&frame); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { ffmpeg().av_packet_free(&packet); }
};
struct BufferUnref {
  void operator()(AVBufferRef* buffer) const { ffmpeg().av_buffer_unref(&buffer); }
};

using FormatContext = std::unique_ptr<AVFormatContext, FormatContextFree>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Buffer = std::unique_ptr<AVBufferRef, BufferUnref>;

}  // namespace murmurine::audio::m4a
