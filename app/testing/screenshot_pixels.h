#pragma once

#include <QColor>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace murmurine::testing {

// Where a screenshot test keeps `name`: the build's screenshot folder
// (MURMURINE_SCREENSHOT_DIR), made when missing.
inline QString screenshotPath(const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  return QDir(folder).filePath(name);
}

// How many pixels of the saved image at `path` are `color`, give or take 6 in
// each channel.
inline int pixelCount(const QString& path, const QColor& color) {
  const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (std::abs(qRed(line[x]) - color.red()) <= 6 && std::abs(qGreen(line[x]) - color.green()) <= 6 &&
          std::abs(qBlue(line[x]) - color.blue()) <= 6)
        ++count;
    }
  }
  return count;
}

// The contrast ratio of two colours, 1 to 21, as the accessibility
// guidelines define it (4.5 at least for text).
inline double contrastRatio(const QColor& first, const QColor& second) {
  const auto luminance = [](const QColor& color) {
    const auto channel = [](double value) {
      return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
  };
  const double one = luminance(first);
  const double other = luminance(second);
  return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// The contrast of text drawn in `area` of `image`: the area's most common
// colour is taken for the background, the pixel that differs most from it
// for the text.
inline double textContrast(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  }
  if (counts.isEmpty()) return 1;
  QRgb background = counts.constBegin().key();
  for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
    if (it.value() > counts.value(background)) background = it.key();
  }
  double best = 1;
  for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
    best = std::max(best, contrastRatio(QColor(background), QColor(it.key())));
  }
  return best;
}

}  // namespace murmurine::testing
