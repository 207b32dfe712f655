#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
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

}  // namespace murmurine::testing
