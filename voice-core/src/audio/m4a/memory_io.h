#pragma once

#include <memory>

#include "audio/m4a/memory_file.h"

extern "C" {
#include <libavformat/avio.h>
}

namespace murmurine::audio::m4a {

struct MemoryIoFree {
  void operator()(AVIOContext* io) const;
};

// An FFmpeg I/O context over an in-memory file, with a cursor of its own that
// starts at 0. Reads, writes, seeks (to any position at or after the start,
// also past the end) and the size query go through the file operations of
// memory_file.h; the end of the file reads as AVERROR_EOF. Writes are
// buffered: they reach the file on avio_flush (or at a seek).
using MemoryIo = std::unique_ptr<AVIOContext, MemoryIoFree>;

enum class IoMode { Read, Write };

// Null when FFmpeg cannot allocate the context. The file must outlive it.
MemoryIo open_memory_io(Bytes& file, IoMode mode);

}  // namespace murmurine::audio::m4a
