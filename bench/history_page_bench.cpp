// Opening the history page on a long history: from the page's creation to its
// first frame, with the rows it builds; those follow the window's height, not
// the history's length. On the fake engine, which starts at once.
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

#include "app_bench_support.h"
#include "sample_history.h"

namespace {

// The delegates the page's list built.
qsizetype rowsBuilt(QQuickItem& page) {
  auto* list = page.findChild<QQuickItem*>(QStringLiteral("historyList"));
  if (!list) return -1;
  auto* content = list->property("contentItem").value<QQuickItem*>();
  return content ? content->childItems().size() : -1;
}

// Arguments: the history's length, the window's height.
void BM_OpenHistoryPage(benchmark::State& state) {
  murmurine::bench::AppStateGround ground;
  murmurine::core::AppState appState(ground.environment());
  murmurine::core::AppState::setQmlInstance(&appState);
  appState.transcriptionHistory().replaceAll(murmurine::testing::sampleHistory(int(state.range(0))));

  QQmlComponent component(&ground.qmlEngine);
  component.setData("import Murmurine\nHistoryView {}", QUrl());
  QQuickWindow window;
  window.resize(760, int(state.range(1)));
  qsizetype built = 0;
  for (auto _ : state) {
    std::unique_ptr<QObject> made(component.create());
    auto* page = qobject_cast<QQuickItem*>(made.get());
    if (!page) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    page->setSize(window.size());
    page->setParentItem(window.contentItem());
    benchmark::DoNotOptimize(window.grabWindow());
    state.PauseTiming();
    built = rowsBuilt(*page);
    made.reset();
    state.ResumeTiming();
  }
  state.counters["rows_built"] = double(built);
}
BENCHMARK(BM_OpenHistoryPage)
    ->ArgsProduct({{100, 10'000}, {600, 1200}})
    ->ArgNames({"entries", "height"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return murmurine::bench::runWithApplication(argc, argv); }
