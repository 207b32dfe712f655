/*
 * Runs body_text over a table of raw bytes and content types, covering UTF-8, named charsets, an
 * unknown charset and bytes that do not decode.
 */
#include "http/body_text.h"

#include <gtest/gtest.h>

namespace murmurine::http {
namespace {

TEST(BodyText, DecodesByTheNamedCharsetReplacingWhatDoesNotDecode) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* content_type;
    std::string text;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\xFFb" would
  // be read as one escape, not as a byte and the letter b.
  const Case cases[] = {
      {"no charset: UTF-8", "caf\xC3\xA9", "application/json", "caf\xC3\xA9"},
      {"invalid UTF-8 replaced per bad sequence",
       "a\xFF"
       "b\xE2\x82"
       "c",
       "text/plain", "a\uFFFDb\uFFFDc"},
      {"truncated sequence at the end", "ok\xF0\x9F", "", "ok\uFFFD"},
      {"latin-1", "caf\xE9", "text/plain; charset=ISO-8859-1", "caf\xC3\xA9"},
      {"quoted charset", "caf\xE9", "text/plain; charset=\"latin1\"; format=flowed", "caf\xC3\xA9"},
      {"unknown charset falls back to UTF-8", "caf\xE9", "text/plain; charset=x-unheard-of", "caf\uFFFD"},
      {"undecodable byte in another charset",
       "a\x80"
       "b",
       "text/plain; charset=us-ascii", "a\uFFFDb"},
  };
  // The case name is printed on a failure, since all cases share this one line.
  for (const auto& c : cases) EXPECT_EQ(body_text(c.bytes, c.content_type), c.text) << c.name;
}

}  // namespace
}  // namespace murmurine::http
