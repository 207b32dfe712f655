/*
 * Turns lists of daily usage into chart columns, axis ticks and date labels, and compares them
 * with values worked out by hand. The helpers build the days, dailyChartGeometry() lays them out,
 * and shownDateLabels() then picks the labels that fit a given column width. The tests go from
 * single days and unreadable or missing dates to periods summed by week or month, then to label
 * spacing and the value axis. No chart is drawn; only the computed geometry is checked.
 */
#include "pages/models/daily_chart_layout.h"

#include <QFontMetricsF>
#include <QTest>
#include <limits>

using murmurine::core::DailyPoint;
using murmurine::pages::DailyChartColumn;
using murmurine::pages::dailyChartGeometry;
using murmurine::pages::DailyChartUnit;
using murmurine::pages::shownDateLabels;

namespace {

// The date is passed on as plain text without a check, which lets the tests hand in unreadable
// ones.
DailyPoint point(const char* date, qint64 dictations = 0, qint64 requests = 0) {
  return {.date = QString::fromLatin1(date), .dictation_sessions = dictations, .assistant_requests = requests};
}

// `count` consecutive days from the 1st of May 2024, none of them used.
QList<DailyPoint> mayDays(int count) {
  // The count must stay within the 31 days of May, as the number is pasted into the text: day 1
  // gives 2024-05-01, but 32 would give no real date.
  QList<DailyPoint> days;
  for (int day = 1; day <= count; ++day)
    days.append(point(qPrintable(QStringLiteral("2024-05-%1").arg(day, 2, 10, QLatin1Char('0')))));
  return days;
}

// `count` consecutive days from `first`, each with one dictation.
QList<DailyPoint> usedDays(const QDate& first, int count) {
  // With one dictation a day, the sum over all columns must equal the number of days, however they
  // are grouped.
  QList<DailyPoint> days;
  for (int day = 0; day < count; ++day) {
    days.append({.date = first.addDays(day).toString(Qt::ISODate), .dictation_sessions = 1, .assistant_requests = 0});
  }
  return days;
}

QStringList labels(const QList<DailyChartColumn>& columns) {
  QStringList labels;
  for (const DailyChartColumn& column : columns) labels.append(column.label);
  return labels;
}

}  // namespace

class DailyChartLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void columnsAndLabels_data() {
    QTest::addColumn<QList<DailyPoint>>("days");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("none") << QList<DailyPoint>() << QStringList();
    QTest::newRow("7 points: every day") << mayDays(7)
                                         << QStringList{"May 1", "May 2", "May 3", "May 4", "May 5", "May 6", "May 7"};
    QTest::newRow("8 points: every 2nd day")
        << mayDays(8) << QStringList{"May 1", "", "May 3", "", "May 5", "", "May 7", ""};
    QTest::newRow("15 points: every 3rd day")
        << mayDays(15)
        << QStringList{"May 1", "", "", "May 4", "", "", "May 7", "", "", "May 10", "", "", "May 13", "", ""};
    QList<DailyPoint> withUnreadable = mayDays(7);
    // Eight points now, so labels go to every second day as in the row of 8. Only seven columns
    // appear, since the unreadable point has no place on the axis.
    withUnreadable.insert(3, point("May 4th"));
    QTest::newRow("an unreadable date draws nothing but counts")
        << withUnreadable << QStringList{"May 1", "", "May 3", "", "May 5", "", "May 7"};
    // Two points span four days: the days between get columns of their own, and the labels are
    // spaced by the two points, not by the four columns.
    QTest::newRow("a missing day keeps its place") << QList<DailyPoint>{point("2024-05-01"), point("2024-05-04")}
                                                   << QStringList{"May 1", "May 2", "May 3", "May 4"};
    // The columns run by date whatever the order of the input, and the missing 29 February is
    // filled in.
    QTest::newRow("out of order, across a leap day")
        << QList<DailyPoint>{point("2024-03-01"), point("2024-02-28")} << QStringList{"Feb 28", "Feb 29", "Mar 1"};
    QTest::newRow("English month names") << QList<DailyPoint>{point("2024-12-16")} << QStringList{"Dec 16"};
    QTest::newRow("only unreadable dates") << QList<DailyPoint>{point(""), point("2024-13-01")} << QStringList();
  }
  void columnsAndLabels() {
    QFETCH(QList<DailyPoint>, days);
    QFETCH(QStringList, labels);
    // A default-constructed QLocale holds the current default. It is put back before the
    // comparison, because a failing QCOMPARE returns at once and would leave German set for later
    // tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto geometry = dailyChartGeometry(days);
    QLocale::setDefault(previous);
    // The fetched variable hides the helper of the same name, so the call needs the leading
    // colons.
    QCOMPARE(::labels(geometry.columns), labels);
  }

  // The day's dictations under its assistant requests; nothing negative.
  void barsStackAndTheAxisReachesTheHighestDay() {
    // The highest day is 3 + 2 = 5, so steps of 2 must run up to 6. The -4 counts as 0 and leaves
    // that day with its one request.
    const auto geometry =
        dailyChartGeometry({point("2024-05-01", 3, 2), point("2024-05-02"), point("2024-05-03", -4, 1)});
    QCOMPARE(geometry.columns.size(), 3);
    QCOMPARE(geometry.columns[0], (DailyChartColumn{"May 1", 3, 2}));
    QCOMPARE(geometry.columns[1], (DailyChartColumn{"May 2", 0, 0}));
    QCOMPARE(geometry.columns[2], (DailyChartColumn{"May 3", 0, 1}));
    QCOMPARE(geometry.ticks, (QList<qint64>{0, 2, 4, 6}));
  }

  // Dates thousands of years apart keep the chart to its latest ten years.
  void farApartDatesDrawTheLatestDaysOnly() {
    // The point of the year 1 is dropped. The columns start at the first day that remains, not ten
    // years back, so there are two and not thousands.
    const auto geometry = dailyChartGeometry({point("0001-01-01", 5), point("9999-12-30", 1), point("9999-12-31", 2)});
    QCOMPARE(geometry.columns.size(), 2);
    QCOMPARE(geometry.columns[0].dictation, 1);
    QCOMPARE(geometry.columns[1].dictation, 2);
  }

  // A long period is summed per week from Monday, a longer one per month.
  void longPeriodsDrawWeeksOrMonths_data() {
    QTest::addColumn<QList<DailyPoint>>("days");
    QTest::addColumn<DailyChartUnit>("unit");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("secondLabel");
    // The second label is empty because more than 14 daily points label only every third day.
    QTest::newRow("93 days") << usedDays(QDate(2024, 5, 1), 93) << DailyChartUnit::Day << 93 << "May 1"
                             << "";
    // 1 May 2024 is a Wednesday, so the first week starts on Monday 29 April. The 94th day is 2
    // August, which makes 96 days from that Monday: 13 full weeks and a part, 14 columns.
    QTest::newRow("94 days") << usedDays(QDate(2024, 5, 1), 94) << DailyChartUnit::Week << 14 << "Apr 29"
                             << "May 6";
    // 1 January 2024 is a Monday and 728 is 104 times 7, so no week is cut.
    QTest::newRow("two years of weeks") << usedDays(QDate(2024, 1, 1), 728) << DailyChartUnit::Week << 104 << "Jan 1"
                                        << "Jan 8";
    // The years 2022 to 2024 have 1,096 days, so the last four fall in January 2025: 36 months and
    // one more.
    QTest::newRow("1,100 days") << usedDays(QDate(2022, 1, 1), 1100) << DailyChartUnit::Month << 37 << "Jan 2022"
                                << "Feb 2022";
  }
  void longPeriodsDrawWeeksOrMonths() {
    QFETCH(QList<DailyPoint>, days);
    QFETCH(DailyChartUnit, unit);
    QFETCH(int, columns);
    QFETCH(QString, firstLabel);
    QFETCH(QString, secondLabel);
    const auto geometry = dailyChartGeometry(days);
    QCOMPARE(geometry.unit, unit);
    QCOMPARE(geometry.columns.size(), columns);
    QCOMPARE(geometry.columns[0].label, firstLabel);
    QCOMPARE(geometry.columns[1].label, secondLabel);
    // Grouping must not lose a day or count one twice, not even in the partial first and last
    // columns.
    double total = 0;
    for (const DailyChartColumn& column : geometry.columns) total += column.dictation;
    QCOMPARE(total, double(days.size()));
  }

  // Drawn labels keep clear of each other at any width, and as many are drawn
  // as fit.
  void dateLabelsNeverOverlap_data() {
    QTest::addColumn<QList<DailyPoint>>("days");
    QTest::addColumn<double>("plotWidth");
    QTest::newRow("a week, wide") << usedDays(QDate(2024, 5, 1), 7) << 600.0;
    QTest::newRow("a week, narrow") << usedDays(QDate(2024, 5, 1), 7) << 120.0;
    QTest::newRow("a month") << usedDays(QDate(2024, 5, 1), 31) << 600.0;
    QTest::newRow("a quarter, narrow") << usedDays(QDate(2024, 5, 1), 93) << 300.0;
    QTest::newRow("weeks") << usedDays(QDate(2024, 1, 1), 420) << 600.0;
    QTest::newRow("1,100 days") << usedDays(QDate(2022, 1, 1), 1100) << 600.0;
    // Columns of zero width put all labels on one spot, so only the first can be shown.
    QTest::newRow("no room") << usedDays(QDate(2022, 1, 1), 1100) << 0.0;
  }
  void dateLabelsNeverOverlap() {
    QFETCH(QList<DailyPoint>, days);
    QFETCH(double, plotWidth);
    const auto geometry = dailyChartGeometry(days);
    // The width is shared among the columns drawn, which are weeks or months for long periods, not
    // among the days given.
    const double columnWidth = plotWidth / double(geometry.columns.size());
    QFont font;
    // The labels are measured here with the same font that is passed to shownDateLabels(); another
    // size would make the gaps below meaningless.
    font.setPixelSize(9);
    const QFontMetricsF metrics(font);
    const QList<int> shown = shownDateLabels(geometry.columns, columnWidth, font);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first(), 0);
    // Far enough left that the first label passes even where half of it sticks out before the
    // plot.
    double previousRight = -1e9;
    double widest = 0;
    for (int column : shown) {
      const double width = metrics.horizontalAdvance(geometry.columns[column].label);
      // A label is centred on its column: with columns 100 wide, column 2 has its centre at 250.
      const double left = (column + 0.5) * columnWidth - width / 2;
      QVERIFY2(left >= previousRight + murmurine::pages::kDateLabelGap, qPrintable(geometry.columns[column].label));
      previousRight = left + width;
      widest = std::max(widest, width);
    }
    // Not thinned further than the widest label needs.
    if (shown.size() > 1 && plotWidth > 0) {
      // The spacing in use should be the smallest that fits, so the next smaller one must be too
      // tight. For 93 days on 300 the columns are about 3.2 wide; with every 6th day shown, 3
      // columns or about 9.7 must be less than the widest label plus the gap. At the smallest
      // spacing the left side is 0 and the check holds by itself.
      const int stride = shown[1] - shown[0];
      // The spacing before any thinning for width, by number of days: 1 up to 7, 2 up to 14, 3
      // beyond, and 1 for weeks and months.
      const int placeStride = geometry.unit == DailyChartUnit::Day && days.size() > 7 ? (days.size() > 14 ? 3 : 2) : 1;
      QVERIFY((stride - placeStride) * columnWidth < widest + murmurine::pages::kDateLabelGap);
    }
  }

  void valueTicks_data() {
    QTest::addColumn<qint64>("highest");
    QTest::addColumn<QList<qint64>>("ticks");
    // Even an unused period gets an axis from 0 to 1, so its height is never zero.
    QTest::newRow("nothing") << qint64(0) << QList<qint64>{0, 1};
    QTest::newRow("one") << qint64(1) << QList<qint64>{0, 1};
    QTest::newRow("four") << qint64(4) << QList<qint64>{0, 1, 2, 3, 4};
    QTest::newRow("seven") << qint64(7) << QList<qint64>{0, 2, 4, 6, 8};
    QTest::newRow("thousand") << qint64(1000) << QList<qint64>{0, 500, 1000};
    const qint64 quintillion = 1'000'000'000'000'000'000;
    // Here the last tick, 4 quintillion, lies below the value itself, about 9.2 quintillion.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << QList<qint64>{0, quintillion, 2 * quintillion, 3 * quintillion, 4 * quintillion};
  }
  // The bars never rise above the axis.
  void valueTicks() {
    QFETCH(qint64, highest);
    QFETCH(QList<qint64>, ticks);
    const auto geometry = dailyChartGeometry({point("2024-05-01", highest)});
    QCOMPARE(geometry.ticks, ticks);
    // Normally the last tick is the top: 7 gives 8. For the largest value the top is the value
    // instead, so the bar still ends within the axis.
    QCOMPARE(geometry.top, std::max(double(ticks.last()), double(highest)));
  }
};

QTEST_MAIN(DailyChartLayoutTest)
#include "daily_chart_layout_test.moc"
