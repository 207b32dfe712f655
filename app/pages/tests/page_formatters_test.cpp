/*
 * Pins down the exact texts and numbers that the pages' formatting functions return. Nearly all
 * cases are tables: a _data slot lists inputs with expected results, and Qt Test runs the slot of
 * the same name once for each row. Related functions share one table, so that their differences in
 * rounding, units and hidden values stand side by side. Inputs that could break a conversion, such
 * as NaN, infinity, numbers beyond 64 bits and invalid dates, have expected results too.
 */
#include "pages/format/page_formatters.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

using namespace murmurine::pages;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A fixed moment passed in as "now" keeps the age tests independent of the clock and the time
// zone.
const QDateTime kNow = QDateTime(QDate(2024, 5, 17), QTime(12, 0), Qt::UTC);

}  // namespace

class PageFormattersTest : public QObject {
  Q_OBJECT

 private slots:
  void numbersGroupWithCommasInEveryLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    QTest::newRow("millions") << english << qint64(1234567) << "1,234,567";
    QTest::newRow("hundreds") << english << qint64(999) << "999";
    QTest::newRow("zero") << english << qint64(0) << "0";
    QTest::newRow("thousand") << english << qint64(1000) << "1,000";
    QTest::newRow("negative") << english << qint64(-1234) << "-1,234";
    QTest::newRow("largest") << english << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
    // German groups with dots and French with a space, yet both must give commas: the result may
    // not follow the default locale.
    QTest::newRow("dot-grouping locale") << german << qint64(1234567) << "1,234,567";
    QTest::newRow("space-grouping locale") << french << qint64(1234567) << "1,234,567";
  }
  void numbersGroupWithCommasInEveryLocale() {
    QFETCH(QLocale, locale);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    // The default locale holds for the whole process, so it is set for the row at hand and put
    // back to C afterwards.
    QLocale::setDefault(locale);
    QCOMPARE(formatNumber(value), text);
    QLocale::setDefault(QLocale::c());
  }

  void money_data() {
    QTest::addColumn<double>("dollars");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "$0.00";
    // Unlike formatNumber(), money has no thousands separator, and it is padded to two decimals.
    QTest::newRow("no grouping") << 1234.5 << "$1234.50";
    QTest::newRow("half cent") << 12.5 << "$12.50";
    // 0.004 rounds down to no cents, and the two rows below show that a value that is not finite
    // reads as zero dollars instead of "nan" or "inf".
    QTest::newRow("below a cent") << 0.004 << "$0.00";
    QTest::newRow("not a number") << kNaN << "$0.00";
    QTest::newRow("infinite") << kInf << "$0.00";
  }
  void money() {
    QFETCH(double, dollars);
    QFETCH(QString, text);
    QCOMPARE(formatMoney(dollars), text);
  }

  // Both duration styles over the same seconds: the dashboard's drops seconds
  // from one minute on, the cards' keep them until the hour.
  void durationTexts_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("timeSaved");
    QTest::addColumn<QString>("statsDuration");
    QTest::newRow("0") << 0.0 << "0s"
                       << "0s";
    QTest::newRow("59.4 rounds down") << 59.4 << "59s"
                                      << "59s";
    // Rounding to whole seconds comes before the split into units: 59.5 becomes 60 and so a full
    // minute, where splitting first would give "60s".
    QTest::newRow("59.5 rounds up") << 59.5 << "1m"
                                    << "1m";
    QTest::newRow("61") << 61.0 << "1m"
                        << "1m 1s";
    QTest::newRow("119") << 119.0 << "1m"
                         << "1m 59s";
    QTest::newRow("3599") << 3599.0 << "59m"
                          << "59m 59s";
    QTest::newRow("3600") << 3600.0 << "1h"
                          << "1h";
    // 3659 is 1 h 0 min 59 s. From the hour on both styles drop the seconds, and a zero minute
    // part is left out as well.
    QTest::newRow("3659") << 3659.0 << "1h"
                          << "1h";
    QTest::newRow("3660") << 3660.0 << "1h 1m"
                          << "1h 1m";
    QTest::newRow("7322") << 7322.0 << "2h 2m"
                          << "2h 2m";
    QTest::newRow("7325") << 7325.0 << "2h 2m"
                          << "2h 2m";
    // The two styles part below zero. The first prints all -75 as seconds, since that is under a
    // minute; the second prints the remainder of -75 by 60, which is -15 in C++, and no minutes.
    QTest::newRow("negative, seconds within the minute") << -75.0 << "-75s"
                                                         << "-15s";
    QTest::newRow("not a number") << kNaN << "0s"
                                  << "0s";
    QTest::newRow("infinite") << kInf << "0s"
                              << "0s";
    // Converting a double that does not fit a 64-bit integer is undefined in C++, so such values
    // have to be caught before the conversion and read as zero.
    QTest::newRow("beyond 64 bits") << 1e300 << "0s"
                                    << "0s";
    // One above the largest qint64. That maximum itself rounds up to 2^63 as a double, so a bounds
    // check with "greater than" would let this value through.
    QTest::newRow("2^63 exactly") << 9223372036854775808.0 << "0s"
                                  << "0s";
    // The smallest qint64 is exactly representable and therefore accepted; its remainder by 60 is
    // -8, hence the second text.
    QTest::newRow("-2^63 fits") << -9223372036854775808.0 << "-9223372036854775808s"
                                << "-8s";
  }
  void durationTexts() {
    QFETCH(double, seconds);
    QFETCH(QString, timeSaved);
    QFETCH(QString, statsDuration);
    QCOMPARE(formatTimeSaved(seconds), timeSaved);
    QCOMPARE(statsDurationText(seconds), statsDuration);
  }

  // The recent sessions' short age and the history row's long one.
  void ages_data() {
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<QString>("shortAge");
    QTest::addColumn<QString>("longAge");
    QTest::newRow("59 s") << 59.0 << "Just now"
                          << "Just now";
    // Stays below the minute: ages are cut off, not rounded, unlike the durations above, where
    // 59.5 already reads "1m".
    QTest::newRow("59.9 s") << 59.9 << "Just now"
                            << "Just now";
    QTest::newRow("60 s") << 60.0 << "1m ago"
                          << "1 min ago";
    QTest::newRow("3599 s") << 3599.0 << "59m ago"
                            << "59 min ago";
    QTest::newRow("3600 s") << 3600.0 << "1h ago"
                            << "1 hour ago";
    QTest::newRow("7199 s") << 7199.0 << "1h ago"
                            << "1 hour ago";
    // The long style changes from "hour" to "hours" here, and from "day" to "days" at 172800.
    QTest::newRow("7200 s") << 7200.0 << "2h ago"
                            << "2 hours ago";
    QTest::newRow("86399 s") << 86399.0 << "23h ago"
                             << "23 hours ago";
    QTest::newRow("86400 s") << 86400.0 << "1d ago"
                             << "1 day ago";
    // Days are full spans of 24 hours, not calendar days: this timestamp is 12:00:01 on 15 May,
    // two dates before kNow, and still reads one day.
    QTest::newRow("a second short of two days") << 172799.0 << "1d ago"
                                                << "1 day ago";
    QTest::newRow("two days") << 172800.0 << "2d ago"
                              << "2 days ago";
    // A timestamp ahead of now, as after a clock change, gives no negative age.
    QTest::newRow("30 s in the future") << -30.0 << "Just now"
                                        << "Just now";
    QTest::newRow("ten minutes in the future") << -600.0 << "Just now"
                                               << "Just now";
  }
  void ages() {
    QFETCH(double, elapsed);
    QFETCH(QString, shortAge);
    QFETCH(QString, longAge);
    // Milliseconds keep fractions such as 59.9 s. A negative elapsed value moves the timestamp
    // past kNow, into the future.
    const QDateTime timestamp = kNow.addMSecs(-qint64(elapsed * 1000));
    QCOMPARE(shortRelativeTime(timestamp, kNow), shortAge);
    QCOMPARE(relativeTime(timestamp, kNow), longAge);
  }

  void anInvalidTimestampReadsJustNow() {
    QCOMPARE(shortRelativeTime(QDateTime(), kNow), QStringLiteral("Just now"));
    QCOMPARE(relativeTime(QDateTime(), kNow), QStringLiteral("Just now"));
  }

  // Empty means "not shown": no separator and no text.
  void sessionLengths_data() {
    QTest::addColumn<std::optional<double>>("seconds");
    QTest::addColumn<QString>("recentSession");
    QTest::addColumn<QString>("historyRow");
    QTest::newRow("absent") << std::optional<double>() << ""
                            << "";
    // Zero is where the two differ in what they hide: the recent session shows nothing, the
    // history row shows "0:00". Absent, negative and non-finite lengths are hidden in both.
    QTest::newRow("0") << std::optional(0.0) << ""
                       << "0:00";
    QTest::newRow("negative") << std::optional(-1.0) << ""
                              << "";
    // Hiding is decided on the unrounded value: 0.4 is above zero, so the recent session shows it,
    // though as "0s".
    QTest::newRow("0.4") << std::optional(0.4) << "0s"
                         << "0:00";
    QTest::newRow("0.5") << std::optional(0.5) << "0s"
                         << "0:01";
    // The recent session cuts fractions off while the history row rounds them, so 12.9 reads as 12
    // in one and 13 in the other.
    QTest::newRow("12.9") << std::optional(12.9) << "12s"
                          << "0:13";
    QTest::newRow("59.4") << std::optional(59.4) << "59s"
                          << "0:59";
    QTest::newRow("59.5") << std::optional(59.5) << "59s"
                          << "1:00";
    QTest::newRow("60") << std::optional(60.0) << "1m 0s"
                        << "1:00";
    QTest::newRow("61") << std::optional(61.0) << "1m 1s"
                        << "1:01";
    // Cut to 125 this is 2 min 5 s; rounded to 126 it is 2:06.
    QTest::newRow("125.7") << std::optional(125.7) << "2m 5s"
                           << "2:06";
    QTest::newRow("754") << std::optional(754.0) << "12m 34s"
                         << "12:34";
    QTest::newRow("3600, no hours") << std::optional(3600.0) << "60m 0s"
                                    << "60:00";
    // Minutes run on past the hour: 3725 is 62 × 60 + 5.
    QTest::newRow("3725") << std::optional(3725.0) << "62m 5s"
                          << "62:05";
    QTest::newRow("not a number") << std::optional(kNaN) << ""
                                  << "";
    QTest::newRow("infinite") << std::optional(kInf) << ""
                              << "";
    QTest::newRow("beyond 64 bits") << std::optional(1e300) << ""
                                    << "";
  }
  void sessionLengths() {
    QFETCH(std::optional<double>, seconds);
    QFETCH(QString, recentSession);
    QFETCH(QString, historyRow);
    QCOMPARE(shortDurationText(seconds), recentSession);
    QCOMPARE(formatDuration(seconds), historyRow);
  }

  void words_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("count");
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("spaces only") << "    " << qint64(0);
    QTest::newRow("one word") << "hello" << qint64(1);
    QTest::newRow("two words") << "hello world" << qint64(2);
    // Runs of spaces must not count as empty words between the real ones.
    QTest::newRow("blanks around and between") << "  hello    world  " << qint64(2);
    QTest::newRow("double space and trailing") << "one  two three " << qint64(3);
    // Just the space character separates words. "two\nthree" is therefore one word, and together
    // with "one" that makes 2.
    QTest::newRow("a line break does not split") << "one two\nthree" << qint64(2);
    QTest::newRow("nor a tab") << "one\ttwo" << qint64(1);
  }
  void words() {
    QFETCH(QString, text);
    QFETCH(qint64, count);
    QCOMPARE(wordCount(text), count);
  }

  // Six tips take turns by day of the year, as (day - 1) % 6. Day 365 gives 364 % 6 = 4, so after
  // a common year tip 5 is skipped and 1 January starts at 0 again.
  void tipOfTheDay_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("index");
    QTest::newRow("first day of the year") << QDate(2023, 1, 1) << 0;
    QTest::newRow("sixth day") << QDate(2023, 1, 6) << 5;
    QTest::newRow("seventh day") << QDate(2023, 1, 7) << 0;
    QTest::newRow("365th day") << QDate(2023, 12, 31) << 4;
    QTest::newRow("366th day of a leap year") << QDate(2024, 12, 31) << 5;
    QTest::newRow("first day after the leap year") << QDate(2025, 1, 1) << 0;
    // 31 + 29 makes this the 60th day, and 59 % 6 is 5.
    QTest::newRow("29 February") << QDate(2024, 2, 29) << (60 - 1) % 6;
    // An invalid QDate has day of year 0, for which the plain formula would give -1, an index
    // outside the tips.
    QTest::newRow("no date") << QDate() << 0;
  }
  void tipOfTheDay() {
    QFETCH(QDate, day);
    QFETCH(int, index);
    QCOMPARE(tipIndex(day), index);
  }

  void tipsKeepTheirTexts() {
    QCOMPARE(tipAt(0).title, QStringLiteral("Toggle with your dictation shortcut"));
    QCOMPARE(tipAt(4).title, QStringLiteral("Messages stay casual"));
    QVERIFY(tipAt(4).body.contains(QStringLiteral(" \u2014 ")));
    QCOMPARE(tipAt(5).title, QStringLiteral("Multi-language support"));
    // QColor built from an RGB number ignores the alpha bits, so the expected colour is opaque.
    QCOMPARE(tipAt(1).iconColor, QColor(0x8B5CF6));
  }

  // The session counts stay plain digits, 12345 and not 12,345 as formatNumber() would write it.
  void sessionsSubtitleIsNotGrouped() {
    QCOMPARE(sessionsSubtitle(0, 0), QStringLiteral("0 dictation \u00B7 0 assistant"));
    QCOMPARE(sessionsSubtitle(12345, 2), QStringLiteral("12345 dictation \u00B7 2 assistant"));
  }

  // The dictation page's four looks and the output card's fall-backs.
  void dictationTexts_data() {
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("processing");
    QTest::addColumn<QString>("partial");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("output");
    const QString idle =
        QStringLiteral("No active session. Press Ctrl+Shift+D to start, then again to stop and paste.");
    QTest::newRow("idle, nothing yet") << false << false << ""
                                       << ""
                                       << "Press Ctrl+Shift+D to start" << idle;
    QTest::newRow("idle, last text") << false << false << ""
                                     << "last"
                                     << "Press Ctrl+Shift+D to start"
                                     << "last";
    QTest::newRow("recording, partial") << true << false << "part"
                                        << "last"
                                        << "Listening..."
                                        << "part";
    QTest::newRow("recording, no partial") << true << false << ""
                                           << "last"
                                           << "Listening..."
                                           << "last";
    QTest::newRow("recording, nothing") << true << false << ""
                                        << ""
                                        << "Listening..." << idle;
    // The last text is held back here: while a new one is being processed, the old one would look
    // like its result.
    QTest::newRow("processing, no partial") << false << true << ""
                                            << "last"
                                            << "Processing..."
                                            << "Processing...";
    QTest::newRow("processing, partial") << false << true << "part"
                                         << ""
                                         << "Processing..."
                                         << "part";
    QTest::newRow("both") << true << true << ""
                          << ""
                          << "Processing..."
                          << "Processing...";
  }
  void dictationTexts() {
    QFETCH(bool, recording);
    QFETCH(bool, processing);
    QFETCH(QString, partial);
    QFETCH(QString, last);
    QFETCH(QString, status);
    QFETCH(QString, output);
    QCOMPARE(dictationStatusText(recording, processing), status);
    QCOMPARE(dictationOutputText(recording, processing, partial, last), output);
  }
};

// Runs without a GUI application, which is enough because QColor and QLocale need none.
QTEST_GUILESS_MAIN(PageFormattersTest)
#include "page_formatters_test.moc"
