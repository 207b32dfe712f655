/*
 * Turns numbers, durations, ages and dictation states into short display texts. Doubles that might
 * not fit an integer go through two helpers that return no value instead of converting, and each
 * caller picks its own fallback, zero or an empty text. Ages are cut down to whole units, never
 * rounded up. The only lasting data is the table of tips.
 */
#include "pages/format/page_formatters.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace murmurine::pages {
namespace {

// `seconds` rounded half away from zero, when finite and inside the range of
// a signed 64-bit integer.
std::optional<qint64> roundedSeconds(double seconds) {
  // NaN has to be caught here, because it would pass both range comparisons below, which are false
  // for it.
  if (!std::isfinite(seconds)) return std::nullopt;
  const double rounded = std::round(seconds);
  // 2^63: the first value a qint64 cannot hold; -2^63 is the last it can.
  constexpr double kLimit = 9223372036854775808.0;
  // Converting a double outside the integer's range is undefined behaviour in C++, so the rounded
  // value, the one that is cast, is tested.
  if (rounded >= kLimit || rounded < -kLimit) return std::nullopt;
  return static_cast<qint64>(rounded);
}

// Whole units of `seconds` (truncated toward zero), when they fit.
std::optional<qint64> truncatedUnits(double seconds, double unit) {
  if (!std::isfinite(seconds)) return std::nullopt;
  // The quotient is already whole, so the helper's rounding changes nothing and only its range
  // test matters: 3725 / 60 is cut to 62.
  return roundedSeconds(std::trunc(seconds / unit));
}

}  // namespace

QString formatNumber(qint64 value) {
  const QLocale locale;
  QString text = locale.toString(value);
  if (text.isEmpty()) return QString::number(value);
  const QString separator = locale.groupSeparator();
  // A locale that writes "1.234.567" ends up with "1,234,567". An empty separator must be skipped,
  // since replace() would then insert a comma around every character.
  if (!separator.isEmpty()) text.replace(separator, QStringLiteral(","));
  return text;
}

QString formatMoney(double dollars) {
  // QString::number ignores the locale, so the decimal sign is a point everywhere.
  return QStringLiteral("$") + QString::number(std::isfinite(dollars) ? dollars : 0.0, 'f', 2);
}

QString formatTimeSaved(double seconds) {
  // Rounding comes before the split into units, so 59.6 becomes 60 and shows as "1m", not "60s".
  const qint64 s = roundedSeconds(seconds).value_or(0);
  const qint64 h = s / 3600;
  const qint64 r = s % 3600;
  const qint64 m = r / 60;
  if (s < 3600) return r < 60 ? QStringLiteral("%1s").arg(s) : QStringLiteral("%1m").arg(m);
  // 7325 gives h = 2, r = 125 and m = 2, so "2h 2m" with the last 5 seconds dropped; 3630 leaves r
  // = 30 and shows "1h".
  return r < 60 ? QStringLiteral("%1h").arg(h) : QStringLiteral("%1h %2m").arg(h).arg(m);
}

QString statsDurationText(double seconds) {
  const qint64 s = roundedSeconds(seconds).value_or(0);
  const qint64 h = s / 3600;
  const qint64 r = s - 3600 * h;
  const qint64 m = r / 60;
  // The seconds past the last full minute: 61 gives c = 1 and "1m 1s", while 120 gives c = 0 and
  // "2m".
  const qint64 c = s - 60 * (s / 60);
  if (s < 60) return QStringLiteral("%1s").arg(c);
  if (s < 3600) return c == 0 ? QStringLiteral("%1m").arg(m) : QStringLiteral("%1m %2s").arg(m).arg(c);
  return r < 60 ? QStringLiteral("%1h").arg(h) : QStringLiteral("%1h %2m").arg(h).arg(m);
}

QString shortRelativeTime(const QDateTime& timestamp, const QDateTime& now) {
  // Negative for a timestamp in the future, which therefore reads "Just now".
  const double elapsed = double(timestamp.msecsTo(now)) / 1000.0;
  if (elapsed < 60) return QStringLiteral("Just now");
  if (elapsed < 3600) return QStringLiteral("%1m ago").arg(qint64(elapsed / 60));
  if (elapsed < 86400) return QStringLiteral("%1h ago").arg(qint64(elapsed / 3600));
  return QStringLiteral("%1d ago").arg(qint64(elapsed / 86400));
}

QString relativeTime(const QDateTime& timestamp, const QDateTime& now) {
  // Whole seconds, cut off: 59,999 ms count as 59 and still read "Just now".
  const qint64 s = timestamp.msecsTo(now) / 1000;
  if (s < 60) return QStringLiteral("Just now");
  if (s < 3600) return QStringLiteral("%1 min ago").arg(s / 60);
  const auto counted = [](qint64 n, const char* unit) {
    // 7200 s give n = 2 and "2 hours ago"; 86400 s give n = 1 and "1 day ago".
    return QStringLiteral("%1 %2%3 ago").arg(n).arg(QLatin1String(unit), n >= 2 ? QStringLiteral("s") : QString());
  };
  if (s < 86400) return counted(s / 3600, "hour");
  return counted(s / 86400, "day");
}

QString shortDurationText(std::optional<double> seconds) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is left out
  // too.
  if (!seconds || !(*seconds > 0)) return {};
  const double x = *seconds;
  if (x < 60) return QStringLiteral("%1s").arg(qint64(x));
  const std::optional<qint64> minutes = truncatedUnits(x, 60);
  if (!minutes) return {};
  // Minutes are not split into hours, and the rest is cut, not rounded: 3725.9 shows as "62m 5s".
  return QStringLiteral("%1m %2s").arg(*minutes).arg(qint64(std::fmod(x, 60.0)));
}

QString formatDuration(std::optional<double> seconds) {
  // Zero is let through and shows as "0:00"; NaN fails the comparison and gives an empty text.
  if (!seconds || !(*seconds >= 0)) return {};
  const std::optional<qint64> t = roundedSeconds(*seconds);
  if (!t) return {};
  // Only the seconds are padded to two digits: 65 gives "1:05".
  return QStringLiteral("%1:%2").arg(*t / 60).arg(*t % 60, 2, 10, QLatin1Char('0'));
}

qint64 wordCount(const QString& text) {
  // The runs between spaces, counted without making them: a row asks this
  // of texts of millions of characters.
  qint64 words = 0;
  bool inWord = false;
  for (const QChar character : text) {
    const bool space = character == u' ';
    // Adds one where a word starts, so blanks in a row or at the ends add nothing: " a  b " counts
    // 2. A line break is not a blank here, so "a\nb" counts 1.
    words += !space && !inWord;
    inWord = !space;
  }
  return words;
}

QString sessionsSubtitle(qint64 dictationSessions, qint64 assistantRequests) {
  return QStringLiteral("%1 dictation \u00B7 %2 assistant").arg(dictationSessions).arg(assistantRequests);
}

QString dictationStatusText(bool isRecording, bool isProcessing) {
  // Processing is tested first and wins when both flags are set.
  if (isProcessing) return QStringLiteral("Processing...");
  if (isRecording) return QStringLiteral("Listening...");
  return QStringLiteral("Press Ctrl+Shift+D to start");
}

QString dictationOutputText(bool isRecording, bool isProcessing, const QString& partialTranscription,
                            const QString& lastTranscription) {
  // A live partial text comes before everything else. While recording has produced none yet and
  // nothing is processing, the last transcription stays visible.
  if (isRecording && !partialTranscription.isEmpty()) return partialTranscription;
  if (isProcessing) return partialTranscription.isEmpty() ? QStringLiteral("Processing...") : partialTranscription;
  if (!lastTranscription.isEmpty()) return lastTranscription;
  return QStringLiteral("No active session. Press Ctrl+Shift+D to start, then again to stop and paste.");
}

int tipIndex(const QDate& today) {
  // dayOfYear() is 0 for an invalid date, which would make the index negative; day 1 stands in for
  // it.
  const int day = today.isValid() ? today.dayOfYear() : 1;
  // Day 8 gives 7 % 6 = 1, the second tip. The cycle starts over each January 1, wherever it
  // stood.
  return (day - 1) % kTipCount;
}

const Tip& tipAt(int index) {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. The entry count has to match kTipCount: a missing entry would leave a blank tip at the
  // end.
  static const std::array<Tip, kTipCount> tips{{
      {QStringLiteral("keyboard.chevron.compact.down"), QColor(0x3B82F6),
       QStringLiteral("Toggle with your dictation shortcut"),
       QStringLiteral("Double-tap it to start, press it once more to stop, or just hold it while you speak. Your words "
                      "land right where the cursor is.")},
      {QStringLiteral("wand.and.stars"), QColor(0x8B5CF6), QStringLiteral("AI-powered dictation"),
       QStringLiteral("Murmurine cleans up speech, fixes grammar, and formats text for the app you're working in.")},
      {QStringLiteral("camera.viewfinder"), QColor(0xF59E0B), QStringLiteral("Screen-aware context"),
       QStringLiteral("Murmurine captures your screen to understand what you're working on and formats dictation "
                      "accordingly.")},
      {QStringLiteral("envelope.fill"), QColor(0x3B82F6), QStringLiteral("Dictate full emails"),
       QStringLiteral("Say your greeting, body, and sign-off naturally. The AI formats it as a proper email.")},
      {QStringLiteral("message.fill"), QColor(0x25D366), QStringLiteral("Messages stay casual"),
       QStringLiteral("In messaging apps, dictation keeps phrasing short and natural \u2014 no stiff formatting.")},
      {QStringLiteral("globe"), QColor(0x06B6D4), QStringLiteral("Multi-language support"),
       QStringLiteral("Dictate in any supported language. Set your preferred language in Settings.")},
  }};
  // Clamps instead of failing: -1 gives the first tip and 6 the last.
  return tips[std::size_t(qBound(0, index, kTipCount - 1))];
}

}  // namespace murmurine::pages
