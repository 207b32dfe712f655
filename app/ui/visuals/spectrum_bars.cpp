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
  const double centre = (count - 1) / 2.0;
  // A single bar is the centre itself.
  const double distance = centre > 0 ? std::abs(index - centre) / centre : 0.0;
  if (distance < 0.5) return {true, 0.7 + (1 - distance) * 0.3};
  return {false, 0.5 + (1 - distance) * 0.5};
}

void SpectrumBars::setBands(const QVariantList& bands) {
  if (bands_ == bands) return;
  const int before = count();
  bands_ = bands;
  QList<float> levels;
  for (const QVariant& band : bands_) levels.append(band.toFloat());
  values_ = mirroredBands(levels);
  emit barsChanged();
  if (count() != before) emit countChanged();
}

}  // namespace murmurine::ui
