#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include "core/models/record_list_model.h"
#include "core/models/stats_records.h"

namespace murmurine::pages {

// The most days the daily usage chart draws: ten years.
inline constexpr qint64 kMaxDailyChartColumns = 3653;

// One calendar day of the daily usage chart.
struct DailyChartColumn {
  QString label;  // "Dec 16" on every n-th day, else empty
  double dictation = 0;
  double assistant = 0;

  bool operator==(const DailyChartColumn&) const = default;
};

// Where the daily usage chart puts its bars and labels: one column per
// calendar day from the first to the last readable date, at most the last
// kMaxDailyChartColumns of them (a day without a point stays empty), the day's dictations below its assistant requests;
// a date label on every day for up to 7 points, every 2nd for up to 14, every 3rd beyond (points whose date does not
// read count too); a few evenly spaced whole numbers up the value axis.
struct DailyChartGeometry {
  QList<DailyChartColumn> columns;
  QList<qint64> ticks;  // from 0 up
  // The value at the top of the axis: the last tick, or the highest day when
  // it is beyond any tick a 64-bit count can hold.
  double top = 1;
};
DailyChartGeometry dailyChartGeometry(const QList<core::DailyPoint>& days);

// dailyChartGeometry for views, following a list of days.
class DailyChartLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(murmurine::core::RecordListModelBase* days READ days WRITE setDays NOTIFY daysChanged)
  // Per column: "label", "dictation" and "assistant".
  Q_PROPERTY(QVariantList columns READ columns NOTIFY layoutChanged)
  Q_PROPERTY(QVariantList ticks READ ticks NOTIFY layoutChanged)
  Q_PROPERTY(double top READ top NOTIFY layoutChanged)

 public:
  using QObject::QObject;

  core::RecordListModelBase* days() const { return days_; }
  void setDays(core::RecordListModelBase* days);
  QVariantList columns() const;
  QVariantList ticks() const;
  double top() const { return geometry_.top; }

 signals:
  void daysChanged();
  void layoutChanged();

 private:
  void relayout();

  QPointer<core::RecordListModelBase> days_;
  DailyChartGeometry geometry_;
};

}  // namespace murmurine::pages
