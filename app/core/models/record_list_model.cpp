#include "core/models/record_list_model.h"

#include <QHash>
#include <algorithm>

namespace murmurine::core {

template <typename Record>
int RecordListModel<Record>::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(items_.size());
}

template <typename Record>
QVariant RecordListModel<Record>::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const int field = role - Qt::UserRole;
  if (field < 0 || field >= int(Fields::fields.size())) return {};
  return Fields::fields[field].value(items_[index.row()]);
}

template <typename Record>
QHash<int, QByteArray> RecordListModel<Record>::roleNames() const {
  QHash<int, QByteArray> names;
  for (int field = 0; field < int(Fields::fields.size()); ++field) {
    names.insert(Qt::UserRole + field, Fields::fields[field].name);
  }
  return names;
}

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

}  // namespace

// Which current row becomes which new one, and what it takes to get there.
template <typename Record>
struct RecordListModel<Record>::RowMatching {
  QList<bool> keep;             // per current row: whether it stays
  QList<qsizetype> keptTarget;  // per kept row, in current order: its new row
  QList<bool> keptMoves;        // per kept row: whether it has to move
  QList<bool> isNew;            // per new row: whether no current row becomes it
  qsizetype edits = 0;          // removal runs, moves and insertion runs
};

template <typename Record>
typename RecordListModel<Record>::RowMatching RecordListModel<Record>::matchRows(const QList<Record>& records) const {
  // Rows of one identity are matched in order: the first current one becomes
  // the first new one, and so on. `firstFree` and `nextSame` chain the new
  // rows of each identity.
  QHash<QString, qsizetype> firstFree;
  firstFree.reserve(records.size());
  QList<qsizetype> nextSame(records.size(), -1);
  for (qsizetype row = records.size() - 1; row >= 0; --row) {
    const QString identity = Fields::identity(records[row]);
    const auto it = firstFree.find(identity);
    if (it == firstFree.end()) {
      firstFree.insert(identity, row);
    } else {
      nextSame[row] = *it;
      *it = row;
    }
  }
  RowMatching matching;
  matching.keep.resize(items_.size());
  matching.isNew = QList<bool>(records.size(), true);
  for (qsizetype row = 0; row < items_.size(); ++row) {
    const auto it = firstFree.find(Fields::identity(items_[row]));
    if (it == firstFree.end() || *it < 0) continue;
    matching.keep[row] = true;
    matching.keptTarget.append(*it);
    matching.isNew[*it] = false;
    *it = nextSame[*it];
  }
  const QList<bool> stays = longestRisingRun(matching.keptTarget);
  matching.keptMoves.resize(stays.size());
  qsizetype moves = 0;
  for (qsizetype i = 0; i < stays.size(); ++i) moves += matching.keptMoves[i] = !stays[i];
  QList<bool> removed(matching.keep.size());
  for (qsizetype row = 0; row < removed.size(); ++row) removed[row] = !matching.keep[row];
  matching.edits = runCount(removed) + moves + runCount(matching.isNew);
  return matching;
}

template <typename Record>
void RecordListModel<Record>::replaceAll(const QList<Record>& records) {
  const int countBefore = count();
  const RowMatching matching = matchRows(records);
  if (matching.edits > kMostRowEditsPerReplace) {
    // Announcing this many edits one by one would cost every view more than
    // building its visible rows again.
    beginResetModel();
    items_ = records;
    endResetModel();
  } else {
    applyRowEdits(records, matching);
  }
  notifyCountChange(countBefore);
}

template <typename Record>
void RecordListModel<Record>::applyRowEdits(const QList<Record>& records, const RowMatching& matching) {
  removeUnkept(matching.keep);

  // The rows that move, in the order of their new places: each goes right
  // after the last row that comes before it in the new list, which is in
  // place by then. At most kMostRowEditsPerReplace moves, each a scan.
  QList<qsizetype> targets = matching.keptTarget;
  QList<qsizetype> moving;
  for (qsizetype i = 0; i < targets.size(); ++i) {
    if (matching.keptMoves[i]) moving.append(targets[i]);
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
    items_.move(from, to);
    targets.move(from, to);
    endMoveRows();
  }

  // The kept rows are in order now; the new ones go into their gaps.
  for (qsizetype first = 0; first < records.size(); ++first) {
    if (!matching.isNew[first]) continue;
    qsizetype last = first;
    while (last + 1 < records.size() && matching.isNew[last + 1]) ++last;
    beginInsertRows(QModelIndex(), int(first), int(last));
    items_ = items_.first(first) + records.sliced(first, last - first + 1) + items_.sliced(first);
    endInsertRows();
    first = last;
  }

  // Every row has its identity in place; announce the values that differ, a
  // run of neighbouring rows at a time, or as one span when runs are many.
  QList<bool> changed(records.size());
  for (qsizetype row = 0; row < records.size(); ++row) changed[row] = !(items_[row] == records[row]);
  items_ = records;
  const qsizetype firstChanged = changed.indexOf(true);
  if (firstChanged < 0) return;
  if (runCount(changed) > kMostRowEditsPerReplace) {
    emit dataChanged(index(int(firstChanged)), index(int(changed.lastIndexOf(true))));
    return;
  }
  for (qsizetype first = firstChanged; first < changed.size(); ++first) {
    if (!changed[first]) continue;
    qsizetype last = first;
    while (last + 1 < changed.size() && changed[last + 1]) ++last;
    emit dataChanged(index(int(first)), index(int(last)));
    first = last;
  }
}

template <typename Record>
void RecordListModel<Record>::append(const Record& record) {
  insertAt(count(), record);
  emit countChanged();
}

template <typename Record>
void RecordListModel<Record>::prepend(const Record& record) {
  insertAt(0, record);
  emit countChanged();
}

template <typename Record>
void RecordListModel<Record>::replaceAt(int row, const Record& record) {
  if (row < 0 || row >= count() || items_[row] == record) return;
  items_[row] = record;
  emit dataChanged(index(row), index(row));
}

template <typename Record>
int RecordListModel<Record>::indexOfIdentity(const QString& identity) const {
  for (int row = 0; row < items_.size(); ++row) {
    if (Fields::identity(items_[row]) == identity) return row;
  }
  return -1;
}

template <typename Record>
int RecordListModel<Record>::removeAllWithIdentity(const QString& identity) {
  QList<bool> keep(items_.size());
  for (int row = 0; row < items_.size(); ++row) keep[row] = Fields::identity(items_[row]) != identity;
  const int removed = removeUnkept(keep);
  if (removed > 0) emit countChanged();
  return removed;
}

template <typename Record>
void RecordListModel<Record>::clear() {
  if (items_.isEmpty()) return;
  beginRemoveRows(QModelIndex(), 0, count() - 1);
  items_.clear();
  endRemoveRows();
  emit countChanged();
}

template <typename Record>
void RecordListModel<Record>::insertAt(int row, const Record& record) {
  beginInsertRows(QModelIndex(), row, row);
  items_.insert(row, record);
  endInsertRows();
}

template <typename Record>
int RecordListModel<Record>::removeUnkept(const QList<bool>& keep) {
  int removed = 0;
  // From the bottom up, one run of neighbouring rows at a time, so that the
  // row numbers still to come stay right.
  for (int last = int(keep.size()) - 1; last >= 0; --last) {
    if (keep[last]) continue;
    int first = last;
    while (first > 0 && !keep[first - 1]) --first;
    beginRemoveRows(QModelIndex(), first, last);
    items_.remove(first, last - first + 1);
    endRemoveRows();
    removed += last - first + 1;
    last = first;
  }
  return removed;
}

template <typename Record>
void RecordListModel<Record>::notifyCountChange(int countBefore) {
  if (count() != countBefore) emit countChanged();
}

template class RecordListModel<DictionaryEntry>;
template class RecordListModel<VocabEntry>;
template class RecordListModel<UserPreference>;
template class RecordListModel<ServerAction>;
template class RecordListModel<ServerHistoryEntry>;
template class RecordListModel<DailyPoint>;
template class RecordListModel<TranscriptionHistoryEntry>;

}  // namespace murmurine::core
