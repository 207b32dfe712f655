/*
 * Works out what one dictation or assistant request adds to the statistics and folds it into the
 * running totals and into one day's point. dictationFigures derives the figures once, and both
 * addDictation overloads add that same result, so the totals and the day stay in step. addToToday
 * picks the point and leaves the adding to the callback it is given.
 */
#include "core/state/local_stats.h"

#include <QTextBoundaryFinder>
#include <cmath>
#include <limits>

namespace murmurine::core {
namespace {

constexpr double kTypingWordsPerMinute = 40;
constexpr double kTranscriptionRatePerHour = 50;

// Counts from the server may sit at the top of the range already.
void add(qint64& total, qint64 amount) {
  // The builtin stores the wrapped sum even when it overflows, so the total has to be overwritten
  // with the maximum. This suits amounts that are not negative.
  if (__builtin_add_overflow(total, amount, &total)) total = std::numeric_limits<qint64>::max();
}

}  // namespace

LocalSessionFigures dictationFigures(qint64 words, double seconds) {
  const double typingSeconds = double(words) / kTypingWordsPerMinute * 60;
  const double saved = typingSeconds - seconds;
  // 100 words in 60 seconds: typing takes 100 / 40 * 60 = 150 s, so 90 s are saved, and 60 / 3600
  // * 50 gives about 0.83. Speaking slower than typing saves 0, not a negative time.
  return {words, seconds, std::isfinite(saved) && saved > 0 ? saved : 0, seconds / 3600 * kTranscriptionRatePerHour};
}

StatsData addDictation(StatsData stats, const LocalSessionFigures& figures) {
  add(stats.total_sessions, 1);
  add(stats.dictation_sessions, 1);
  stats.dictation_seconds += figures.seconds;
  add(stats.words_dictated, figures.words);
  stats.time_saved_seconds += figures.timeSavedSeconds;
  stats.money_saved += figures.moneySaved;
  return stats;
}

StatsData addAssistantRequest(StatsData stats) {
  add(stats.total_sessions, 1);
  add(stats.assistant_requests, 1);
  return stats;
}

void addDictation(DailyPoint& day, const LocalSessionFigures& figures) {
  add(day.dictation_sessions, 1);
  day.dictation_seconds += figures.seconds;
  add(day.words_dictated, figures.words);
}

void addAssistantRequest(DailyPoint& day) { add(day.assistant_requests, 1); }

void addToToday(RecordListModel<DailyPoint>& days, const QString& dateKey,
                const std::function<void(DailyPoint&)>& change) {
  if (const int row = days.indexOfIdentity(dateKey); row >= 0) {
    DailyPoint day = days.items()[row];
    change(day);
    days.replaceAt(row, day);
  } else if (days.count() > 0) {
    // The fields start at zero, so the callback can add to a new point just as it does to an
    // existing one.
    DailyPoint day{dateKey, 0, 0, 0, 0};
    change(day);
    days.append(day);
  }
}

QString todayDateKey(const QDate& today) { return today.toString(QStringLiteral("yyyy-MM-dd")); }

qint64 wordCount(const QString& text) {
  qint64 words = 0;
  bool inWord = false;
  for (const QChar character : text) {
    const bool space = character.isSpace();
    // A word counts at its first character, so " a  bc " gives 2 and trailing space adds nothing.
    if (!space && !inWord) ++words;
    inWord = !space;
  }
  return words;
}

qint64 characterCount(const QString& text) {
  // The finder starts at position 0 and returns -1 past the end, so each positive boundary closes
  // one cluster; empty text gives 0.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qint64 count = 0;
  while (finder.toNextBoundary() > 0) ++count;
  return count;
}

}  // namespace murmurine::core
