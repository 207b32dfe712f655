#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QVariantList>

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

// The bars a small spectrum draws for its `bands`, by the rules above.
class SpectrumBars : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // A list of numbers: the engine's bands from a model, or a script array.
  Q_PROPERTY(QVariantList bands READ bands WRITE setBands NOTIFY barsChanged)
  Q_PROPERTY(QList<float> values READ values NOTIFY barsChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QObject::QObject;

  QVariantList bands() const { return bands_; }
  void setBands(const QVariantList& bands);
  QList<float> values() const { return values_; }
  int count() const { return int(values_.size()); }

  Q_INVOKABLE bool isCentralBar(int index) const { return spectrumBarTint(index, count()).isCentral; }
  Q_INVOKABLE double barOpacity(int index) const { return spectrumBarTint(index, count()).opacity; }

 signals:
  void barsChanged();
  // Only when the number of bars changes, so views keep their bars.
  void countChanged();

 private:
  QVariantList bands_;
  QList<float> values_;
};

}  // namespace murmurine::ui
