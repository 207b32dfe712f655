#pragma once

// Opens an encoded M4A file from memory with libavformat and decodes it with
// libavcodec, as a receiver of the upload would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/m4a/ffmpeg_handles.h"
#include "audio/m4a/memory_io.h"

namespace murmurine::testing {

using audio::m4a::Bytes;
using audio::m4a::CodecContext;
using audio::m4a::Frame;
using audio::m4a::IoMode;
using audio::m4a::MemoryIo;
using audio::m4a::open_memory_io;
using audio::m4a::Packet;

// What libavformat and the AAC decoder make of an encoded file.
struct Decoded {
  std::string brand;  // the ftyp box's major brand
  AVCodecID codec = AV_CODEC_ID_NONE;
  int sample_rate = 0;
  int channels = 0;
  unsigned streams = 0;
  std::vector<float> samples;  // after the encoder's priming samples
};

// An opened input needs its demuxer closed, not just its context freed.
struct InputClose {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

inline void decode(Bytes file, Decoded& out) {
  if (file.size() >= 12) out.brand.assign(file.begin() + 8, file.begin() + 12);
  MemoryIo io = open_memory_io(file, IoMode::Read);
  ASSERT_TRUE(io);
  AVFormatContext* opened = avformat_alloc_context();
  ASSERT_TRUE(opened);
  opened->pb = io.get();
  ASSERT_EQ(avformat_open_input(&opened, nullptr, nullptr, nullptr), 0);
  std::unique_ptr<AVFormatContext, InputClose> demuxer(opened);
  ASSERT_GE(avformat_find_stream_info(demuxer.get(), nullptr), 0);
  out.streams = demuxer->nb_streams;
  if (out.streams != 1) return;
  const AVCodecParameters* parameters = demuxer->streams[0]->codecpar;
  out.codec = parameters->codec_id;
  out.sample_rate = parameters->sample_rate;
  out.channels = parameters->ch_layout.nb_channels;

  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  ASSERT_TRUE(codec);
  CodecContext decoder(avcodec_alloc_context3(codec));
  ASSERT_EQ(avcodec_parameters_to_context(decoder.get(), parameters), 0);
  ASSERT_EQ(avcodec_open2(decoder.get(), codec, nullptr), 0);
  Packet packet(av_packet_alloc());
  Frame frame(av_frame_alloc());
  auto take_frames = [&] {
    while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
      ASSERT_EQ(frame->format, AV_SAMPLE_FMT_FLTP);
      const auto* data = reinterpret_cast<const float*>(frame->data[0]);
      out.samples.insert(out.samples.end(), data, data + frame->nb_samples);
    }
  };
  while (av_read_frame(demuxer.get(), packet.get()) == 0) {
    ASSERT_EQ(avcodec_send_packet(decoder.get(), packet.get()), 0);
    av_packet_unref(packet.get());
    take_frames();
  }
  ASSERT_EQ(avcodec_send_packet(decoder.get(), nullptr), 0);
  take_frames();
}

}  // namespace murmurine::testing
