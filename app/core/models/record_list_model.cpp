#include "core/models/record_list_model.h"

#include <QHash>
#include <algorithm>
#include <unordered_map>
#include <utility>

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

// std::unordered_map's hash for identities: Qt's string hash, which a QHash
// of that size spends much longer around.
struct IdentityHash {
  std::size_t operator()(const QString& identity) const { return qHash(identity); }
};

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
  const qsizetype oldCount = items_.size();
  const qsizetype newCount = records.size();
  const auto sameIdentity = [&](qsizetype oldRow, qsizetype newRow) {
    return Fields::identity(items_[oldRow]) == Fields::identity(records[newRow]);
  };
  // Most refreshes keep the front and the back of the list as they were:
  // those rows match in place, and only the middle needs looking up.
  qsizetype head = 0;
  while (head < std::min(oldCount, newCount) && sameIdentity(head, head)) ++head;
  qsizetype tail = 0;
  while (tail < std::min(oldCount, newCount) - head && sameIdentity(oldCount - 1 - tail, newCount - 1 - tail)) ++tail;

  // In the middle, rows of one identity are matched in order: the first
  // current one becomes the first new one, and so on. `firstFree` and
  // `nextSame` chain the new rows of each identity.
  std::unordered_map<QString, qsizetype, IdentityHash> firstFree;
  QList<qsizetype> nextSame(newCount, -1);
  // With no current row in the middle, every new one there is new.
  const qsizetype firstNewToLookUp = head + tail < oldCount ? head : newCount;
  firstFree.reserve(std::size_t(std::max<qsizetype>(0, newCount - tail - firstNewToLookUp)));
  for (qsizetype row = newCount - tail - 1; row >= firstNewToLookUp; --row) {
    const auto [it, inserted] = firstFree.try_emplace(Fields::identity(records[row]), row);
    if (!inserted) nextSame[row] = std::exchange(it->second, row);
  }
  RowMatching matching;
  matching.keep = QList<bool>(oldCount, false);
  matching.isNew = QList<bool>(newCount, true);
  matching.keptTarget.reserve(std::min(oldCount, newCount));
  const auto match = [&](qsizetype oldRow, qsizetype newRow) {
    matching.keep[oldRow] = true;
    matching.keptTarget.append(newRow);
    matching.isNew[newRow] = false;
  };
  for (qsizetype row = 0; row < head; ++row) match(row, row);
  for (qsizetype row = head; row < oldCount - tail; ++row) {
    const auto it = firstFree.find(Fields::identity(items_[row]));
    if (it == firstFree.end() || it->second < 0) continue;
    const qsizetype target = it->second;
    it->second = nextSame[target];
    match(row, target);
  }
  const qsizetype middleKept = matching.keptTarget.size() - head;
  for (qsizetype row = oldCount - tail; row < oldCount; ++row) match(row, row - oldCount + newCount);

  // The front and the back stay; in the middle, the longest run already in
  // order does.
  const QList<bool> stays = longestRisingRun(matching.keptTarget.sliced(head, middleKept));
  matching.keptMoves = QList<bool>(matching.keptTarget.size(), false);
  qsizetype moves = 0;
  for (qsizetype i = 0; i < stays.size(); ++i) moves += matching.keptMoves[head + i] = !stays[i];
  QList<bool> removed(oldCount);
  for (qsizetype row = 0; row < oldCount; ++row) removed[row] = !matching.keep[row];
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
    if (items_.isEmpty() && last - first + 1 == records.size()) {
      items_ = records;  // filled from empty: shared, not copied
    } else {
      items_ = items_.first(first) + records.sliced(first, last - first + 1) + items_.sliced(first);
    }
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
