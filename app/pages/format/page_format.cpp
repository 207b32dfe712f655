/*
 * Makes the free page formatters callable from QML and supplies what they leave to their caller.
 * That is the current date or time, and the conversion of loosely typed QML values into optional
 * numbers. No state is kept, so a text showing an age stays as it was until the view calls again.
 */
#include "pages/format/page_format.h"

#include "pages/format/page_formatters.h"

namespace murmurine::pages {
namespace {

// Gives no value for an undefined or null variant and for one that does not convert, such as the
// text "abc". Without the `ok` test the latter would pass as 0.
std::optional<double> optionalNumber(const QVariant& value) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  return value.isValid() && !value.isNull() && ok ? std::optional(number) : std::nullopt;
}

}  // namespace

// The `pages::` prefix is needed: inside the class the bare name finds the member itself, which
// would call itself without end.
QString PageFormat::formatNumber(qint64 value) { return pages::formatNumber(value); }
QString PageFormat::formatMoney(double dollars) { return pages::formatMoney(dollars); }
QString PageFormat::formatTimeSaved(double seconds) { return pages::formatTimeSaved(seconds); }
QString PageFormat::statsDurationText(double seconds) { return pages::statsDurationText(seconds); }

QString PageFormat::shortRelativeTime(const QDateTime& timestamp) {
  // The clock is read here rather than in the formatter, which keeps the formatter's result
  // dependent on its arguments alone.
  return pages::shortRelativeTime(timestamp, QDateTime::currentDateTime());
}

QString PageFormat::relativeTime(const QDateTime& timestamp) {
  return pages::relativeTime(timestamp, QDateTime::currentDateTime());
}

QString PageFormat::shortDurationText(const QVariant& seconds) {
  return pages::shortDurationText(optionalNumber(seconds));
}

QString PageFormat::formatDuration(const QVariant& seconds) { return pages::formatDuration(optionalNumber(seconds)); }

qint64 PageFormat::wordCount(const QString& text) { return pages::wordCount(text); }

QString PageFormat::sessionsSubtitle(qint64 dictationSessions, qint64 assistantRequests) {
  return pages::sessionsSubtitle(dictationSessions, assistantRequests);
}

QString PageFormat::dictationStatusText(bool isRecording, bool isProcessing) {
  return pages::dictationStatusText(isRecording, isProcessing);
}

QString PageFormat::dictationOutputText(bool isRecording, bool isProcessing, const QString& partialTranscription,
                                        const QString& lastTranscription) {
  return pages::dictationOutputText(isRecording, isProcessing, partialTranscription, lastTranscription);
}

QVariantMap PageFormat::tipOfTheDay() {
  // Uses the local date, so the tip changes at local midnight.
  const Tip& tip = tipAt(tipIndex(QDate::currentDate()));
  return {{QStringLiteral("icon"), tip.icon},
          {QStringLiteral("iconColor"), tip.iconColor},
          {QStringLiteral("title"), tip.title},
          {QStringLiteral("body"), tip.body}};
}

}  // namespace murmurine::pages
