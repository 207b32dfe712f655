// The statistics page's figures over the real engine, whose stats requests
// the local server answers.
#include "pages/models/stats_page_model.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <chrono>

#include "app_state_rig.h"

using murmurine::core::AppState;
using murmurine::core::testing::AppStateRig;
using murmurine::core::testing::sharedServer;
using murmurine::pages::StatsPageModel;
using Content = StatsPageModel::Content;
using namespace std::chrono_literals;

namespace {

// The period in the body is chosen apart from the one requested, which lets a test have the server
// answer for the wrong period. The delay holds the answer back.
murmurine::testing::ScriptedAnswer totals(const char* period, std::chrono::milliseconds delay = 0ms) {
  return {.status = 200,
          .body = QStringLiteral(R"({"period":"%1","total_sessions":4,"dictation_sessions":3,"assistant_requests":1,)"
                                 R"("dictation_seconds":12,"words_dictated":40,"time_saved_seconds":48,)"
                                 R"("money_saved":0.2})")
                      .arg(QLatin1String(period))
                      .toStdString(),
          .head_delay = delay};
}

murmurine::testing::ScriptedAnswer days(const char* period, std::chrono::milliseconds delay = 0ms) {
  return {.status = 200,
          .body = QStringLiteral(R"({"period":"%1","days":[{"date":"2024-05-01","dictation_sessions":2,)"
                                 R"("assistant_requests":1,"dictation_seconds":6,"words_dictated":20}]})")
                      .arg(QLatin1String(period))
                      .toStdString(),
          .head_delay = delay};
}

// Totals and days are separate requests, so both answers are set together; otherwise figures and
// chart could come from different periods.
void answerFor(const char* period, std::chrono::milliseconds delay = 0ms) {
  sharedServer().answer("GET /v1/stats", totals(period, delay));
  sharedServer().answer("GET /v1/stats/daily", days(period, delay));
}

// Without figures this is a null string, which equals none of the period names the tests compare
// with.
QString shownPeriod(const StatsPageModel& page) { return page.figures() ? page.figures()->period : QString(); }

// The server is shared between tests, so callers compare this count before and after a step
// instead of expecting a fixed number.
qsizetype totalsRequests() {
  const auto requests = sharedServer().requests();
  return std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.route == "GET /v1/stats"; });
}

}  // namespace

class StatsPageModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test. The session is stored before start(), so that the state starts with it,
  // and the page is attached to the started state last.
  void init() {
    rig_ = std::make_unique<AppStateRig>();
    rig_->storeSession();
    page_ = std::make_unique<StatsPageModel>();
    page_->setAppState(&rig_->start());
  }
  void cleanup() {
    // The page was given a pointer to the rig's state, so it has to go first.
    page_.reset();
    rig_.reset();
  }

  void appearingAsksForTheSelectedPeriodOnce() {
    answerFor("month");
    QCOMPARE(page_->content(), Content::Empty);
    page_->appear();
    // No event loop has run since appear(), so no answer can have been handled yet: Loading shows
    // right away.
    QCOMPARE(page_->content(), Content::Loading);
    QTRY_COMPARE(page_->content(), Content::Figures);
    QCOMPARE(shownPeriod(*page_), QStringLiteral("month"));
    // The chart needs the daily answer, which may come after the totals, hence a wait of its own.
    QTRY_VERIFY(page_->showsChart());
    QCOMPARE(page_->figures()->words_dictated, 40);

    // The figures for the selected period are already there, so appearing again must neither send
    // a request nor fall back to Loading.
    const qsizetype requests = totalsRequests();
    page_->appear();
    QCOMPARE(page_->content(), Content::Figures);
    QCOMPARE(totalsRequests(), requests);
  }

  void periodSwitchesWaitForTheirOwnFigures() {
    answerFor("month");
    page_->appear();
    QTRY_COMPARE(page_->content(), Content::Figures);

    // The server still answers for the month: not the week's figures.
    page_->selectPeriod(QStringLiteral("week"));
    QCOMPARE(page_->selectedPeriod(), QStringLiteral("week"));
    QCOMPARE(page_->content(), Content::Loading);
    QVERIFY(!page_->showsChart());
    // Loading in AppState ends when the month's answer arrives, but the page goes by the period in
    // the figures, and "month" is not "week", so it keeps waiting.
    QTRY_VERIFY(!rig_->state().statsIsLoading());
    QCOMPARE(page_->content(), Content::Loading);
    QVERIFY(!page_->figures());

    answerFor("week");
    // Selecting the period that is already selected asks again, which is how the page gets its
    // figures here.
    page_->selectPeriod(QStringLiteral("week"));
    QTRY_COMPARE(page_->content(), Content::Figures);
    QCOMPARE(shownPeriod(*page_), QStringLiteral("week"));
    QTRY_VERIFY(page_->showsChart());
  }

  // After quick switches the older period's answers come last; they never
  // show under the newer period.
  void anOlderPeriodsLateAnswerIsIgnored() {
    answerFor("week", 600ms);
    page_->selectPeriod(QStringLiteral("week"));
    // Without this wait the answers for today could replace the week's before a request for the
    // week had arrived.
    QVERIFY(sharedServer().wait_for_requests(sharedServer().requests().size() + 1));
    answerFor("today");
    page_->selectPeriod(QStringLiteral("today"));
    QStringList periodsShown;
    // Notes the period at each change, because the week's figures could show briefly and be gone
    // again by the final check.
    connect(page_.get(), &StatsPageModel::contentChanged, this, [&] { periodsShown.append(shownPeriod(*page_)); });
    QTRY_COMPARE(page_->content(), Content::Figures);
    QTest::qWait(800);  // past the week's answers, when the engine lets them come
    QCOMPARE(page_->content(), Content::Figures);
    QCOMPARE(shownPeriod(*page_), QStringLiteral("today"));
    // The daily figures in AppState may end up being those of either period. The chart has to show
    // exactly when they are today's.
    QCOMPARE(page_->showsChart(), rig_->state().dailyStatsPeriod() == QLatin1String("today"));
    QVERIFY(!periodsShown.contains(QStringLiteral("week")));
  }

  // The dashboard's all-time figures land in AppState's current figures too.
  void theDashboardsAllTimeFiguresStayOffThePage() {
    answerFor("month");
    page_->appear();
    QTRY_COMPARE(page_->content(), Content::Figures);
    answerFor("all");
    rig_->state().fetchLifetimeStats();
    QTRY_VERIFY(rig_->state().lifetimeStats().has_value());
    // AppState's current figures now belong to "all" while the page still shows the month, so the
    // page cannot simply display whatever is current.
    QCOMPARE(rig_->state().currentStats()->period, QStringLiteral("all"));
    QCOMPARE(page_->content(), Content::Figures);
    QCOMPARE(shownPeriod(*page_), QStringLiteral("month"));
  }

  void aFailedRequestShowsTheErrorAndKeepsFigures() {
    sharedServer().answer("GET /v1/stats", {.status = 500, .body = "down"});
    sharedServer().answer("GET /v1/stats/daily", {.status = 500, .body = "down"});
    page_->appear();
    QTRY_COMPARE(page_->content(), Content::ErrorOnly);
    QVERIFY(rig_->state().statsError().has_value());

    answerFor("month");
    page_->refresh();
    // A new attempt replaces the error view with Loading, since there are no figures yet to keep
    // on screen.
    QCOMPARE(page_->content(), Content::Loading);
    QTRY_COMPARE(page_->content(), Content::Figures);

    // Just the totals fail this time. With figures for the selected period at hand, the error is
    // recorded in AppState but does not take their place.
    sharedServer().answer("GET /v1/stats", {.status = 500, .body = "down"});
    page_->refresh();
    QTRY_VERIFY(rig_->state().statsError().has_value());
    QCOMPARE(page_->content(), Content::Figures);
    QCOMPARE(shownPeriod(*page_), QStringLiteral("month"));
  }

  void undecodableFiguresShowTheParseError() {
    // The status is 200 but all fields except the period are absent, so the failure comes from
    // decoding and not from the request.
    sharedServer().answer("GET /v1/stats", {.status = 200, .body = R"({"period":"month"})"});
    page_->appear();
    QTRY_COMPARE(page_->content(), Content::ErrorOnly);
    QCOMPARE(rig_->state().statsError(), std::optional(QStringLiteral("Failed to parse stats")));
  }

  // A period outside the known ones changes nothing: the selection stays on the month, no request
  // goes out and the page stays Empty. Its label is an empty string.
  void unknownPeriodsAreRefused() {
    const qsizetype requests = totalsRequests();
    page_->selectPeriod(QStringLiteral("year"));
    QCOMPARE(page_->selectedPeriod(), QStringLiteral("month"));
    QCOMPARE(page_->content(), Content::Empty);
    QCOMPARE(totalsRequests(), requests);
    QCOMPARE(StatsPageModel::periodLabel(QStringLiteral("all")), QStringLiteral("All Time"));
    QCOMPARE(StatsPageModel::periodLabel(QStringLiteral("year")), QString());
  }

 private:
  // Declared before the page, so that the page is also destroyed first when cleanup() has not
  // reset them.
  std::unique_ptr<AppStateRig> rig_;
  std::unique_ptr<StatsPageModel> page_;
};

QTEST_MAIN(StatsPageModelTest)
#include "stats_page_model_test.moc"
