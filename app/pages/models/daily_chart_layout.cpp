/*
 * Turns dated points into columns, axis ticks and date labels in two stages. dailyChartGeometry
 * settles the span, the unit and the sums without knowing a width or font; shownDateLabels then
 * thins the labels to fit. DailyChartLayout keeps both results: relayout runs both stages,
 * placeLabels just the second. Row signals reach relayout through the event loop, while setDays
 * calls it at once.
 */
#include "pages/models/daily_chart_layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/models/record_list_model.h"

namespace murmurine::pages {
namespace {

int dayLabelStride(qsizetype pointCount) { return pointCount <= 7 ? 1 : pointCount <= 14 ? 2 : 3; }

// The smallest 1, 2 or 5 step (times a power of ten) that reaches `highest`
// in at most four steps.
qint64 tickStep(double highest) {
  // For 37 the step is 10, since four steps of 5 reach 20 and four of 10 reach 40. The loop ends
  // at 5e17, and four steps of the fallback, 4e18, still fit in 64 bits.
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
  // The lower bound gives an empty chart the ticks 0 and 1; the upper one matters for values
  // beyond 4e18. For 11 the step is 5 and 2.2 rounds up to 3, giving 0, 5, 10 and 15.
  const qint64 steps = qBound(qint64(1), qint64(std::ceil(highest / double(step))), qint64(4));
  QList<qint64> ticks;
  for (qint64 i = 0; i <= steps; ++i) ticks.append(i * step);
  return ticks;
}

// Which column of its unit a calendar day falls in, counted from far back
// (the Julian day 0 is a Monday).
qint64 columnOf(DailyChartUnit unit, const QDate& date) {
  switch (unit) {
    case DailyChartUnit::Day:
      return date.toJulianDay();
    case DailyChartUnit::Week:
      // Going back to Monday first makes the division exact. Julian day 2460000 is a Friday: minus
      // 4 is 2459996, which is column 351428, and columnStart multiplies that back to the same
      // Monday.
      return (date.toJulianDay() - (date.dayOfWeek() - 1)) / 7;
    case DailyChartUnit::Month:
      // December 2024 is 2024 * 12 + 11 = 24299; columnStart splits it into year 2024 and month 11
      // + 1.
      return qint64(date.year()) * 12 + date.month() - 1;
  }
  return 0;
}

// The first day of a column of its unit.
QDate columnStart(DailyChartUnit unit, qint64 column) {
  switch (unit) {
    case DailyChartUnit::Day:
      return QDate::fromJulianDay(column);
    case DailyChartUnit::Week:
      return QDate::fromJulianDay(column * 7);
    case DailyChartUnit::Month:
      return QDate(int(column / 12), int(column % 12) + 1, 1);
  }
  return {};
}

// Days while they fit, else weeks while they fit, else months.
DailyChartUnit unitFor(qint64 firstDay, qint64 lastDay) {
  if (lastDay - firstDay + 1 <= kMostDayColumns) return DailyChartUnit::Day;
  // Calendar weeks touched are counted, not days divided by 7: 728 days from a Monday are 104
  // weeks and stay weekly, but from a Tuesday they touch 105 and become months.
  const qint64 weeks = columnOf(DailyChartUnit::Week, QDate::fromJulianDay(lastDay)) -
                       columnOf(DailyChartUnit::Week, QDate::fromJulianDay(firstDay)) + 1;
  return weeks <= kMostWeekColumns ? DailyChartUnit::Week : DailyChartUnit::Month;
}

}  // namespace

DailyChartGeometry dailyChartGeometry(const QList<core::DailyPoint>& days) {
  struct Day {
    qint64 julian;
    // Points into the caller's list, which must stay unchanged while the geometry is worked out.
    const core::DailyPoint* point;
  };
  QList<Day> readable;
  readable.reserve(days.size());
  qint64 last = std::numeric_limits<qint64>::min();
  for (const core::DailyPoint& point : days) {
    const std::optional<QDateTime> date = core::parsedDate(point);
    if (!date) continue;
    readable.append({date->date().toJulianDay(), &point});
    last = std::max(last, readable.last().julian);
  }
  DailyChartGeometry geometry;
  if (readable.isEmpty()) {
    geometry.ticks = valueTicks(0);
    geometry.top = double(geometry.ticks.last());
    return geometry;
  }
  // Dates far apart in one answer would span more days than anyone reads in
  // one chart: the chart keeps the latest ones.
  qint64 first = last;
  for (const Day& day : readable) {
    // The bound is exclusive, so the earliest day kept is last - 3652 and the span holds at most
    // 3653 days. This needs a second pass, because the points may come in any order.
    if (day.julian > last - kMaxDailyChartDays) first = std::min(first, day.julian);
  }
  geometry.unit = unitFor(first, last);
  const qint64 firstColumn = columnOf(geometry.unit, QDate::fromJulianDay(first));
  const qint64 lastColumn = columnOf(geometry.unit, QDate::fromJulianDay(last));
  geometry.columns.resize(lastColumn - firstColumn + 1);

  // A day given twice counts once, as its last point says.
  QHash<qint64, const core::DailyPoint*> byDay;
  for (const Day& day : readable) {
    // Repeated days are replaced here, before the sums, or a week or month would count them twice.
    if (day.julian >= first) byDay.insert(day.julian, day.point);
  }
  for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
    DailyChartColumn& column = geometry.columns[columnOf(geometry.unit, QDate::fromJulianDay(it.key())) - firstColumn];
    // Negative counts are taken as 0, so a column cannot shrink below the axis.
    column.dictation += double(qMax<qint64>(0, it.value()->dictation_sessions));
    column.assistant += double(qMax<qint64>(0, it.value()->assistant_requests));
  }

  // The C locale gives English month names whatever the user's locale is.
  const QLocale posix(QLocale::C);
  // The stride follows the number of points, not of columns: 5 points spread over 60 days still
  // label all 60, and shownDateLabels thins them later.
  const int stride = geometry.unit == DailyChartUnit::Day ? dayLabelStride(days.size()) : 1;
  const QString format = geometry.unit == DailyChartUnit::Month ? QStringLiteral("MMM yyyy") : QStringLiteral("MMM d");
  double highest = 0;
  for (qsizetype i = 0; i < geometry.columns.size(); ++i) {
    DailyChartColumn& column = geometry.columns[i];
    if (i % stride == 0) column.label = posix.toString(columnStart(geometry.unit, firstColumn + i), format);
    highest = std::max(highest, column.dictation + column.assistant);
  }
  geometry.ticks = valueTicks(highest);
  geometry.top = std::max(double(geometry.ticks.last()), highest);
  return geometry;
}

QList<int> shownDateLabels(const QList<DailyChartColumn>& columns, double columnWidth, const QFont& font) {
  const QFontMetricsF metrics(font);
  QList<int> places;
  double widest = 0;
  for (int i = 0; i < columns.size(); ++i) {
    if (columns[i].label.isEmpty()) continue;
    places.append(i);
    widest = std::max(widest, metrics.horizontalAdvance(columns[i].label));
  }
  // A single label has no neighbour to touch, and the spacing below needs two places.
  if (places.size() < 2) return places;
  // Places for marks are evenly spaced.
  const double placeWidth = (places[1] - places[0]) * columnWidth;
  // With columns 10 wide and a label on every 2nd, a place is 20 wide; a widest label of 40 plus
  // the gap of 6 needs 2.3 places, so every 3rd label stays, on columns 0, 6, 12 and so on. Before
  // a width is set, just the first label is kept.
  const qsizetype every = placeWidth > 0 ? qsizetype(std::ceil((widest + kDateLabelGap) / placeWidth)) : places.size();
  QList<int> shown;
  for (qsizetype i = 0; i < places.size(); i += std::max<qsizetype>(1, every)) shown.append(places[i]);
  return shown;
}

void DailyChartLayout::setDays(core::RecordListModelBase* days) {
  if (days == days_) return;
  if (days_) days_->disconnect(this);
  days_ = days;
  if (days) {
    // These two signals share one signature, which the list in braces needs; rowsMoved has another
    // type.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(days, signal, this, &DailyChartLayout::scheduleRelayout);
    connect(days, &QAbstractItemModel::rowsMoved, this, &DailyChartLayout::scheduleRelayout);
    connect(days, &QAbstractItemModel::dataChanged, this, &DailyChartLayout::scheduleRelayout);
    connect(days, &QAbstractItemModel::modelReset, this, &DailyChartLayout::scheduleRelayout);
  }
  emit daysChanged();
  relayout();
}

void DailyChartLayout::setPlotWidth(double width) {
  if (width == plotWidth_) return;
  plotWidth_ = width;
  // This emits labelsChanged, which is also the notify signal of plotWidth and labelFont.
  placeLabels();
}

void DailyChartLayout::setLabelFont(const QFont& font) {
  if (font == labelFont_) return;
  labelFont_ = font;
  placeLabels();
}

QVariantList DailyChartLayout::ticks() const {
  QVariantList ticks;
  for (qint64 tick : geometry_.ticks) ticks.append(double(tick));
  return ticks;
}

void DailyChartLayout::scheduleRelayout() {
  // While a call is queued, further row signals add nothing: it reads the list as it stands when
  // it runs.
  if (relayoutPending_) return;
  relayoutPending_ = true;
  QMetaObject::invokeMethod(this, &DailyChartLayout::relayout, Qt::QueuedConnection);
}

void DailyChartLayout::relayout() {
  // Cleared first, so that a change made by a handler of the signals below queues a new layout.
  relayoutPending_ = false;
  // No list, or one of another record type, gives an empty chart.
  auto* list = dynamic_cast<core::RecordListModel<core::DailyPoint>*>(days_.data());
  geometry_ = dailyChartGeometry(list ? list->items() : QList<core::DailyPoint>());
  columns_.clear();
  columns_.reserve(geometry_.columns.size());
  for (const DailyChartColumn& column : geometry_.columns) {
    columns_.append(
        QVariantMap{{QStringLiteral("dictation"), column.dictation}, {QStringLiteral("assistant"), column.assistant}});
  }
  emit layoutChanged();
  // The labels index into the new columns, so they come last; handlers of layoutChanged still see
  // the previous labels.
  placeLabels();
}

void DailyChartLayout::placeLabels() {
  const double columnWidth = geometry_.columns.isEmpty() ? 0 : plotWidth_ / double(geometry_.columns.size());
  labels_.clear();
  for (int column : shownDateLabels(geometry_.columns, columnWidth, labelFont_)) {
    labels_.append(
        QVariantMap{{QStringLiteral("column"), column}, {QStringLiteral("text"), geometry_.columns[column].label}});
  }
  emit labelsChanged();
}

}  // namespace murmurine::pages
