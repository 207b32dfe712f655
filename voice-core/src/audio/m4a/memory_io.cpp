/*
 * Connects FFmpeg's buffered I/O to a byte vector. Opening allocates a buffer and a cursor and
 * hands both to a new AVIOContext, whose callbacks get the cursor back as `opaque`, work on the
 * file at its position and advance it by the bytes moved. The context's deleter releases all
 * three, but the file is only referenced.
 */
#include "audio/m4a/memory_io.h"

#include <cstdio>
#include <new>

#include "audio/m4a/ffmpeg_library.h"

namespace murmurine::audio::m4a {
namespace {

// FFmpeg's own buffer between the muxer (or demuxer) and the file.
constexpr int kIoBufferSize = 32 * 1024;

struct Cursor {
  Bytes& file;
  std::uint64_t position = 0;
};

int read_packet(void* opaque, std::uint8_t* destination, int size) {
  auto& cursor = *static_cast<Cursor*>(opaque);
  std::size_t actual = 0;
  const int status = read_proc(cursor.file, cursor.position, static_cast<std::size_t>(size), destination, &actual);
  // The end of the file is the one failure read_proc reports, and FFmpeg recognises it only as
  // AVERROR_EOF.
  if (status != 0) return AVERROR_EOF;
  cursor.position += actual;
  return static_cast<int>(actual);
}

int write_packet(void* opaque, std::uint8_t* source, int size) {
  auto& cursor = *static_cast<Cursor*>(opaque);
  std::size_t actual = 0;
  const int status = write_proc(cursor.file, cursor.position, static_cast<std::size_t>(size), source, &actual);
  if (status != 0) return status;
  cursor.position += actual;
  return static_cast<int>(actual);
}

std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
  auto& cursor = *static_cast<Cursor*>(opaque);
  // FFmpeg may combine this flag with the seek mode, which would defeat the comparisons below.
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) return static_cast<std::int64_t>(get_size_proc(cursor.file));
  // FFmpeg turns every seek of its own into an absolute one.
  if (whence != SEEK_SET) return AVERROR(ENOSYS);
  if (offset < 0) return AVERROR(EINVAL);
  // A position past the end is accepted without growing the file; the next write there fills the
  // gap with zeros.
  cursor.position = static_cast<std::uint64_t>(offset);
  return offset;
}

}  // namespace

void MemoryIoFree::operator()(AVIOContext* io) const {
  // The cursor and buffer are reachable only through the context, so they go first. The buffer is
  // read from `io` because FFmpeg may have replaced the one allocated at opening.
  delete static_cast<Cursor*>(io->opaque);
  ffmpeg().av_freep(&io->buffer);
  ffmpeg().avio_context_free(&io);
}

MemoryIo open_memory_io(Bytes& file, IoMode mode) {
  auto* buffer = static_cast<unsigned char*>(ffmpeg().av_malloc(kIoBufferSize));
  if (!buffer) return nullptr;
  auto* cursor = new (std::nothrow) Cursor{file};
  if (!cursor) {
    ffmpeg().av_free(buffer);
    return nullptr;
  }
  const int writable = mode == IoMode::Write ? 1 : 0;
  AVIOContext* io =
      ffmpeg().avio_alloc_context(buffer, kIoBufferSize, writable, cursor, read_packet, write_packet, seek);
  if (!io) {
    delete cursor;
    ffmpeg().av_free(buffer);
    return nullptr;
  }
  return MemoryIo(io);
}

}  // namespace murmurine::audio::m4a
