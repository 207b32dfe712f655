#include "audio/m4a/m4a_writer.h"

#include <algorithm>

namespace murmurine::audio::m4a {
namespace {

constexpr int kSampleRate = 16000;
// The fast coder at constant quality keeps speech clear at about 32 kbit/s and
// encodes several times faster than the default coder at a constant bit rate.
constexpr const char* kCoder = "fast";
constexpr double kQuality = 0.5;

void keep_samples(void* /*opaque*/, std::uint8_t* /*data*/) {}

}  // namespace

int M4aWriter::open_muxer() {
  io_ = open_memory_io(file_, IoMode::Write);
  if (!io_) return AVERROR(ENOMEM);
  AVFormatContext* muxer = nullptr;
  if (const int status = ffmpeg().avformat_alloc_output_context2(&muxer, nullptr, "ipod", nullptr); status < 0)
    return status;
  muxer_.reset(muxer);
  muxer_->pb = io_.get();
  muxer_->flags |= AVFMT_FLAG_CUSTOM_IO;
  return 0;
}

int M4aWriter::add_stream() {
  const AVCodec* codec = ffmpeg().avcodec_find_encoder_by_name("aac");
  if (!codec) return AVERROR_ENCODER_NOT_FOUND;
  encoder_.reset(ffmpeg().avcodec_alloc_context3(codec));
  if (!encoder_) return AVERROR(ENOMEM);
  encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;  // one channel: the same layout as packed float
  encoder_->sample_rate = kSampleRate;
  ffmpeg().av_channel_layout_default(&encoder_->ch_layout, 1);
  encoder_->time_base = {1, kSampleRate};
  encoder_->flags |= AV_CODEC_FLAG_QSCALE;
  encoder_->global_quality = static_cast<int>(kQuality * FF_QP2LAMBDA);
  if (muxer_->oformat->flags & AVFMT_GLOBALHEADER) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int status = ffmpeg().av_opt_set(encoder_->priv_data, "aac_coder", kCoder, 0); status < 0) return status;
  if (const int status = ffmpeg().avcodec_open2(encoder_.get(), codec, nullptr); status < 0) return status;

  stream_ = ffmpeg().avformat_new_stream(muxer_.get(), nullptr);
  if (!stream_) return AVERROR(ENOMEM);
  stream_->time_base = encoder_->time_base;
  return 0;
}

int M4aWriter::set_format() {
  if (const int status = ffmpeg().avcodec_parameters_from_context(stream_->codecpar, encoder_.get()); status < 0) {
    return status;
  }
  frame_.reset(ffmpeg().av_frame_alloc());
  packet_.reset(ffmpeg().av_packet_alloc());
  if (!frame_ || !packet_) return AVERROR(ENOMEM);
  return ffmpeg().avformat_write_header(muxer_.get(), nullptr);
}

int M4aWriter::write(std::span<const float> samples) {
  // Read-only and never freed by FFmpeg: the frames only point into the
  // caller's samples, which outlive the encoder.
  auto* data = reinterpret_cast<std::uint8_t*>(const_cast<float*>(samples.data()));
  Buffer samples_buffer(
      ffmpeg().av_buffer_create(data, samples.size_bytes(), keep_samples, nullptr, AV_BUFFER_FLAG_READONLY));
  if (!samples_buffer) return AVERROR(ENOMEM);

  const auto frame_size = static_cast<std::size_t>(encoder_->frame_size);
  for (std::size_t start = 0; start < samples.size(); start += frame_size) {
    const auto frame_samples = samples.subspan(start, std::min(frame_size, samples.size() - start));
    if (const int status = fill_frame(samples_buffer.get(), frame_samples); status < 0) return status;
    if (const int status = send(frame_.get()); status < 0) return status;
  }
  return 0;
}

int M4aWriter::finish() {
  if (const int status = send(nullptr); status < 0) return status;
  return ffmpeg().av_write_trailer(muxer_.get());
}

int M4aWriter::fill_frame(const AVBufferRef* samples_buffer, std::span<const float> samples) {
  ffmpeg().av_frame_unref(frame_.get());
  frame_->buf[0] = ffmpeg().av_buffer_ref(samples_buffer);
  if (!frame_->buf[0]) return AVERROR(ENOMEM);
  frame_->data[0] = reinterpret_cast<std::uint8_t*>(const_cast<float*>(samples.data()));
  frame_->linesize[0] = static_cast<int>(samples.size_bytes());
  frame_->nb_samples = static_cast<int>(samples.size());
  frame_->format = encoder_->sample_fmt;
  frame_->sample_rate = encoder_->sample_rate;
  frame_->pts = next_pts_;
  next_pts_ += frame_->nb_samples;
  return ffmpeg().av_channel_layout_copy(&frame_->ch_layout, &encoder_->ch_layout);
}

// Hands one frame (or, with null, the end of input) to the encoder and writes
// every packet it has ready.
int M4aWriter::send(const AVFrame* frame) {
  if (const int status = ffmpeg().avcodec_send_frame(encoder_.get(), frame); status < 0) return status;
  for (;;) {
    const int status = ffmpeg().avcodec_receive_packet(encoder_.get(), packet_.get());
    if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return 0;
    if (status < 0) return status;
    ffmpeg().av_packet_rescale_ts(packet_.get(), encoder_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    // Takes the packet's data, leaving the packet blank for the next one.
    if (const int written = ffmpeg().av_interleaved_write_frame(muxer_.get(), packet_.get()); written < 0)
      return written;
  }
}

}  // namespace murmurine::audio::m4a
