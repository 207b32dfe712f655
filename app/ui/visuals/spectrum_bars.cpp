/*
 * Turns a band list into list-model rows: setBands mirrors the bands into levels_ and tells the
 * views either that levels changed in place or that the model was reset. Tints aren't stored;
 * data() derives them from the row and the row count.
 */
#include "spectrum_bars.h"

#include <algorithm>
#include <cmath>

namespace murmurine::ui {

QList<float> mirroredBands(const QList<float>& bands) {
  const QList<float> kept = bands.mid(0, 12);
  QList<float> result(kept.rbegin(), kept.rend());
  result.append(kept);
  return result;
}

SpectrumBarTint spectrumBarTint(int index, int count) {
  // With 24 bars the centre is 11.5: bar 11 is about 0.04 away and gets opacity 0.99, while bar 0
  // is at distance 1 and gets 0.5.
  const double centre = (count - 1) / 2.0;
  // A single bar is the centre itself.
  const double distance = centre > 0 ? std::abs(index - centre) / centre : 0.0;
  if (distance < 0.5) return {true, 0.7 + (1 - distance) * 0.3};
  return {false, 0.5 + (1 - distance) * 0.5};
}

void SpectrumBars::setBands(const QList<float>& bands) {
  if (bands_ == bands) return;
  bands_ = bands;
  const QList<float> levels = mirroredBands(bands_);
  // Tints depend on the row count, so LevelRole alone is announced here. Going from 14 bands to 12
  // also takes this path, as both give 24 rows.
  if (levels.size() == levels_.size()) {
    levels_ = levels;
    if (!levels_.isEmpty()) emit dataChanged(index(0), index(rowCount() - 1), {LevelRole});
  } else {
    beginResetModel();
    levels_ = levels;
    endResetModel();
  }
  emit bandsChanged();
}

int SpectrumBars::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(levels_.size()); }

QVariant SpectrumBars::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const SpectrumBarTint tint = spectrumBarTint(index.row(), rowCount());
  switch (role) {
    case LevelRole:
      return levels_[index.row()];
    case IsCentralRole:
      return tint.isCentral;
    case TintOpacityRole:
      return tint.opacity;
  }
  return {};
}

QHash<int, QByteArray> SpectrumBars::roleNames() const {
  return {{LevelRole, "level"}, {IsCentralRole, "isCentral"}, {TintOpacityRole, "tintOpacity"}};
}

}  // namespace murmurine::ui
