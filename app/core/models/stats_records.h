#pragma once

#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace murmurine::core {

// The statistics of one period, as the server counts them.
struct StatsData {
  Q_GADGET
  QML_VALUE_TYPE(statsData)
  Q_PROPERTY(QString period MEMBER period)
  Q_PROPERTY(qint64 total_sessions MEMBER total_sessions)
  Q_PROPERTY(qint64 dictation_sessions MEMBER dictation_sessions)
  Q_PROPERTY(qint64 assistant_requests MEMBER assistant_requests)
  Q_PROPERTY(double dictation_seconds MEMBER dictation_seconds)
  Q_PROPERTY(qint64 words_dictated MEMBER words_dictated)
  Q_PROPERTY(double time_saved_seconds MEMBER time_saved_seconds)
  Q_PROPERTY(double money_saved MEMBER money_saved)

 public:
  QString period{};
  qint64 total_sessions = 0;
  qint64 dictation_sessions = 0;
  qint64 assistant_requests = 0;
  double dictation_seconds = 0;
  qint64 words_dictated = 0;
  double time_saved_seconds = 0;
  double money_saved = 0;

  bool operator==(const StatsData&) const = default;
};

// One day of statistics; `date` ("yyyy-MM-dd") is its identity.
struct DailyPoint {
  Q_GADGET
  QML_VALUE_TYPE(dailyPoint)
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(qint64 dictation_sessions MEMBER dictation_sessions)
  Q_PROPERTY(qint64 assistant_requests MEMBER assistant_requests)
  Q_PROPERTY(double dictation_seconds MEMBER dictation_seconds)
  Q_PROPERTY(qint64 words_dictated MEMBER words_dictated)

 public:
  QString date{};
  qint64 dictation_sessions = 0;
  qint64 assistant_requests = 0;
  double dictation_seconds = 0;
  qint64 words_dictated = 0;

  bool operator==(const DailyPoint&) const = default;
};

// The body of the daily statistics answer.
struct DailyStatsData {
  QString period{};
  QList<DailyPoint> days{};

  bool operator==(const DailyStatsData&) const = default;
};

std::optional<StatsData> decodeStatsData(const QByteArray& json);
std::optional<DailyPoint> decodeDailyPoint(const QByteArray& json);
std::optional<DailyStatsData> decodeDailyStatsData(const QByteArray& json);

// The start of the point's day (local midnight, or the first moment of the day
// when a clock change skips midnight) in the current time zone; nothing when
// `date` is not a day written "yyyy-MM-dd". The user's locale plays no part.
std::optional<QDateTime> parsedDate(const DailyPoint& point);

}  // namespace murmurine::core
