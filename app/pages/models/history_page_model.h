#pragma once

#include <QtQml/qqmlregistration.h>

#include "pages/models/list_prefix_model.h"

namespace murmurine::pages {

// The rows of the history page: the newest `limit` entries, 50 when the page
// is built, 50 more each time the last shown row comes on screen. When entries
// go, the limit falls to their count but never below 50; new entries leave it
// as it is, so the oldest shown entry makes room for a new one.
class HistoryPageModel : public ListPrefixModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  static constexpr int kPageSize = 50;

  explicit HistoryPageModel(QObject* parent = nullptr);

  // A row came on screen: when it is the last one shown, show 50 more (as
  // many as there are).
  Q_INVOKABLE void loadMoreIfNeeded(const QString& id);

 protected:
  void sourceCountChanged(int count) override;
};

}  // namespace murmurine::pages
