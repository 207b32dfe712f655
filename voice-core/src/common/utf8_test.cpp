/*
 * Pins down the UTF-8 helpers with small tables and single calls. The cases sit on both sides of
 * the rules: the highest code point next to the first value above it, cut sequences next to whole
 * ones, and white space next to a character that merely looks blank.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace murmurine {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
};

TEST(Utf8, ValidatesWellFormedSequencesOnly) {
  // F4 8F BF BF is U+10FFFF, while F4 90 80 80 would be 0x110000. C0 AF would decode to 0x2F, a
  // slash that must be written as one byte.
  const Utf8Case cases[] = {
      {"ascii", "hello", true},
      {"empty", "", true},
      {"shortcut signs", "\u2318\u21e7D", true},
      {"four-byte emoji", "\xF0\x9F\x8E\x99", true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"lone continuation", "\x80", false},
      {"truncated two-byte", "a\xC3", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"invalid lead", "\xFF", false},
      {"bad continuation", "\xE2\x28\xA1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.name;
}

TEST(Utf8, ReplacesEachIllFormedPartOnce) {
  // The literal after \xFF is split because a hex escape would take the following "b" as another
  // digit.
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xFF"
       "b",
       "a\uFFFDb"},
      {"\xE2\x82"
       "x",
       "\uFFFDx"},                             // truncated three-byte sequence: one replacement
      {"\xF0\x9F\x8E", "\uFFFD"},              // truncated at the end
      {"\xC0\xAF", "\uFFFD\uFFFD"},            // overlong: both bytes invalid on their own
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"", ""},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(to_valid_utf8(bytes), text) << bytes;
}

TEST(Utf8, TrimsUnicodeWhiteSpaceAtBothEnds) {
  EXPECT_EQ(trim_white_space(" \t\n\u00A0ada@example.org\u2003\u3000\r"), "ada@example.org");
  EXPECT_EQ(trim_white_space("a b"), "a b");
  EXPECT_EQ(trim_white_space("\u200Bzero-width\u200B"), "\u200Bzero-width\u200B") << "not White_Space";
  EXPECT_EQ(trim_white_space(" \u2028 "), "");
  EXPECT_EQ(trim_white_space(""), "");
}

TEST(Utf8, SubstitutesInvalidAndEmptyTexts) {
  EXPECT_EQ(utf8_or("dark", "auto"), "dark");
  EXPECT_EQ(utf8_or("\xFF", "auto"), "auto");
  // Empty text is valid UTF-8, so `utf8_or` keeps it rather than substituting.
  EXPECT_EQ(utf8_or("", "auto"), "");
  EXPECT_EQ(non_empty_utf8("de"), "de");
  EXPECT_EQ(non_empty_utf8(nullptr), std::nullopt);
  EXPECT_EQ(non_empty_utf8(""), std::nullopt);
  EXPECT_EQ(non_empty_utf8("\xC3"), std::nullopt);
  // Here empty text is a value; `non_empty_utf8` above turns the same input into nothing.
  EXPECT_EQ(optional_utf8(""), "");
  EXPECT_EQ(optional_utf8(nullptr), std::nullopt);
  EXPECT_EQ(optional_utf8("\xC3"), std::nullopt);
}

}  // namespace
}  // namespace murmurine
