#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

#include "core/models/row_diff.h"

namespace murmurine::pages {

// The first `limit` rows of a source list, for views that show only the front
// of a long list. Rows are told apart by the source's "id" role: when the
// source changes, or the limit does, rows that left the front are removed,
// moved and inserted with row signals, so the delegates of the other rows
// keep their state and transitions play; a change that takes more than a few
// such edits is one reset.
class ListPrefixModel : public murmurine::core::RowDiffListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  explicit ListPrefixModel(QObject* parent = nullptr);

  QAbstractItemModel* source() const { return source_; }
  void setSource(QAbstractItemModel* source);
  int limit() const { return limit_; }
  void setLimit(int limit);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void sourceChanged();
  void limitChanged();
  void countChanged();

 protected:
  int sourceCount() const { return source_ ? source_->rowCount() : 0; }
  // The identity of the last row shown; empty when none is.
  QString lastShownIdentity() const { return shown_.isEmpty() ? QString() : shown_.last(); }
  // Runs when the source's row count changed, before the rows follow it.
  virtual void sourceCountChanged(int count) { Q_UNUSED(count); }

 private:
  QString sourceIdentity(int row) const;
  int sourceRowOf(int row) const;
  void sourceRowsChanged();
  void forwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
  // Makes the shown rows the source's first `limit` rows.
  void sync();

  QPointer<QAbstractItemModel> source_;
  int limit_ = 0;
  int identityRole_ = -1;
  int lastSourceCount_ = 0;
  QStringList shown_;
};

}  // namespace murmurine::pages
