/*
 * Mirrors the front of a source model, keeping just the rows' identities in shown_ and reading
 * their data from the source on demand. Row signals, setSource and setLimit all lead to sync,
 * which compares shown_ with the identities now wanted and applies the difference as row edits or
 * one reset. Source and shown rows can disagree until that is done, so data finds its row by
 * identity.
 */
#include "pages/models/list_prefix_model.h"

namespace murmurine::pages {

ListPrefixModel::ListPrefixModel(QObject* parent) : RowDiffListModel(parent) {}

void ListPrefixModel::setSource(QAbstractItemModel* source) {
  if (source == source_) return;
  if (source_) source_->disconnect(this);
  beginResetModel();
  source_ = source;
  shown_.clear();
  // -1 marks a source without an "id" role; sourceIdentity then uses row numbers.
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
  // Recorded directly, so exchanging the source does not run sourceCountChanged; that hook is for
  // changes within one source.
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
  // The usual case, where the row has not shifted, avoids the search through the whole source. A
  // row that has left the source gives -1, and data then returns an empty value.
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
    // Runs before sync so that a subclass can adjust the limit first. setLimit may sync by itself;
    // the call below then finds nothing left to change.
    sourceCountChanged(count);
  }
  sync();
}

void ListPrefixModel::forwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles) {
  // Cut to the shown rows: with 50 shown, a change of rows 45 to 60 is passed on as 45 to 49, and
  // one that starts at row 50 is dropped.
  const int last = qMin(bottomRight.row(), int(shown_.size()) - 1);
  if (topLeft.row() <= last) emit dataChanged(index(topLeft.row()), index(last), roles);
}

void ListPrefixModel::sync() {
  const int countBefore = int(shown_.size());
  QStringList wanted;
  // A negative limit counts as 0.
  const int wantedCount = qMin(qMax(limit_, 0), sourceCount());
  wanted.reserve(wantedCount);
  for (int row = 0; row < wantedCount; ++row) wanted.append(sourceIdentity(row));
  const core::RowDiff diff = core::diffRows(shown_, wanted);
  if (diff.edits > core::kMostRowEditsPerReplace) {
    beginResetModel();
    shown_ = wanted;
    endResetModel();
  } else {
    applyRowDiff(shown_, wanted, diff);
  }
  if (shown_.size() != countBefore) emit countChanged();
}

}  // namespace murmurine::pages
