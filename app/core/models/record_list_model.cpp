#include "core/models/record_list_model.h"

#include <QHash>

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

template <typename Record>
void RecordListModel<Record>::replaceAll(const QList<Record>& records) {
  const int countBefore = count();

  // Keep as many rows of each identity as the new list holds, the first ones.
  QHash<QString, int> wanted;
  for (const Record& record : records) ++wanted[Fields::identity(record)];
  QList<bool> keep(items_.size());
  for (int row = 0; row < items_.size(); ++row) {
    const auto it = wanted.find(Fields::identity(items_[row]));
    if (it != wanted.end() && *it > 0) {
      --*it;
      keep[row] = true;
    }
  }
  removeUnkept(keep);

  // Then, row by row, bring the next kept row of the wanted identity up to
  // its place, or insert the record when none is left.
  QStringList identities;
  identities.reserve(items_.size());
  for (const Record& item : items_) identities.append(Fields::identity(item));
  for (int row = 0; row < records.size(); ++row) {
    const Record& record = records[row];
    const QString identity = Fields::identity(record);
    const int from = int(identities.indexOf(identity, row));
    if (from < 0) {
      insertAt(row, record);
      identities.insert(row, identity);
      continue;
    }
    if (from != row) {
      beginMoveRows(QModelIndex(), from, from, QModelIndex(), row);
      items_.move(from, row);
      identities.move(from, row);
      endMoveRows();
    }
    if (!(items_[row] == record)) {
      items_[row] = record;
      emit dataChanged(index(row), index(row));
    }
  }
  notifyCountChange(countBefore);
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
