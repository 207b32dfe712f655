#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

// The texts the dashboard, dictation, history and statistics pages show for
// numbers, durations, ages and word counts. Each takes the current time as an
// argument where it needs one. Values that are not finite or do not fit a
// signed 64-bit integer once rounded never reach an integer conversion: they
// show as the zero of the text ("0s", "$0.00") or are left out.
namespace murmurine::pages {

// 1234567 as "1,234,567": the current locale's decimal style, "," between
// digit groups whatever the locale's own separator.
QString formatNumber(qint64 value);
// "$%.2f": "$1234.50", no grouping.
QString formatMoney(double dollars);
// The dashboard's saved time: "59s", "1m", "2h 2m" (seconds only below one
// minute, no minutes when fewer than 60 s remain past the hours).
QString formatTimeSaved(double seconds);
// The statistics cards' durations: "59s", "1m 1s", "59m 59s", "1h", "2h 2m".
QString statsDurationText(double seconds);
// "Just now", "5m ago", "3h ago", "2d ago".
QString shortRelativeTime(const QDateTime& timestamp, const QDateTime& now);
// "Just now", "1 min ago", "2 hours ago", "1 day ago".
QString relativeTime(const QDateTime& timestamp, const QDateTime& now);
// A recent session's length, "12s" or "62m 5s"; empty (not shown) when absent
// or not above zero.
QString shortDurationText(std::optional<double> seconds);
// A history row's length, "0:59" or "60:00"; empty (not shown) when absent
// or negative.
QString formatDuration(std::optional<double> seconds);
// The pieces of `text` between blanks (U+0020 only).
qint64 wordCount(const QString& text);
// "3 dictation · 1 assistant", the counts without grouping.
QString sessionsSubtitle(qint64 dictationSessions, qint64 assistantRequests);

// The dictation page's status line and output card.
QString dictationStatusText(bool isRecording, bool isProcessing);
QString dictationOutputText(bool isRecording, bool isProcessing, const QString& partialTranscription,
                            const QString& lastTranscription);

// One of the dashboard's six tips.
struct Tip {
  QString icon;
  QColor iconColor;
  QString title;
  QString body;
};
inline constexpr int kTipCount = 6;
// The tip of `today`'s day of the year: they take turns in a cycle of six
// days, the first day of the year showing the first tip.
int tipIndex(const QDate& today);
const Tip& tipAt(int index);

}  // namespace murmurine::pages
