// Long answers applied to the pages that show them: from the engine's event
// to the next frame on the main thread, and the resident memory the applied
// answer adds (goals: under 100 ms and under 50 MB each). 10,000 preferences,
// 80,000 actions, 80,000 vocabulary entries refreshed in reverse order, a
// 3 MB dictation arriving on the dashboard, and pages opened on a history of
// very long dictations. On the fake engine, which raises the events on
// demand; the rest is real.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "app_bench_support.h"
#include "fake_engine.h"
#include "sample_history.h"

namespace {

using murmurine::bench::residentMegabytes;
using murmurine::bench::ShownPage;
using murmurine::core::AppState;
namespace fake_engine = murmurine::testing::fake_engine;

// {"<key>": [item(0), item(1), ...]} for `count` items.
std::string listAnswer(const char* key, int count, const std::function<QJsonObject(int)>& item) {
  QJsonArray items;
  for (int i = 0; i < count; ++i) items.append(item(i));
  return QJsonDocument(QJsonObject{{key, items}}).toJson(QJsonDocument::Compact).toStdString();
}

std::string preferencesAnswer(int count) {
  return listAnswer("preferences", count, [](int i) {
    return QJsonObject{{"id", QString::number(i)},
                       {"key", QStringLiteral("key_%1").arg(i)},
                       {"display_name", QStringLiteral("Preference %1").arg(i)},
                       {"value", QStringLiteral("A value the assistant learned, number %1").arg(i)},
                       {"enabled", i % 3 != 0}};
  });
}

std::string actionsAnswer(int count) {
  return listAnswer("actions", count, [](int i) {
    return QJsonObject{{"id", QStringLiteral("action_%1").arg(i)},
                       {"name", QStringLiteral("Action %1").arg(i)},
                       {"trigger_phrase", QStringLiteral("do thing %1").arg(i)},
                       {"description", QStringLiteral("What action %1 does.").arg(i)},
                       {"enabled", i % 2 == 0}};
  });
}

std::string vocabularyAnswer(int count, bool reversed) {
  return listAnswer("entries", count, [count, reversed](int i) {
    const int n = reversed ? count - 1 - i : i;
    return QJsonObject{{"id", QStringLiteral("word_%1").arg(n)}, {"word", QStringLiteral("Word%1").arg(n)}};
  });
}

// "words words ..." up to `length` characters.
QString wordsOfLength(qsizetype length) { return QStringLiteral("words ").repeated(length / 6); }

// A page shown on AppState over the fake engine.
struct Shown {
  explicit Shown(const QByteArray& view) {
    AppState::setQmlInstance(&appState);
    page = std::make_unique<ShownPage>(ground.qmlEngine, "import Murmurine\n" + view + " {}", QSize(760, 720));
    page->nextFrame();
  }
  void raise(std::uint32_t kind, const std::string& text) {
    fake_engine::raise(kind, text);
    page->nextFrame();
  }

  murmurine::bench::AppStateGround ground;
  AppState appState{ground.environment()};
  std::unique_ptr<ShownPage> page;
};

// Each iteration: `before` applied untimed, then `after` timed; the memory
// `after` adds and the rows the page's list built.
void applyAnswer(benchmark::State& state, const QByteArray& view, std::uint32_t kind, const std::string& before,
                 const std::string& after, const QString& list) {
  Shown shown(view);
  if (!shown.page->item()) return state.SkipWithError(qPrintable(shown.page->error()));
  double added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shown.raise(kind, before);
    const double resident = residentMegabytes();
    state.ResumeTiming();
    shown.raise(kind, after);
    state.PauseTiming();
    added = residentMegabytes() - resident;
    state.ResumeTiming();
  }
  state.counters["resident_added_MB"] = added;
  state.counters["rows_built"] = double(shown.page->delegatesOf(list));
}

void BM_PreferencesAnswer(benchmark::State& state) {
  applyAnswer(state, "PreferencesView", VOICE_EVENT_PREFERENCES_LOADED, preferencesAnswer(0),
              preferencesAnswer(int(state.range(0))), QStringLiteral("preferencesList"));
}
BENCHMARK(BM_PreferencesAnswer)->Arg(10'000)->ArgName("preferences")->Unit(benchmark::kMillisecond);

void BM_ActionsAnswer(benchmark::State& state) {
  applyAnswer(state, "ActionsView", VOICE_EVENT_ACTIONS_LOADED, actionsAnswer(0), actionsAnswer(int(state.range(0))),
              QStringLiteral("commandRows"));
}
BENCHMARK(BM_ActionsAnswer)->Arg(80'000)->ArgName("actions")->Unit(benchmark::kMillisecond);

void BM_VocabularyReversedRefresh(benchmark::State& state) {
  const int count = int(state.range(0));
  applyAnswer(state, "DictionaryView", VOICE_EVENT_VOCAB_LOADED, vocabularyAnswer(count, false),
              vocabularyAnswer(count, true), QStringLiteral("vocabList"));
}
BENCHMARK(BM_VocabularyReversedRefresh)->Arg(80'000)->ArgName("entries")->Unit(benchmark::kMillisecond);

// The list model alone, without views: 80,000 vocabulary entries filled in,
// refreshed unchanged, and refreshed in reverse order.
void BM_ReplaceAllWithoutViews(benchmark::State& state) {
  const int count = 80'000;
  QList<murmurine::core::VocabEntry> entries;
  for (int i = 0; i < count; ++i) entries.append({QStringLiteral("word_%1").arg(i), QStringLiteral("Word%1").arg(i)});
  QList<murmurine::core::VocabEntry> reversed(entries.rbegin(), entries.rend());
  const QList<murmurine::core::VocabEntry> before =
      state.range(0) == 0 ? QList<murmurine::core::VocabEntry>() : entries;
  const QList<murmurine::core::VocabEntry>& after = state.range(0) == 2 ? reversed : entries;
  murmurine::core::RecordListModel<murmurine::core::VocabEntry> model;
  for (auto _ : state) {
    state.PauseTiming();
    model.replaceAll(before);
    state.ResumeTiming();
    model.replaceAll(after);
  }
}
BENCHMARK(BM_ReplaceAllWithoutViews)->DenseRange(0, 2)->ArgName("fill_same_reversed")->Unit(benchmark::kMillisecond);

// A dictation of `range(0)` characters delivered while the dashboard shows.
void BM_LongDictationOnTheDashboard(benchmark::State& state) {
  Shown shown("DashboardView");
  if (!shown.page->item()) return state.SkipWithError(qPrintable(shown.page->error()));
  const std::string words = wordsOfLength(state.range(0)).toStdString();
  double added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shown.appState.transcriptionHistory().clear();
    shown.page->nextFrame();
    const double resident = residentMegabytes();
    state.ResumeTiming();
    shown.raise(VOICE_EVENT_FINAL_TRANSCRIPTION, words);
    state.PauseTiming();
    added = residentMegabytes() - resident;
    state.ResumeTiming();
  }
  state.counters["resident_added_MB"] = added;
}
BENCHMARK(BM_LongDictationOnTheDashboard)->Arg(3'000'000)->ArgName("characters")->Unit(benchmark::kMillisecond);

// A page opened, to its first frame, on a history holding three dictations of
// five million characters among short ones.
void BM_OpenPageOnLongDictations(benchmark::State& state, const QByteArray& view) {
  murmurine::bench::AppStateGround ground;
  AppState appState(ground.environment());
  AppState::setQmlInstance(&appState);
  QList<murmurine::core::TranscriptionHistoryEntry> history = murmurine::testing::sampleHistory(100);
  for (int i : {0, 2, 4}) history[i].text = wordsOfLength(5'000'000);
  appState.transcriptionHistory().replaceAll(history);
  double added = 0;
  for (auto _ : state) {
    const double resident = residentMegabytes();
    ShownPage page(ground.qmlEngine, "import Murmurine\n" + view + " {}", QSize(760, 720));
    if (!page.item()) return state.SkipWithError(qPrintable(page.error()));
    page.nextFrame();
    state.PauseTiming();
    added = residentMegabytes() - resident;
    state.ResumeTiming();
  }
  state.counters["resident_added_MB"] = added;
}
BENCHMARK_CAPTURE(BM_OpenPageOnLongDictations, dashboard, QByteArray("DashboardView"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPageOnLongDictations, history, QByteArray("HistoryView"))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return murmurine::bench::runWithApplication(argc, argv); }
