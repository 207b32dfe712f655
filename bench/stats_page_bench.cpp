// The statistics page shown with its figures while a daily answer comes in:
// from the engine's event to the next frame on the main thread, for a week
// and for three years (1,100 days; goal under 50 ms), and what ten switches
// between the two leave resident (goal under 10 MB). On the fake engine,
// which raises the answers on demand; the rest is real.
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app_bench_support.h"
#include "fake_engine.h"

namespace {

using murmurine::core::AppState;
namespace fake_engine = murmurine::testing::fake_engine;

// A daily answer of `count` used days up to the 1st of January 2025.
std::string dailyAnswer(int count) {
  QJsonArray days;
  const QDate last(2025, 1, 1);
  for (int i = count - 1; i >= 0; --i) {
    days.append(QJsonObject{{"date", last.addDays(-i).toString(Qt::ISODate)},
                            {"dictation_sessions", 1 + i % 7},
                            {"assistant_requests", i % 3},
                            {"dictation_seconds", 60},
                            {"words_dictated", 90}});
  }
  return QJsonDocument(QJsonObject{{"period", count > 7 ? "all" : "week"}, {"days", days}})
      .toJson(QJsonDocument::Compact)
      .toStdString();
}

const std::string kTotals =
    R"({"period":"all","total_sessions":1234,"dictation_sessions":1200,"assistant_requests":34,)"
    R"("dictation_seconds":3725,"words_dictated":56789,"time_saved_seconds":7260,"money_saved":18.5})";

// The page shown with figures and a week's chart.
struct StatsPage {
  murmurine::bench::AppStateGround ground;
  AppState appState{ground.environment()};
  std::unique_ptr<murmurine::bench::ShownPage> page;

  StatsPage() {
    AppState::setQmlInstance(&appState);
    page = std::make_unique<murmurine::bench::ShownPage>(ground.qmlEngine, "import Murmurine\nStatsView {}",
                                                         QSize(760, 720));
    fake_engine::raise(VOICE_EVENT_STATS_LOADED, kTotals);
    answer(dailyAnswer(7));
  }
  void answer(const std::string& daily) {
    fake_engine::raise(VOICE_EVENT_DAILY_STATS_LOADED, daily);
    page->nextFrame();
  }
  qsizetype chartColumns() const {
    auto* columns = page->item()->findChild<QObject*>(QStringLiteral("columns"));
    return columns ? columns->property("count").toInt() : -1;
  }
};

// Argument: the days of the answer.
void BM_DailyAnswerToFrame(benchmark::State& state) {
  StatsPage stats;
  if (!stats.page->item()) return state.SkipWithError(qPrintable(stats.page->error()));
  const std::string shorter = dailyAnswer(int(state.range(0)) > 7 ? 7 : 30);
  const std::string answer = dailyAnswer(int(state.range(0)));
  qsizetype columns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stats.answer(shorter);
    state.ResumeTiming();
    stats.answer(answer);
    state.PauseTiming();
    columns = stats.chartColumns();
    state.ResumeTiming();
  }
  state.counters["chart_columns"] = double(columns);
}
BENCHMARK(BM_DailyAnswerToFrame)->Arg(7)->Arg(1100)->ArgName("days")->Unit(benchmark::kMillisecond);

// Ten switches between all time and this week, each drawn; the memory they
// leave behind.
void BM_TenPeriodSwitches(benchmark::State& state) {
  StatsPage stats;
  if (!stats.page->item()) return state.SkipWithError(qPrintable(stats.page->error()));
  const std::string week = dailyAnswer(7);
  const std::string allTime = dailyAnswer(1100);
  // One round first, so that what is made once (glyphs, components) is made.
  stats.answer(allTime);
  stats.answer(week);
  const double before = murmurine::bench::residentMegabytes();
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) stats.answer(i % 2 == 0 ? allTime : week);
  }
  state.counters["resident_growth_MB"] = murmurine::bench::residentMegabytes() - before;
}
BENCHMARK(BM_TenPeriodSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return murmurine::bench::runWithApplication(argc, argv); }
