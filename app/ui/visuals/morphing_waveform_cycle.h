#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>

namespace murmurine::ui {

// The rise and fall of the five processing dots: the bars rise left to right
// 0.09 s apart, hold, fall left to right from 0.76 s, and the next cycle
// begins 1.62 s after the start of the last, for ever. Each step writes one
// bar's progress (0 a dot, 1 full height) and notifies.
class MorphingWaveformCycle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<qreal> barProgress READ barProgress NOTIFY barProgressChanged)
  Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)

 public:
  static constexpr int kBarCount = 5;

  using QObject::QObject;

  QList<qreal> barProgress() const { return barProgress_; }
  bool isAnimating() const { return isAnimating_; }
  // Starts the cycles once; later calls do nothing, so coming on screen
  // again never interleaves a second cycle.
  Q_INVOKABLE void start();

 signals:
  void barProgressChanged();
  void isAnimatingChanged();

 private:
  void runCycle();
  void setBar(int index, qreal progress);

  QList<qreal> barProgress_ = QList<qreal>(kBarCount, 0.0);
  bool isAnimating_ = false;
};

}  // namespace murmurine::ui
