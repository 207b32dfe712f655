/*
 * Checks, repairs and trims UTF-8 with one shared scanner. `for_each_sequence` cuts the bytes into
 * well-formed sequences and ill-formed subparts and hands them in order to a visitor, which
 * returns false to stop early. The public functions differ mainly in that visitor, so they agree
 * on where an ill-formed part ends.
 */
#include "common/utf8.h"

#include <cstdint>

namespace murmurine {
namespace {

struct Sequence {
  std::size_t length;  // of the well-formed sequence, or of the ill-formed subpart
  bool valid;
};

// The sequence that starts at `p`; `p` < `end`.
Sequence next_sequence(const std::uint8_t* p, const std::uint8_t* end) {
  const std::uint8_t lead = *p;
  if (lead < 0x80) return {1, true};
  std::size_t continuation = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuation = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuation = 2;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuation = 3;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    // 0x80 to 0xC1 and 0xF5 to 0xFF cannot start a sequence, so such a byte is an ill-formed part
    // by itself.
    return {1, false};
  }
  for (std::size_t i = 1; i <= continuation; ++i) {
    if (p + i >= end) return {i, false};
    const bool in_range = i == 1 ? (p[i] >= low && p[i] <= high) : (p[i] & 0xC0) == 0x80;
    // The offending byte is left out of the length and scanned again as a possible lead. E2 82 78
    // gives an ill-formed part of two bytes, then a valid "x".
    if (!in_range) return {i, false};
  }
  return {continuation + 1, true};
}

// Needs a sequence already found valid, since `length` picks the lead mask. C2 A0 gives 0x02, then
// 0x02 << 6 | 0x20 = 0xA0.
char32_t decode(const std::uint8_t* p, std::size_t length) {
  static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = p[0] & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (p[i] & 0x3F);
  return code;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <class Visit>
void for_each_sequence(std::string_view bytes, Visit&& visit) {
  const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto* end = begin + bytes.size();
  for (const auto* p = begin; p < end;) {
    const Sequence sequence = next_sequence(p, end);
    if (!visit(p, sequence)) return;
    // The length is at least 1 even for ill-formed input, so the loop always advances.
    p += sequence.length;
  }
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  bool valid = true;
  // The assignment is also the visitor's answer: the scan stops at the first ill-formed part.
  // Empty input is never visited and stays valid.
  for_each_sequence(bytes, [&](const std::uint8_t*, Sequence sequence) { return valid = sequence.valid; });
  return valid;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for_each_sequence(bytes, [&](const std::uint8_t* p, Sequence sequence) {
    if (sequence.valid) {
      text.append(reinterpret_cast<const char*>(p), sequence.length);
    } else {
      text.append("\uFFFD");
    }
    return true;
  });
  return text;
}

std::string_view trim_white_space(std::string_view text) {
  const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
  // `text.size()` means "nothing kept yet"; no visited offset can equal it. For " a b " the values
  // end as 1 and 4, giving "a b". White space alone leaves `last_end` at 0 and yields the empty
  // view.
  std::size_t first = text.size(), last_end = 0;
  for_each_sequence(text, [&](const std::uint8_t* p, Sequence sequence) {
    // Ill-formed bytes count as content, and the test order keeps them away from `decode`.
    if (!sequence.valid || !is_white_space(decode(p, sequence.length))) {
      const auto offset = static_cast<std::size_t>(p - begin);
      if (first == text.size()) first = offset;
      last_end = offset + sequence.length;
    }
    return true;
  });
  return first < last_end ? text.substr(first, last_end - first) : std::string_view{};
}

std::string utf8_or(const char* text, std::string_view substitute) {
  std::string_view bytes(text);
  return std::string(is_valid_utf8(bytes) ? bytes : substitute);
}

std::optional<std::string> optional_utf8(const char* text) {
  if (text == nullptr || !is_valid_utf8(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> non_empty_utf8(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  return optional_utf8(text);
}

}  // namespace murmurine
