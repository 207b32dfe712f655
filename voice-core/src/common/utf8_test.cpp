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

TEST(Utf8, SubstitutesInvalidAndEmptyTexts) {
  EXPECT_EQ(utf8_or("dark", "auto"), "dark");
  EXPECT_EQ(utf8_or("\xFF", "auto"), "auto");
  EXPECT_EQ(utf8_or("", "auto"), "");
  EXPECT_EQ(non_empty_utf8("de"), "de");
  EXPECT_EQ(non_empty_utf8(nullptr), std::nullopt);
  EXPECT_EQ(non_empty_utf8(""), std::nullopt);
  EXPECT_EQ(non_empty_utf8("\xC3"), std::nullopt);
}

}  // namespace
}  // namespace murmurine
