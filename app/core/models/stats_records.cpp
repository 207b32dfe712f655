/*
 * Decodes usage totals and per-day figures from JSON, and turns a day's date text into a point in
 * time. The decoders hand a reader function to decodeJsonRecord; date text isn't checked while
 * decoding, only when parsedDate is called.
 */
#include "core/models/stats_records.h"

#include <QDate>

#include "core/models/json_object_reader.h"

namespace murmurine::core {
namespace {

StatsData readStatsData(JsonObjectReader& reader) {
  // Counts are read as 64-bit integers, while durations and money are doubles and keep their
  // fractions.
  return {
      .period = reader.required<QString>("period"),
      .total_sessions = reader.required<qint64>("total_sessions"),
      .dictation_sessions = reader.required<qint64>("dictation_sessions"),
      .assistant_requests = reader.required<qint64>("assistant_requests"),
      .dictation_seconds = reader.required<double>("dictation_seconds"),
      .words_dictated = reader.required<qint64>("words_dictated"),
      .time_saved_seconds = reader.required<double>("time_saved_seconds"),
      .money_saved = reader.required<double>("money_saved"),
  };
}

DailyPoint readDailyPoint(JsonObjectReader& reader) {
  return {
      .date = reader.required<QString>("date"),
      .dictation_sessions = reader.required<qint64>("dictation_sessions"),
      .assistant_requests = reader.required<qint64>("assistant_requests"),
      .dictation_seconds = reader.required<double>("dictation_seconds"),
      .words_dictated = reader.required<qint64>("words_dictated"),
  };
}

DailyStatsData readDailyStatsData(JsonObjectReader& reader) {
  // Reuses readDailyPoint for the elements, so a day inside the list and a day decoded alone
  // follow the same field rules.
  return {.period = reader.required<QString>("period"), .days = reader.requiredList("days", readDailyPoint)};
}

}  // namespace

std::optional<StatsData> decodeStatsData(const QByteArray& json) { return decodeJsonRecord(json, readStatsData); }

std::optional<DailyPoint> decodeDailyPoint(const QByteArray& json) { return decodeJsonRecord(json, readDailyPoint); }

std::optional<DailyStatsData> decodeDailyStatsData(const QByteArray& json) {
  return decodeJsonRecord(json, readDailyStatsData);
}

std::optional<QDateTime> parsedDate(const DailyPoint& point) {
  // Format parsing is locale-independent: digits and calendar are always ASCII
  // and Gregorian.
  const QDate day = QDate::fromString(point.date, u"yyyy-MM-dd");
  // Text in another layout, empty text or an impossible day such as the thirtieth of February ends
  // here.
  if (!day.isValid()) return std::nullopt;
  // Gives the day's first moment in local time, which is usually midnight but later where a clock
  // change skips midnight.
  return day.startOfDay();
}

}  // namespace murmurine::core
