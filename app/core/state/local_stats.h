#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "core/models/record_list_model.h"
#include "core/models/stats_records.h"

namespace murmurine::core {

// What one dictation adds to the statistics until the server's next answer:
// its words and seconds, the typing time it saved against 40 words a minute,
// and what it would have cost at 50 an hour of transcription.
struct LocalSessionFigures {
  qint64 words = 0;
  double seconds = 0;
  double timeSavedSeconds = 0;
  double moneySaved = 0;
};

LocalSessionFigures dictationFigures(qint64 words, double seconds);
StatsData addDictation(StatsData stats, const LocalSessionFigures& figures);
StatsData addAssistantRequest(StatsData stats);
// The same for one day's point of the series.
void addDictation(DailyPoint& day, const LocalSessionFigures& figures);
void addAssistantRequest(DailyPoint& day);

// Applies `change` to the day `dateKey` of the series: to its point, or to a new
// point appended for it when the series holds other days (an empty series
// stays empty: it was never loaded).
void addToToday(RecordListModel<DailyPoint>& days, const QString& dateKey,
                const std::function<void(DailyPoint&)>& change);

// Today in the local time zone as "yyyy-MM-dd".
QString todayDateKey(const QDate& today = QDate::currentDate());

// Maximal runs of characters that are not white space.
qint64 wordCount(const QString& text);
// Characters as the user sees them (grapheme clusters).
qint64 characterCount(const QString& text);

}  // namespace murmurine::core
