/*
 * Drives the in-memory I/O context through FFmpeg's public avio functions, so buffering, callbacks
 * and cursor are tested together. One test writes with seeks and inspects the vector, the other
 * reads from a filled one.
 */
#include "audio/m4a/memory_io.h"

#include <gtest/gtest.h>

#include <string>

extern "C" {
#include <libavutil/error.h>
}

namespace murmurine::audio::m4a {
namespace {

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void write_text(AVIOContext* io, const std::string& text) {
  avio_write(io, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

TEST(MemoryIo, WritesAtTheCursorAndSeeksAnywhereFromTheStart) {
  Bytes file;
  MemoryIo io = open_memory_io(file, IoMode::Write);
  ASSERT_TRUE(io);
  write_text(io.get(), "hello");
  // "hello" ends at 5, so the '!' written at 8 leaves three zero bytes between and makes the file
  // 9 bytes long.
  EXPECT_EQ(avio_seek(io.get(), 8, SEEK_SET), 8);  // past the end
  write_text(io.get(), "!");
  EXPECT_EQ(avio_seek(io.get(), 1, SEEK_SET), 1);  // back, to overwrite
  write_text(io.get(), "E");
  // Without this the last "E" could still sit in FFmpeg's buffer when the vector is compared.
  avio_flush(io.get());
  EXPECT_EQ(text_of(file), std::string("hEllo\0\0\0!", 9));
  EXPECT_EQ(avio_size(io.get()), 9);
  EXPECT_LT(avio_seek(io.get(), -1, SEEK_SET), 0);
  EXPECT_EQ(io->error, 0);
}

TEST(MemoryIo, ReadsToTheEndAndNotBeyond) {
  Bytes file{'a', 'b', 'c', 'd', 'e'};
  MemoryIo io = open_memory_io(file, IoMode::Read);
  ASSERT_TRUE(io);
  EXPECT_EQ(avio_size(io.get()), 5);

  unsigned char buffer[16] = {};
  EXPECT_EQ(avio_read(io.get(), buffer, 16), 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "abcde");
  EXPECT_EQ(avio_read(io.get(), buffer, 16), AVERROR_EOF);

  // Having hit the end must not stop later reads once the cursor moves back.
  EXPECT_EQ(avio_seek(io.get(), 3, SEEK_SET), 3);
  EXPECT_EQ(avio_r8(io.get()), 'd');
}

}  // namespace
}  // namespace murmurine::audio::m4a
