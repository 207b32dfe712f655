#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace murmurine::audio::m4a {

// X(function) for each FFmpeg function the encoder calls.
// clang-format off
#define MURMURINE_FFMPEG_FUNCTIONS(X) \
  X(av_buffer_create) \
  X(av_buffer_ref) \
  X(av_buffer_unref) \
  X(av_channel_layout_copy) \
  X(av_channel_layout_default) \
  X(av_frame_alloc) \
  X(av_frame_free) \
  X(av_frame_unref) \
  X(av_free) \
  X(av_freep) \
  X(av_interleaved_write_frame) \
  X(av_log_set_level) \
  X(av_malloc) \
  X(av_opt_set) \
  X(av_packet_alloc) \
  X(av_packet_free) \
  X(av_packet_rescale_ts) \
  X(av_write_trailer) \
  X(avcodec_alloc_context3) \
  X(avcodec_find_encoder_by_name) \
  X(avcodec_free_context) \
  X(avcodec_open2) \
  X(avcodec_parameters_from_context) \
  X(avcodec_receive_packet) \
  X(avcodec_send_frame) \
  X(avformat_alloc_output_context2) \
  X(avformat_free_context) \
  X(avformat_new_stream) \
  X(avformat_write_header) \
  X(avio_alloc_context) \
  X(avio_context_free)
// clang-format on

// FFmpeg's functions, from its shared libraries loaded on the first encoding
// rather than with the engine: a program that starts and waits never maps
// FFmpeg and the hundred libraries it brings (most of a start's linking time
// and tens of MB resident).
struct Ffmpeg {
#define MURMURINE_FFMPEG_MEMBER(function) decltype(&::function) function = nullptr;
  MURMURINE_FFMPEG_FUNCTIONS(MURMURINE_FFMPEG_MEMBER)
#undef MURMURINE_FFMPEG_MEMBER
};

// Loads the libraries once (any thread; later calls return at once). Null
// when a library or one of its functions is missing. FFmpeg's own logging is
// off: the engine reports failures itself.
const Ffmpeg* load_ffmpeg();

// The loaded functions; only after load_ffmpeg() succeeded.
const Ffmpeg& ffmpeg();

}  // namespace murmurine::audio::m4a
