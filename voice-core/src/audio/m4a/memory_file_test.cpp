/*
 * Checks the in-memory file operations on short strings, comparing status, byte count and exact
 * contents. Reads and writes run through case tables around the end of the file, while refusals
 * and size changes follow step by step. `actual` starts at 99, a count that no case yields, so an
 * operation that fails to store it is noticed.
 */
#include "audio/m4a/memory_file.h"

#include <gtest/gtest.h>

#include <string>

namespace murmurine::audio::m4a {
namespace {

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(MemoryFile, ReadsWhatExistsAndReportsTheEnd) {
  struct Case {
    const char* name;
    std::uint64_t position;
    std::size_t requested;
    std::string expected;
    int status;
  };
  const Case cases[] = {
      {"whole file", 0, 6, "abcdef", 0},
      {"inside", 1, 2, "bc", 0},
      {"reaching the end", 4, 10, "ef", 0},
      {"at the end", 6, 4, "", kEndOfFileStatus},
      {"past the end", 100, 4, "", kEndOfFileStatus},
  };
  const Bytes file = bytes_of("abcdef");
  for (const auto& c : cases) {
    // The filler shows that bytes after the copied ones stay untouched: "reaching the end" asks
    // for 10, gets "ef" and must leave eight '?' behind.
    std::string destination(c.requested, '?');
    std::size_t actual = 99;
    EXPECT_EQ(read_proc(file, c.position, c.requested, destination.data(), &actual), c.status) << c.name;
    EXPECT_EQ(destination.substr(0, actual), c.expected) << c.name;
    EXPECT_EQ(destination.substr(actual), std::string(c.requested - actual, '?')) << c.name;
  }
}

TEST(MemoryFile, WritesOverwriteAndGrowWithZeroBytes) {
  struct Case {
    const char* name;
    std::string initial;
    std::uint64_t position;
    std::string data;
    std::string expected;
  };
  // Expected strings with zero bytes carry an explicit length, since a plain literal would end at
  // the first zero. The last case shows that a write of no bytes still grows the file: position 4
  // in "ab" adds two zeros.
  const Case cases[] = {
      {"into an empty file", "", 0, "abc", "abc"},
      {"overwrite inside", "abcdef", 2, "XY", "abXYef"},
      {"across the end", "abcdef", 4, "XYZ", "abcdXYZ"},
      {"at the end", "abc", 3, "de", "abcde"},
      {"past the end", "ab", 5, "Z", std::string("ab\0\0\0Z", 6)},
      {"nothing past the end", "ab", 4, "", std::string("ab\0\0", 4)},
  };
  for (const auto& c : cases) {
    Bytes file = bytes_of(c.initial);
    std::size_t actual = 99;
    EXPECT_EQ(write_proc(file, c.position, c.data.size(), c.data.data(), &actual), 0) << c.name;
    EXPECT_EQ(actual, c.data.size()) << c.name;
    EXPECT_EQ(file, bytes_of(c.expected)) << c.name;
    EXPECT_EQ(get_size_proc(file), c.expected.size()) << c.name;
  }
}

TEST(MemoryFile, RefusesAWriteBeyondAnyBufferAndKeepsTheFile) {
  Bytes file = bytes_of("abc");
  // The two positions reach different checks: adding 4 to the first would overflow 64 bits, while
  // the second adds up correctly but ends beyond max_size().
  const std::uint64_t positions[] = {UINT64_MAX - 1, file.max_size()};
  for (const std::uint64_t position : positions) {
    std::size_t actual = 99;
    EXPECT_EQ(write_proc(file, position, 4, "data", &actual), kCannotGrowStatus) << position;
    EXPECT_EQ(actual, 0u);
    EXPECT_EQ(file, bytes_of("abc"));
  }
  EXPECT_EQ(set_size_proc(file, UINT64_MAX), kCannotGrowStatus);
  EXPECT_EQ(file, bytes_of("abc"));
}

TEST(MemoryFile, SetSizeCutsOrPadsWithZeroBytes) {
  Bytes file = bytes_of("abcdef");
  EXPECT_EQ(set_size_proc(file, 2), 0);
  EXPECT_EQ(file, bytes_of("ab"));
  // Growing again after the cut must give zeros, not the old "cde".
  EXPECT_EQ(set_size_proc(file, 5), 0);
  EXPECT_EQ(file, bytes_of(std::string("ab\0\0\0", 5)));
  EXPECT_EQ(get_size_proc(file), 5u);
  EXPECT_EQ(set_size_proc(file, 0), 0);
  EXPECT_TRUE(file.empty());
}

}  // namespace
}  // namespace murmurine::audio::m4a
