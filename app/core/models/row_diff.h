#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <algorithm>

namespace murmurine::core {

// Beyond this many row edits a list's change is announced as a reset.
inline constexpr qsizetype kMostRowEditsPerReplace = 32;

// What it takes to turn a list into another, rows told apart by identity.
// Rows of one identity are matched in order (the first current one becomes
// the first new one); of the matched rows, the longest run already in order
// stays and the others move.
struct RowDiff {
  QList<bool> keep;             // per current row: whether it stays
  QList<qsizetype> keptTarget;  // per kept row, in current order: its new row
  QList<bool> keptMoves;        // per kept row: whether it has to move
  QList<bool> isNew;            // per new row: whether no current row becomes it
  qsizetype edits = 0;          // removal runs, moves and insertion runs
};

// Linear in the lists' lengths, apart from the n log n search for the rows
// to move among those that changed place; rows that keep their identity at
// the front and the back cost no lookup.
RowDiff diffRows(const QStringList& before, const QStringList& after);

// A list model that applies such differences with row signals.
class RowDiffListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using QAbstractListModel::QAbstractListModel;

 protected:
  // Removes, moves and inserts rows of `rows` as `diff` says, announcing
  // each (at most kMostRowEditsPerReplace edits, each a scan), until each
  // row has the identity of its row in `wanted`; values of kept rows stay as
  // they were.
  template <typename Row>
  void applyRowDiff(QList<Row>& rows, const QList<Row>& wanted, const RowDiff& diff);

  // Removes the rows not marked in `keep`, a run of neighbours at a time;
  // returns how many.
  template <typename Row>
  int removeUnkept(QList<Row>& rows, const QList<bool>& keep);
};

template <typename Row>
int RowDiffListModel::removeUnkept(QList<Row>& rows, const QList<bool>& keep) {
  int removed = 0;
  // From the bottom up, so that the row numbers still to come stay right.
  for (qsizetype last = keep.size() - 1; last >= 0; --last) {
    if (keep[last]) continue;
    qsizetype first = last;
    while (first > 0 && !keep[first - 1]) --first;
    beginRemoveRows(QModelIndex(), int(first), int(last));
    rows.remove(first, last - first + 1);
    endRemoveRows();
    removed += int(last - first + 1);
    last = first;
  }
  return removed;
}

template <typename Row>
void RowDiffListModel::applyRowDiff(QList<Row>& rows, const QList<Row>& wanted, const RowDiff& diff) {
  removeUnkept(rows, diff.keep);

  // The rows that move, in the order of their new places: each goes right
  // after the last row that comes before it in the new list, which is in
  // place by then.
  QList<qsizetype> targets = diff.keptTarget;
  QList<qsizetype> moving;
  for (qsizetype i = 0; i < targets.size(); ++i) {
    if (diff.keptMoves[i]) moving.append(targets[i]);
  }
  std::sort(moving.begin(), moving.end());
  for (qsizetype target : moving) {
    const qsizetype from = targets.indexOf(target);
    qsizetype to = 0;
    for (qsizetype i = 0; i < targets.size(); ++i) {
      if (i != from && targets[i] < target) to = i < from ? i + 1 : i;
    }
    if (to == from) continue;
    beginMoveRows(QModelIndex(), int(from), int(from), QModelIndex(), int(to > from ? to + 1 : to));
    rows.move(from, to);
    targets.move(from, to);
    endMoveRows();
  }

  // The kept rows are in order now; the new ones go into their gaps.
  for (qsizetype first = 0; first < wanted.size(); ++first) {
    if (!diff.isNew[first]) continue;
    qsizetype last = first;
    while (last + 1 < wanted.size() && diff.isNew[last + 1]) ++last;
    beginInsertRows(QModelIndex(), int(first), int(last));
    if (rows.isEmpty() && last - first + 1 == wanted.size()) {
      rows = wanted;  // filled from empty: shared, not copied
    } else {
      rows = rows.first(first) + wanted.sliced(first, last - first + 1) + rows.sliced(first);
    }
    endInsertRows();
    first = last;
  }
}

}  // namespace murmurine::core
