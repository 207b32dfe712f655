/*
 * Moves the inherited limit, from which the base class derives the shown rows: with 130 entries it
 * goes 50, 100, 130, then 120 when ten go.
 */
#include "pages/models/history_page_model.h"

namespace murmurine::pages {

HistoryPageModel::HistoryPageModel(QObject* parent) : ListPrefixModel(parent) { setLimit(kPageSize); }

void HistoryPageModel::loadMoreIfNeeded(const QString& id) {
  // An empty list has an empty last identity, which an empty id would match.
  if (id.isEmpty() || id != lastShownIdentity()) return;
  const int count = sourceCount();
  if (limit() < count) setLimit(qMin(count, limit() + kPageSize));
}

void HistoryPageModel::sourceCountChanged(int count) { setLimit(qMin(limit(), qMax(count, kPageSize))); }

}  // namespace murmurine::pages
