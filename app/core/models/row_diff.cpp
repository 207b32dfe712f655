#include "core/models/row_diff.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace murmurine::core {
namespace {

// Marks the rows of the longest strictly rising subsequence of `values`
// (patience sorting, n log n): those rows can stay where they are.
QList<bool> longestRisingRun(const QList<qsizetype>& values) {
  QList<qsizetype> tails;  // per length, the row ending the best run so far
  QList<qsizetype> previous(values.size(), -1);
  for (qsizetype row = 0; row < values.size(); ++row) {
    const auto place = std::lower_bound(tails.begin(), tails.end(), values[row],
                                        [&](qsizetype tail, qsizetype value) { return values[tail] < value; });
    if (place != tails.begin()) previous[row] = *(place - 1);
    if (place == tails.end()) {
      tails.append(row);
    } else {
      *place = row;
    }
  }
  QList<bool> marked(values.size(), false);
  for (qsizetype row = tails.isEmpty() ? -1 : tails.last(); row >= 0; row = previous[row]) marked[row] = true;
  return marked;
}

// How many runs of neighbouring true flags `flags` holds.
qsizetype runCount(const QList<bool>& flags) {
  qsizetype runs = 0;
  for (qsizetype i = 0; i < flags.size(); ++i) runs += flags[i] && (i == 0 || !flags[i - 1]);
  return runs;
}

// std::unordered_map's hash for identities: Qt's string hash, which a QHash
// of that size spends much longer around.
struct IdentityHash {
  std::size_t operator()(const QString& identity) const { return qHash(identity); }
};

}  // namespace

RowDiff diffRows(const QStringList& before, const QStringList& after) {
  const qsizetype oldCount = before.size();
  const qsizetype newCount = after.size();
  // Most refreshes keep the front and the back of the list as they were:
  // those rows match in place, and only the middle needs looking up.
  qsizetype head = 0;
  while (head < std::min(oldCount, newCount) && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < std::min(oldCount, newCount) - head && before[oldCount - 1 - tail] == after[newCount - 1 - tail]) {
    ++tail;
  }

  // In the middle, `firstFree` and `nextSame` chain the new rows of each
  // identity; with no current row there, every new one is new.
  std::unordered_map<QString, qsizetype, IdentityHash> firstFree;
  QList<qsizetype> nextSame(newCount, -1);
  const qsizetype firstNewToLookUp = head + tail < oldCount ? head : newCount;
  firstFree.reserve(std::size_t(std::max<qsizetype>(0, newCount - tail - firstNewToLookUp)));
  for (qsizetype row = newCount - tail - 1; row >= firstNewToLookUp; --row) {
    const auto [it, inserted] = firstFree.try_emplace(after[row], row);
    if (!inserted) nextSame[row] = std::exchange(it->second, row);
  }
  RowDiff diff;
  diff.keep = QList<bool>(oldCount, false);
  diff.isNew = QList<bool>(newCount, true);
  diff.keptTarget.reserve(std::min(oldCount, newCount));
  const auto match = [&](qsizetype oldRow, qsizetype newRow) {
    diff.keep[oldRow] = true;
    diff.keptTarget.append(newRow);
    diff.isNew[newRow] = false;
  };
  for (qsizetype row = 0; row < head; ++row) match(row, row);
  for (qsizetype row = head; row < oldCount - tail; ++row) {
    const auto it = firstFree.find(before[row]);
    if (it == firstFree.end() || it->second < 0) continue;
    const qsizetype target = it->second;
    it->second = nextSame[target];
    match(row, target);
  }
  const qsizetype middleKept = diff.keptTarget.size() - head;
  for (qsizetype row = oldCount - tail; row < oldCount; ++row) match(row, row - oldCount + newCount);

  // The front and the back stay; in the middle, the longest run already in
  // order does.
  const QList<bool> stays = longestRisingRun(diff.keptTarget.sliced(head, middleKept));
  diff.keptMoves = QList<bool>(diff.keptTarget.size(), false);
  qsizetype moves = 0;
  for (qsizetype i = 0; i < stays.size(); ++i) moves += diff.keptMoves[head + i] = !stays[i];
  QList<bool> removed(oldCount);
  for (qsizetype row = 0; row < oldCount; ++row) removed[row] = !diff.keep[row];
  diff.edits = runCount(removed) + moves + runCount(diff.isNew);
  return diff;
}

}  // namespace murmurine::core
