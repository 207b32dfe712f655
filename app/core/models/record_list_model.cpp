/*
 * Implements a flat list model over a QList of records, with roles and row identity taken from
 * RecordFields. Small changes go through row signals; replaceAll diffs the identities first, then
 * either applies the edits and refreshes the values, or resets. Qt's begin/end calls have to
 * bracket each structural change of items_, and dataChanged follows the new values, because views
 * may read the model as soon as they are notified. The template bodies live here, so the
 * instantiations at the end supply the code for other translation units.
 */
#include "core/models/record_list_model.h"

#include <QHash>
#include <utility>

namespace murmurine::core {

template <typename Record>
int RecordListModel<Record>::rowCount(const QModelIndex& parent) const {
  // A valid parent is a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : int(items_.size());
}

template <typename Record>
QVariant RecordListModel<Record>::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  // Undoes the numbering of roleNames(): Qt::UserRole + 2 gives field 2, while built-in roles such
  // as Qt::DisplayRole lie below Qt::UserRole, turn negative and get an invalid QVariant.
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
QStringList RecordListModel<Record>::identities(const QList<Record>& records) {
  QStringList identities;
  identities.reserve(records.size());
  for (const Record& record : records) identities.append(Fields::identity(record));
  return identities;
}

template <typename Record>
void RecordListModel<Record>::replaceAll(const QList<Record>& records) {
  // Taken before any edit, so that replacing five rows with five others emits no countChanged.
  const int countBefore = count();
  const RowDiff diff = diffRows(identities(items_), identities(records));
  if (diff.edits > kMostRowEditsPerReplace) {
    // Announcing this many edits one by one would cost every view more than
    // building its visible rows again.
    beginResetModel();
    items_ = records;
    endResetModel();
  } else {
    // The order matters: applyRowDiff brings the rows to the length and identity order of
    // `records` but leaves old values in kept rows, and takeValues then compares the two lists row
    // by row.
    applyRowDiff(items_, records, diff);
    takeValues(records);
  }
  notifyCountChange(countBefore);
}

template <typename Record>
void RecordListModel<Record>::takeValues(const QList<Record>& records) {
  QList<bool> changed(records.size());
  // Must run before items_ is overwritten, since the old values are gone afterwards. Freshly
  // inserted rows were copied from `records` already and compare equal when their fields do.
  for (qsizetype row = 0; row < records.size(); ++row) changed[row] = !(items_[row] == records[row]);
  items_ = records;
  const qsizetype firstChanged = changed.indexOf(true);
  if (firstChanged < 0) return;
  // A run of neighbouring rows at a time, or one span when runs are many.
  QList<std::pair<qsizetype, qsizetype>> runs;
  // Flags 0 1 1 0 1 give the runs {1, 2} and {4, 4}; setting `first` to `last` lets the loop's
  // increment step past the run.
  for (qsizetype first = firstChanged; first < changed.size(); ++first) {
    if (!changed[first]) continue;
    qsizetype last = first;
    while (last + 1 < changed.size() && changed[last + 1]) ++last;
    runs.append({first, last});
    first = last;
  }
  // The single span also covers unchanged rows in between, which costs views some rereading but
  // keeps the number of signals bounded.
  if (runs.size() > kMostRowEditsPerReplace) runs = {{runs.first().first, runs.last().second}};
  for (const auto& [first, last] : runs) emit dataChanged(index(int(first)), index(int(last)));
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
  // An equal record emits nothing, so views aren't refreshed for no reason.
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
  const int removed = removeUnkept(items_, keep);
  if (removed > 0) emit countChanged();
  return removed;
}

template <typename Record>
void RecordListModel<Record>::clear() {
  // On an empty list the range below would be 0 to -1, which beginRemoveRows doesn't accept.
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
void RecordListModel<Record>::notifyCountChange(int countBefore) {
  if (count() != countBefore) emit countChanged();
}

// A new record kind needs a RecordFields specialization, a line here and the matching extern
// template in the header; without this line its uses fail to link.
template class RecordListModel<DictionaryEntry>;
template class RecordListModel<VocabEntry>;
template class RecordListModel<UserPreference>;
template class RecordListModel<ServerAction>;
template class RecordListModel<ServerHistoryEntry>;
template class RecordListModel<DailyPoint>;
template class RecordListModel<TranscriptionHistoryEntry>;

}  // namespace murmurine::core
