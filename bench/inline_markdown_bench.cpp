// Rendering an assistant answer's markdown on hostile texts of 10 KB, 100 KB
// and 1 MB: each text repeats what once made the renderer go back over the
// rest of the text, so the time must grow linearly (see the fitted
// complexity, "BigO", after each group).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QString>
#include <functional>

#include "ui/panels/answer/inline_markdown.h"

namespace {

// `unit` repeated to `size` characters.
QString repeated(QStringView unit, qsizetype size) { return unit.toString().repeated(size / unit.size()); }

// `open` repeated over the first half, `close` over the second.
QString nested(QStringView open, QStringView close, qsizetype size) {
  return repeated(open, size / 2) + repeated(close, size / 2);
}

struct HostileText {
  const char* name;
  std::function<QString(qsizetype size)> make;
};

const HostileText kTexts[] = {
    // Link tails without an end.
    {"unclosed link tails", [](qsizetype n) { return repeated(u"[a](", n); }},
    {"unclosed pointed destinations", [](qsizetype n) { return repeated(u"[a](<", n); }},
    {"unclosed titles in parentheses", [](qsizetype n) { return repeated(u"[a](b (", n); }},
    {"unclosed quoted titles", [](qsizetype n) { return repeated(u"[a](b \"", n); }},
    // Brackets and images inside each other.
    {"open brackets", [](qsizetype n) { return repeated(u"[", n); }},
    {"nested brackets", [](qsizetype n) { return nested(u"[", u"]", n); }},
    {"nested images", [](qsizetype n) { return nested(u"![a", u"](x)", n); }},
    {"links after open images", [](qsizetype n) { return nested(u"![", u"[a](x)", n); }},
    // Emphasis that cannot pair, and emphasis nested deeply.
    {"stars", [](qsizetype n) { return repeated(u"*", n); }},
    {"unpaired openers", [](qsizetype n) { return repeated(u"*a _a ", n); }},
    {"nested emphasis", [](qsizetype n) { return nested(u"*a ", u" a*", n); }},
    {"one long strong run", [](qsizetype n) { return repeated(u"*", n / 2) + u'a' + repeated(u"*", n / 2); }},
    // Code spans.
    {"backticks", [](qsizetype n) { return repeated(u"`", n); }},
    {"unmatched backtick runs", [](qsizetype n) { return repeated(u"`a``b", n); }},
    // Autolinks without an end.
    {"unclosed autolinks", [](qsizetype n) { return repeated(u"<a:", n); }},
};

void renderHostileText(benchmark::State& state, const HostileText& text) {
  const QString markdown = text.make(state.range(0));
  const QColor linkColor(0x00, 0x91, 0xFF);
  for (auto _ : state) benchmark::DoNotOptimize(murmurine::ui::renderInlineMarkdown(markdown, linkColor));
  state.SetComplexityN(markdown.size());
  state.SetBytesProcessed(state.iterations() * markdown.size() * qsizetype(sizeof(QChar)));
}

const int kRegistered = [] {
  for (const HostileText& text : kTexts) {
    benchmark::RegisterBenchmark(text.name, renderHostileText, text)
        ->Arg(10 << 10)
        ->Arg(100 << 10)
        ->Arg(1 << 20)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace
