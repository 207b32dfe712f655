#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "core/models/record_fields.h"
#include "core/models/row_diff.h"

namespace murmurine::core {

// What views see of every record list: the rows, one role per field, and the
// number of rows.
class RecordListModelBase : public murmurine::core::RowDiffListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the application state owns its lists")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using RowDiffListModel::RowDiffListModel;

  int count() const { return rowCount(); }

 signals:
  void countChanged();
};

// A list of records of one kind, described by RecordFields<Record>. Changes
// are announced row by row (inserts, removals, moves, dataChanged), so that
// views keep their state, except a replacement that would take more than a
// few such edits: that one is a single reset.
template <typename Record>
class RecordListModel : public RecordListModelBase {
 public:
  using RecordListModelBase::RecordListModelBase;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const QList<Record>& items() const { return items_; }

  // Makes the list equal to `records`, matching rows by identity: rows whose
  // identity is gone are removed, the fewest kept rows are moved into place,
  // new ones inserted, and rows whose value changed announced as changed; or,
  // when that takes more than kMostRowEditsPerReplace removals, moves and
  // insertions (each a run of neighbouring rows), one reset. Linear in the
  // length of both lists, apart from the sort that finds the rows to move.
  void replaceAll(const QList<Record>& records);
  void append(const Record& record);
  void prepend(const Record& record);
  // Does nothing when `row` is out of range.
  void replaceAt(int row, const Record& record);
  // The first row with that identity, or -1.
  int indexOfIdentity(const QString& identity) const;
  // Removes every row with that identity; returns how many.
  int removeAllWithIdentity(const QString& identity);
  void clear();

 private:
  using Fields = RecordFields<Record>;
  static QStringList identities(const QList<Record>& records);
  // With every row's identity in place, takes the values of `records` and
  // announces the rows whose value changed.
  void takeValues(const QList<Record>& records);
  void insertAt(int row, const Record& record);
  void notifyCountChange(int countBefore);

  QList<Record> items_;
};

extern template class RecordListModel<DictionaryEntry>;
extern template class RecordListModel<VocabEntry>;
extern template class RecordListModel<UserPreference>;
extern template class RecordListModel<ServerAction>;
extern template class RecordListModel<ServerHistoryEntry>;
extern template class RecordListModel<DailyPoint>;
extern template class RecordListModel<TranscriptionHistoryEntry>;

}  // namespace murmurine::core
