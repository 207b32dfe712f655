/*
 * Checks the rules behind the animated pieces: the mirroring and tint of spectrum bars, the model
 * that lists them, the drop outline and its trimming, the waveform cycle and the copy mark. The
 * bar rules run as data tables, where a _data slot fills the rows that the slot of the same name
 * fetches one by one. The geometry tests compare path elements directly. The cycle and copy tests
 * depend on real timers, so they spin the event loop until a condition holds or ten seconds pass.
 */
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ui/panels/answer/copy_button_model.h"
#include "ui/visuals/dewbead_shape.h"
#include "ui/visuals/morphing_waveform_cycle.h"
#include "ui/visuals/spectrum_bars.h"

using namespace murmurine::ui;

// The rules of the panels' animated pieces.
class VisualsTest : public QObject {
  Q_OBJECT

 private slots:
  // At most twelve bands are shown, first reversed and then forwards, so band 0 stands twice in
  // the middle. Thirteen bands 0 to 12 give 11 down to 0, then 0 up to 11, and band 12 is dropped.
  void mirrorsTheFirstTwelveBands_data() {
    QTest::addColumn<QList<float>>("bands");
    QTest::addColumn<QList<float>>("bars");
    QTest::newRow("empty") << QList<float>{} << QList<float>{};
    QTest::newRow("three") << QList<float>{1, 2, 3} << QList<float>{3, 2, 1, 1, 2, 3};
    QList<float> thirteen;
    for (int band = 0; band < 13; ++band) thirteen.append(band);
    QList<float> mirroredTwelve;
    for (int band = 11; band >= 0; --band) mirroredTwelve.append(band);
    for (int band = 0; band < 12; ++band) mirroredTwelve.append(band);
    QTest::newRow("thirteen drop the last") << thirteen << mirroredTwelve;
    QList<float> twentyFour = thirteen;
    for (int band = 13; band < 24; ++band) twentyFour.append(band);
    QTest::newRow("twenty-four show twelve") << twentyFour << mirroredTwelve;
  }
  void mirrorsTheFirstTwelveBands() {
    QFETCH(QList<float>, bands);
    QFETCH(QList<float>, bars);
    QCOMPARE(mirroredBands(bands), bars);
  }

  // Opacity falls linearly with the distance from the centre, (count - 1) / 2. With 24 bars the
  // centre is 11.5, so index 6 lies 5.5 away and gets 0.7 + (1 - 5.5 / 11.5) * 0.3, about 0.857.
  // Index 5 is the first with the other tint, whose range is 0.5 to 1 instead of 0.7 to 1.
  void tintsBarsByTheirDistanceFromTheCentre_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("central");
    QTest::addColumn<double>("opacity");
    QTest::newRow("innermost") << 11 << 24 << true << 0.7 + (1 - 0.5 / 11.5) * 0.3;
    QTest::newRow("innermost, right") << 12 << 24 << true << 0.7 + (1 - 0.5 / 11.5) * 0.3;
    QTest::newRow("last blue") << 6 << 24 << true << 0.7 + (1 - 5.5 / 11.5) * 0.3;
    QTest::newRow("last blue, right") << 17 << 24 << true << 0.7 + (1 - 5.5 / 11.5) * 0.3;
    QTest::newRow("first teal") << 5 << 24 << false << 0.5 + (1 - 6.5 / 11.5) * 0.5;
    QTest::newRow("first teal, right") << 18 << 24 << false << 0.5 + (1 - 6.5 / 11.5) * 0.5;
    QTest::newRow("outermost") << 0 << 24 << false << 0.5;
    QTest::newRow("outermost, right") << 23 << 24 << false << 0.5;
    // The distance counts relative to the half width: here 0.5 of 0.5, so the bar is outermost
    // although it is just as near the centre as index 11 of 24.
    QTest::newRow("two bars are both ends") << 1 << 2 << false << 0.5;
  }
  void tintsBarsByTheirDistanceFromTheCentre() {
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(bool, central);
    QFETCH(double, opacity);
    const SpectrumBarTint tint = spectrumBarTint(index, count);
    QCOMPARE(tint.isCentral, central);
    QCOMPARE(tint.opacity, opacity);
  }

  // One row a bar; new bands of the same count change the rows in place.
  void listsTheBarsOfTheBands() {
    SpectrumBars bars;
    // The tester watches the model's signals and fails the test on inconsistent row or index
    // behaviour during the updates below.
    QAbstractItemModelTester tester(&bars, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&bars, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&bars, &QAbstractItemModel::dataChanged);

    // 24 bands show twelve, mirrored to 24 rows. Going from no rows to 24 changes the count, hence
    // the one reset.
    bars.setBands(QList<float>(24, 0.25f));
    QCOMPARE(bars.rowCount(), 24);
    QCOMPARE(resets.count(), 1);
    QList<float> bands(24, 0.0f);
    bands[0] = 0.9f;
    bars.setBands(bands);
    // The reset count stays at 1 because the row count did not change; a single dataChanged
    // reports the new levels.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(changes.count(), 1);
    const auto at = [&](int row, int role) { return bars.data(bars.index(row), role); };
    QCOMPARE(at(11, SpectrumBars::LevelRole).toFloat(), 0.9f);  // the lowest band in the middle
    QCOMPARE(at(12, SpectrumBars::LevelRole).toFloat(), 0.9f);
    QCOMPARE(at(0, SpectrumBars::LevelRole).toFloat(), 0.0f);
    QCOMPARE(at(11, SpectrumBars::IsCentralRole).toBool(), true);
    QCOMPARE(at(0, SpectrumBars::IsCentralRole).toBool(), false);
    QCOMPARE(at(0, SpectrumBars::TintOpacityRole).toDouble(), 0.5);

    bars.setBands({});
    QCOMPARE(bars.rowCount(), 0);
  }

  void drawsTheDropOutline() {
    // The outline is one move followed by four cubic curves of three elements each, 13 in all.
    // Elements 3, 6, 9 and 12 are therefore the curves' end points, and those between are control
    // points. The widest height is 0.62 of the rectangle, 0.62 * 24 = 14.88.
    const QPainterPath path = dewbeadPath(QRectF(0, 0, 18, 24));
    QCOMPARE(path.elementAt(0).type, QPainterPath::MoveToElement);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(9, 0));       // the tip
    QCOMPARE(QPointF(path.elementAt(3)), QPointF(0, 14.88));   // widest, left
    QCOMPARE(QPointF(path.elementAt(6)), QPointF(9, 24));      // bottom
    QCOMPARE(QPointF(path.elementAt(9)), QPointF(18, 14.88));  // widest, right
    QCOMPARE(QPointF(path.elementAt(12)), QPointF(9, 0));
    QCOMPARE(path.boundingRect(), QRectF(0, 0, 18, 24));
    // Symmetric: the right half retraces the left half mirrored.
    QCOMPARE(path.elementCount(), 13);
    // Pairs 0 with 12, 1 with 11 and so on, control points included. Element 6 meets itself, which
    // holds only on the axis x = 9.
    for (int element = 0; element <= 6; ++element) {
      const QPointF left = path.elementAt(element);
      const QPointF right = path.elementAt(12 - element);
      QCOMPARE(QPointF(18 - left.x(), left.y()), right);
    }
    // The rectangle's origin shifts the outline without reshaping it: the bottom moves from (9,
    // 24) to (19, 44).
    QCOMPARE(dewbeadPath(QRectF(10, 20, 18, 24)).elementAt(6), path.elementAt(6) + QPointF(10, 20));
  }

  void trimsTheOutlineByLength() {
    const QPainterPath path = dewbeadPath(QRectF(0, 0, 18, 24));
    const QPainterPath firstHalf = trimmedPath(path, 0, 0.5);
    QCOMPARE(QPointF(firstHalf.elementAt(0)), QPointF(9, 0));
    const QPointF end = firstHalf.elementAt(firstHalf.elementCount() - 1);
    // The tolerances allow for the cut being found by arc length, which is numeric and not exact.
    QVERIFY2(qAbs(end.x() - 9) < 0.05 && qAbs(end.y() - 24) < 0.05, "half the outline ends at the bottom");
    QVERIFY(qAbs(firstHalf.length() - path.length() / 2) < 0.1);

    // An empty or reversed range gives an empty path; it does not wrap around through the tip.
    QVERIFY(trimmedPath(path, 0.5, 0.5).isEmpty());
    QVERIFY(trimmedPath(path, 0.8, 0.2).isEmpty());
    // A spring's overshoot below 0 starts at the tip.
    QCOMPARE(QPointF(trimmedPath(path, -0.1, 0.2).elementAt(0)), QPointF(9, 0));
  }

  // The dots rise left to right, then fall left to right; starting twice
  // runs one cycle, not two interleaved.
  void runsOneRiseAndFallCycle() {
    MorphingWaveformCycle cycle;
    QList<QList<qreal>> steps;
    connect(&cycle, &MorphingWaveformCycle::barProgressChanged, this, [&] { steps.append(cycle.barProgress()); });
    cycle.start();
    cycle.start();
    QVERIFY(cycle.isAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= 10, 10000);

    // Each step sets one bar, so the first five states fill from the left and the next five empty
    // from the left. A second interleaved cycle would repeat or mix states and break this exact
    // sequence.
    QList<QList<qreal>> expected;
    QList<qreal> bars(5, 0);
    for (qreal target : {1.0, 0.0}) {
      for (int bar = 0; bar < 5; ++bar) {
        bars[bar] = target;
        expected.append(bars);
      }
    }
    QCOMPARE(steps.mid(0, 10), expected);
  }

  // Each click copies and schedules its own reset 1.5 s later.
  void copiesAndShowsTheMarkForAWhile() {
    CopyButtonModel button;
    QElapsedTimer clock;
    clock.start();
    button.copy(QStringLiteral("Dear Ann,"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Dear Ann,"));
    QVERIFY(button.isCopied());

    // Stays -1 unless the second click really ran before the mark went away.
    qint64 secondClick = -1;
    QTimer::singleShot(1000, &button, [&] {
      secondClick = clock.elapsed();
      button.copy(QString());
    });
    QTRY_VERIFY_WITH_TIMEOUT(!button.isCopied(), 10000);
    QVERIFY(clock.elapsed() >= CopyButtonModel::kCopiedMs);
    QVERIFY(secondClick >= 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    // The first click's reset, not one postponed by the second click.
    QVERIFY2(clock.elapsed() - secondClick < 1200, qPrintable(QString::number(clock.elapsed() - secondClick)));
  }
};

// The clipboard and the timers need the application object that this main creates.
QTEST_MAIN(VisualsTest)
#include "visuals_test.moc"
