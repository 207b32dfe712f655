#pragma once

#include <QtQml/qqmlregistration.h>

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include "core/models/record_list_model.h"
#include "core/models/stats_records.h"

namespace murmurine::pages {

// The longest span of days the daily usage chart draws: ten years.
inline constexpr qint64 kMaxDailyChartDays = 3653;
// The most days, and then weeks, drawn one column each; a longer period is
// drawn a column per week, then per month.
inline constexpr qint64 kMostDayColumns = 93;
inline constexpr qint64 kMostWeekColumns = 104;

// What one column of the daily usage chart stands for.
enum class DailyChartUnit { Day, Week, Month };

// One column of the daily usage chart: a day, a week from Monday or a month.
struct DailyChartColumn {
  QString label;  // "Dec 16" (a day or the Monday of a week) or "Dec 2024"; empty where no mark may go
  double dictation = 0;
  double assistant = 0;

  bool operator==(const DailyChartColumn&) const = default;
};

// Where the daily usage chart puts its bars and labels: one column per
// calendar day from the first to the last readable date, at most the last
// kMaxDailyChartDays of them (a day without a point stays empty), the day's
// dictations below its assistant requests. Up to kMostDayColumns days a mark
// may go on every day for up to 7 points, every 2nd for up to 14, every 3rd
// beyond (points whose date does not read count too); a longer span is summed
// per week, or beyond kMostWeekColumns weeks per month, every column a place
// for a mark. A few evenly spaced whole numbers go up the value axis.
struct DailyChartGeometry {
  DailyChartUnit unit = DailyChartUnit::Day;
  QList<DailyChartColumn> columns;
  QList<qint64> ticks;  // from 0 up
  // The value at the top of the axis: the last tick, or the highest column
  // when it is beyond any tick a 64-bit count can hold.
  double top = 1;
};
DailyChartGeometry dailyChartGeometry(const QList<core::DailyPoint>& days);

// Least room between two neighbouring date labels.
inline constexpr double kDateLabelGap = 6;

// The columns whose labels are drawn when each column is `columnWidth` wide
// and labels are set in `font`, centred under their column: every k-th place
// for a mark from the first, k the smallest that keeps the widest label
// kDateLabelGap clear of the next, so labels never overlap.
QList<int> shownDateLabels(const QList<DailyChartColumn>& columns, double columnWidth, const QFont& font);

// dailyChartGeometry for views, following a list of days: laid out once per
// change of the list (a burst of row signals is one change), the labels again
// when the width or font changes.
class DailyChartLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(murmurine::core::RecordListModelBase* days READ days WRITE setDays NOTIFY daysChanged)
  Q_PROPERTY(double plotWidth READ plotWidth WRITE setPlotWidth NOTIFY labelsChanged)
  Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelsChanged)
  // Per column: "dictation" and "assistant".
  Q_PROPERTY(QVariantList columns READ columns NOTIFY layoutChanged)
  Q_PROPERTY(QVariantList ticks READ ticks NOTIFY layoutChanged)
  Q_PROPERTY(double top READ top NOTIFY layoutChanged)
  // Per drawn date label: "column" (its index) and "text".
  Q_PROPERTY(QVariantList labels READ labels NOTIFY labelsChanged)

 public:
  using QObject::QObject;

  core::RecordListModelBase* days() const { return days_; }
  void setDays(core::RecordListModelBase* days);
  double plotWidth() const { return plotWidth_; }
  void setPlotWidth(double width);
  QFont labelFont() const { return labelFont_; }
  void setLabelFont(const QFont& font);
  QVariantList columns() const { return columns_; }
  QVariantList ticks() const;
  double top() const { return geometry_.top; }
  QVariantList labels() const { return labels_; }

 signals:
  void daysChanged();
  void layoutChanged();
  void labelsChanged();

 private:
  // Lays out once the row signals of the current change are all in.
  void scheduleRelayout();
  void relayout();
  void placeLabels();

  QPointer<core::RecordListModelBase> days_;
  DailyChartGeometry geometry_;
  QVariantList columns_;
  QVariantList labels_;
  double plotWidth_ = 0;
  QFont labelFont_;
  bool relayoutPending_ = false;
};

}  // namespace murmurine::pages
