/*
 * Trims the text, reads its hex digits into one 64-bit number and cuts that number into channel
 * bytes according to the trimmed length.
 */
#include "ui/theme/color_hex.h"

namespace murmurine::ui {
namespace {

QStringView trimNonAlphanumeric(QStringView text) {
  while (!text.isEmpty() && !text.front().isLetterOrNumber()) text = text.sliced(1);
  while (!text.isEmpty() && !text.back().isLetterOrNumber()) text.chop(1);
  return text;
}

int hexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

// Reads hexadecimal digits from the start, after an optional 0x, stopping at the
// first other character; nothing readable gives 0.
quint64 scanHex(QStringView text) {
  if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X') && hexDigit(text[2]) >= 0) {
    text = text.sliced(2);
  }
  quint64 value = 0;
  for (QChar c : text) {
    const int digit = hexDigit(c);
    if (digit < 0) break;
    // Digits beyond sixteen push the first ones out at the top, which has no effect because such
    // lengths end in black.
    value = (value << 4) | quint64(digit);
  }
  return value;
}

}  // namespace

QColor colorFromHex(QStringView text) {
  const QStringView trimmed = trimNonAlphanumeric(text);
  const quint64 value = scanHex(trimmed);
  const auto byte = [value](int shift) { return int((value >> shift) & 0xFF); };
  // The length counts characters, not digits read: "0x1234" has six, so its value 0x1234 gives red
  // 0, green 0x12 and blue 0x34.
  switch (trimmed.size()) {
    case 8:
      return QColor(byte(16), byte(8), byte(0), byte(24));
    case 6:
      return QColor(byte(16), byte(8), byte(0));
    default:
      return QColor(0, 0, 0);
  }
}

}  // namespace murmurine::ui
