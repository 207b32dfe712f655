/*
 * Treats a byte vector as a file that is read, written and resized at 64-bit positions. The caller
 * passes the position on each call, as no cursor is kept here. Writes past the end and explicit
 * size changes share one resize helper, which turns allocation failures into a status.
 */
#include "audio/m4a/memory_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace murmurine::audio::m4a {
namespace {

// The callers are C code (FFmpeg's I/O layer): a failure to grow must come
// back as a status, never as an exception.
int resize(Bytes& file, std::uint64_t size) {
  if (size > file.max_size()) return kCannotGrowStatus;
  try {
    file.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return kCannotGrowStatus;
  } catch (const std::length_error&) {
    return kCannotGrowStatus;
  }
  return 0;
}

}  // namespace

int read_proc(const Bytes& file, std::uint64_t position, std::size_t requested, void* destination,
              std::size_t* actual) {
  // Comparing first keeps the unsigned subtraction from wrapping: in a 6-byte file, position 4
  // leaves 2 bytes and position 100 leaves 0.
  const std::uint64_t available = position < file.size() ? file.size() - position : 0;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(available, requested));
  if (count > 0) std::memcpy(destination, file.data() + position, count);
  *actual = count;
  return count > 0 ? 0 : kEndOfFileStatus;
}

int write_proc(Bytes& file, std::uint64_t position, std::size_t count, const void* source, std::size_t* actual) {
  *actual = 0;
  // Must come before the addition: a wrapped `end` would look small, skip the growth and let the
  // copy run outside the buffer.
  if (position > UINT64_MAX - count) return kCannotGrowStatus;
  const std::uint64_t end = position + count;
  if (end > file.size()) {
    if (const int status = resize(file, end); status != 0) return status;
  }
  if (count > 0) std::memcpy(file.data() + position, source, count);
  *actual = count;
  return 0;
}

std::uint64_t get_size_proc(const Bytes& file) { return file.size(); }

int set_size_proc(Bytes& file, std::uint64_t size) { return resize(file, size); }

}  // namespace murmurine::audio::m4a
