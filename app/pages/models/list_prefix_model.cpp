#include "pages/models/list_prefix_model.h"

#include <QSet>

namespace murmurine::pages {

ListPrefixModel::ListPrefixModel(QObject* parent) : QAbstractListModel(parent) {}

void ListPrefixModel::setSource(QAbstractItemModel* source) {
  if (source == source_) return;
  if (source_) source_->disconnect(this);
  beginResetModel();
  source_ = source;
  shown_.clear();
  identityRole_ = source ? source->roleNames().key(QByteArrayLiteral("id"), -1) : -1;
  endResetModel();
  if (source) {
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      connect(source, signal, this, &ListPrefixModel::sourceRowsChanged);
    connect(source, &QAbstractItemModel::rowsMoved, this, &ListPrefixModel::sourceRowsChanged);
    connect(source, &QAbstractItemModel::modelReset, this, &ListPrefixModel::sourceRowsChanged);
    connect(source, &QAbstractItemModel::layoutChanged, this, &ListPrefixModel::sourceRowsChanged);
    connect(source, &QAbstractItemModel::dataChanged, this, &ListPrefixModel::forwardDataChanged);
  }
  lastSourceCount_ = sourceCount();
  emit sourceChanged();
  sync();
}

void ListPrefixModel::setLimit(int limit) {
  if (limit == limit_) return;
  limit_ = limit;
  emit limitChanged();
  sync();
}

int ListPrefixModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

QVariant ListPrefixModel::data(const QModelIndex& index, int role) const {
  if (!source_ || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const int row = sourceRowOf(index.row());
  return row < 0 ? QVariant() : source_->data(source_->index(row, 0), role);
}

QHash<int, QByteArray> ListPrefixModel::roleNames() const {
  return source_ ? source_->roleNames() : QAbstractListModel::roleNames();
}

QString ListPrefixModel::sourceIdentity(int row) const {
  const QModelIndex index = source_->index(row, 0);
  return identityRole_ < 0 ? QString::number(row) : source_->data(index, identityRole_).toString();
}

// While the rows follow a change of the source, a shown row may briefly sit
// at another source row; it is found by its identity.
int ListPrefixModel::sourceRowOf(int row) const {
  const QString& identity = shown_[row];
  if (row < sourceCount() && sourceIdentity(row) == identity) return row;
  for (int candidate = 0, count = sourceCount(); candidate < count; ++candidate) {
    if (sourceIdentity(candidate) == identity) return candidate;
  }
  return -1;
}

void ListPrefixModel::sourceRowsChanged() {
  const int count = sourceCount();
  if (count != lastSourceCount_) {
    lastSourceCount_ = count;
    sourceCountChanged(count);
  }
  sync();
}

void ListPrefixModel::forwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles) {
  const int last = qMin(bottomRight.row(), int(shown_.size()) - 1);
  if (topLeft.row() <= last) emit dataChanged(index(topLeft.row()), index(last), roles);
}

void ListPrefixModel::sync() {
  const int countBefore = int(shown_.size());
  QStringList wanted;
  const int wantedCount = qMin(qMax(limit_, 0), sourceCount());
  wanted.reserve(wantedCount);
  for (int row = 0; row < wantedCount; ++row) wanted.append(sourceIdentity(row));
  removeUnwanted(wanted);
  insertWanted(wanted);
  if (shown_.size() != countBefore) emit countChanged();
}

void ListPrefixModel::removeUnwanted(const QStringList& wanted) {
  const QSet<QString> keep(wanted.cbegin(), wanted.cend());
  for (int row = int(shown_.size()) - 1; row >= 0;) {
    if (keep.contains(shown_[row])) {
      --row;
      continue;
    }
    int first = row;
    while (first > 0 && !keep.contains(shown_[first - 1])) --first;
    beginRemoveRows(QModelIndex(), first, row);
    shown_.remove(first, row - first + 1);
    endRemoveRows();
    row = first - 1;
  }
}

void ListPrefixModel::insertWanted(const QStringList& wanted) {
  for (int row = 0; row < wanted.size();) {
    if (row < shown_.size() && shown_[row] == wanted[row]) {
      ++row;
      continue;
    }
    const int from = int(shown_.indexOf(wanted[row], row));
    if (from >= 0) {
      beginMoveRows(QModelIndex(), from, from, QModelIndex(), row);
      shown_.move(from, row);
      endMoveRows();
      ++row;
      continue;
    }
    // A run of new rows goes in at once.
    int end = row + 1;
    while (end < wanted.size() && !shown_.contains(wanted[end])) ++end;
    beginInsertRows(QModelIndex(), row, end - 1);
    for (int i = row; i < end; ++i) shown_.insert(i, wanted[i]);
    endInsertRows();
    row = end;
  }
}

}  // namespace murmurine::pages
