#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QList>

namespace murmurine::ui {

// The bars of a small spectrum: the first 12 bands (all when fewer) in
// reverse order, then the same bands in order, so the lowest band sits twice
// in the middle and the row is symmetric.
QList<float> mirroredBands(const QList<float>& bands);

// How bar `index` of `count` is tinted: the bars nearer the middle than half
// the distance to the ends in the accent blue, the outer ones in teal, each
// fading towards the ends.
struct SpectrumBarTint {
  bool isCentral;
  double opacity;
};
SpectrumBarTint spectrumBarTint(int index, int count);

// The bars a small spectrum draws for its `bands`, one row a bar, by the
// rules above. A new band list changes the rows in place while their number
// stays, so the views' bars keep animating.
class SpectrumBars : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<float> bands READ bands WRITE setBands NOTIFY bandsChanged)

 public:
  enum Role { LevelRole = Qt::UserRole + 1, IsCentralRole, TintOpacityRole };

  using QAbstractListModel::QAbstractListModel;

  QList<float> bands() const { return bands_; }
  void setBands(const QList<float>& bands);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void bandsChanged();

 private:
  QList<float> bands_;
  QList<float> levels_;
};

}  // namespace murmurine::ui
