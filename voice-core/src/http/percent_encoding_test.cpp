/*
 * Checks which bytes percent_encode leaves alone and that path_segment differs from it only for a
 * whole "." or "..".
 */
#include "http/percent_encoding.h"

#include <gtest/gtest.h>

namespace murmurine::http {
namespace {

TEST(PercentEncoding, OnlyUnreservedCharactersPassUnchanged) {
  EXPECT_EQ(percent_encode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(percent_encode("a/b c?d#e&f=g+h%"), "a%2Fb%20c%3Fd%23e%26f%3Dg%2Bh%25");
  // UTF-8 sequences are escaped one byte at a time, and 0x01 keeps its leading zero.
  EXPECT_EQ(percent_encode("\xC3\xA9\x01"), "%C3%A9%01");
  EXPECT_EQ(percent_encode(""), "");
}

TEST(PercentEncoding, DotSegmentsAreEscapedInPathsOnly) {
  EXPECT_EQ(path_segment("."), "%2E");
  EXPECT_EQ(path_segment(".."), "%2E%2E");
  EXPECT_EQ(path_segment("..."), "...");
  EXPECT_EQ(path_segment("a.b"), "a.b");
  EXPECT_EQ(path_segment("../x"), "..%2Fx");
  EXPECT_EQ(percent_encode(".."), "..") << "a query value holds no segments";
}

}  // namespace
}  // namespace murmurine::http
