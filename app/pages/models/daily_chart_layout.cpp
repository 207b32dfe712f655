#include "pages/models/daily_chart_layout.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/models/record_list_model.h"

namespace murmurine::pages {
namespace {

int labelStride(qsizetype pointCount) { return pointCount <= 7 ? 1 : pointCount <= 14 ? 2 : 3; }

// The smallest 1, 2 or 5 step (times a power of ten) that reaches `highest`
// in at most four steps.
qint64 tickStep(double highest) {
  for (qint64 magnitude = 1; magnitude <= qint64(1e17); magnitude *= 10) {
    for (qint64 factor : {1, 2, 5}) {
      if (highest <= 4.0 * double(factor * magnitude)) return factor * magnitude;
    }
  }
  return qint64(1e18);
}

// 0, then every step up to the first multiple at or above `highest`.
QList<qint64> valueTicks(double highest) {
  const qint64 step = tickStep(highest);
  const qint64 steps = qBound(qint64(1), qint64(std::ceil(highest / double(step))), qint64(4));
  QList<qint64> ticks;
  for (qint64 i = 0; i <= steps; ++i) ticks.append(i * step);
  return ticks;
}

}  // namespace

DailyChartGeometry dailyChartGeometry(const QList<core::DailyPoint>& days) {
  QHash<qint64, const core::DailyPoint*> byDay;
  qint64 first = 0;
  qint64 last = -1;
  for (const core::DailyPoint& point : days) {
    const std::optional<QDateTime> date = core::parsedDate(point);
    if (!date) continue;
    const qint64 day = date->date().toJulianDay();
    if (byDay.isEmpty() || day < first) first = day;
    if (byDay.isEmpty() || day > last) last = day;
    byDay.insert(day, &point);
  }
  // Dates far apart in one answer would draw a column for every day between
  // them: the chart keeps the latest days.
  first = std::max(first, last - kMaxDailyChartColumns + 1);
  DailyChartGeometry geometry;
  const int stride = labelStride(days.size());
  const QLocale posix(QLocale::C);
  double highest = 0;
  for (qint64 day = first; day <= last && !byDay.isEmpty(); ++day) {
    DailyChartColumn column;
    if ((day - first) % stride == 0) column.label = posix.toString(QDate::fromJulianDay(day), QStringLiteral("MMM d"));
    if (const core::DailyPoint* point = byDay.value(day)) {
      column.dictation = double(qMax<qint64>(0, point->dictation_sessions));
      column.assistant = double(qMax<qint64>(0, point->assistant_requests));
    }
    highest = std::max(highest, column.dictation + column.assistant);
    geometry.columns.append(column);
  }
  geometry.ticks = valueTicks(highest);
  geometry.top = std::max(double(geometry.ticks.last()), highest);
  return geometry;
}

void DailyChartLayout::setDays(core::RecordListModelBase* days) {
  if (days == days_) return;
  if (days_) days_->disconnect(this);
  days_ = days;
  if (days) {
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(days, signal, this, &DailyChartLayout::relayout);
    connect(days, &QAbstractItemModel::rowsMoved, this, &DailyChartLayout::relayout);
    connect(days, &QAbstractItemModel::dataChanged, this, &DailyChartLayout::relayout);
    connect(days, &QAbstractItemModel::modelReset, this, &DailyChartLayout::relayout);
  }
  emit daysChanged();
  relayout();
}

QVariantList DailyChartLayout::columns() const {
  QVariantList columns;
  for (const DailyChartColumn& column : geometry_.columns) {
    columns.append(QVariantMap{{QStringLiteral("label"), column.label},
                               {QStringLiteral("dictation"), column.dictation},
                               {QStringLiteral("assistant"), column.assistant}});
  }
  return columns;
}

QVariantList DailyChartLayout::ticks() const {
  QVariantList ticks;
  for (qint64 tick : geometry_.ticks) ticks.append(double(tick));
  return ticks;
}

void DailyChartLayout::relayout() {
  auto* list = dynamic_cast<core::RecordListModel<core::DailyPoint>*>(days_.data());
  geometry_ = dailyChartGeometry(list ? list->items() : QList<core::DailyPoint>());
  emit layoutChanged();
}

}  // namespace murmurine::pages
