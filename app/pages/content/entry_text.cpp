/*
 * Cuts blanks off both ends of a text by moving two indexes towards each other.
 */
#include "pages/content/entry_text.h"

namespace murmurine::pages {
namespace {

// Unicode classes the tab as a control character, not as a space separator, so it needs its own
// test.
bool isHorizontalSpace(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

}  // namespace

QString trimmedEntryText(const QString& text) {
  qsizetype begin = 0;
  // One past the last kept character; in an all-blank text `begin` runs up to it and the slice is
  // empty.
  qsizetype end = text.size();
  while (begin < end && isHorizontalSpace(text[begin])) ++begin;
  while (end > begin && isHorizontalSpace(text[end - 1])) --end;
  return text.sliced(begin, end - begin);
}

}  // namespace murmurine::pages
