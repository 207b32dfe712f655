/*
 * Drives the bars with single-shot timers, each cycle scheduling its own steps and then the next
 * cycle.
 */
#include "morphing_waveform_cycle.h"

#include <QTimer>

namespace murmurine::ui {
namespace {

constexpr int kStaggerMs = 90;
constexpr int kFallStartMs = 760;
constexpr int kCycleMs = 1620;

}  // namespace

void MorphingWaveformCycle::start() {
  if (isAnimating_) return;
  isAnimating_ = true;
  emit isAnimatingChanged();
  runCycle();
}

void MorphingWaveformCycle::runCycle() {
  for (int bar = 0; bar < kBarCount; ++bar) {
    QTimer::singleShot(bar * kStaggerMs, this, [this, bar] { setBar(bar, 1); });
    // The last bar, index 4, rises at 360 ms and falls at 1120 ms, which leaves 500 ms of rest
    // before the next cycle at 1620 ms.
    QTimer::singleShot(kFallStartMs + bar * kStaggerMs, this, [this, bar] { setBar(bar, 0); });
  }
  QTimer::singleShot(kCycleMs, this, &MorphingWaveformCycle::runCycle);
}

void MorphingWaveformCycle::setBar(int index, qreal progress) {
  barProgress_[index] = progress;
  emit barProgressChanged();
}

}  // namespace murmurine::ui
