#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace murmurine::audio::m4a {

// The encoded file while it is written: its length is the file size.
using Bytes = std::vector<std::uint8_t>;

// Statuses of the file operations below; 0 is success.
inline constexpr int kEndOfFileStatus = -39;
// The buffer cannot grow to the size asked for (memory exhausted or beyond any
// vector's reach); a negative errno, as FFmpeg's own statuses are.
inline constexpr int kCannotGrowStatus = -ENOMEM;

// Copies up to `requested` bytes from `position` into `destination` and stores
// the count copied in `actual`. Returns 0 when at least one byte was copied,
// else kEndOfFileStatus (also at or past the end).
int read_proc(const Bytes& file, std::uint64_t position, std::size_t requested, void* destination, std::size_t* actual);

// Copies `count` bytes to `position`, overwriting what is there and first
// growing the file to position + count with zero bytes in any gap. Stores the
// count written in `actual` (all or, when the file cannot grow, nothing).
int write_proc(Bytes& file, std::uint64_t position, std::size_t count, const void* source, std::size_t* actual);

std::uint64_t get_size_proc(const Bytes& file);

// Cuts the file, or pads it with zero bytes, to exactly `size`.
int set_size_proc(Bytes& file, std::uint64_t size);

}  // namespace murmurine::audio::m4a
