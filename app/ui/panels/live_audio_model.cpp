/*
 * Stores live readings and signals a property only when its value differs, so repeated readings
 * cause no QML updates.
 */
#include "live_audio_model.h"

namespace murmurine::ui {

void LiveAudioModel::setPartialText(const QString& text) {
  if (partialText_ == text) return;
  partialText_ = text;
  emit partialTextChanged();
}

void LiveAudioModel::setAudioLevel(float level) {
  // The comparison is exact: even a tiny change of level is signalled.
  if (audioLevel_ == level) return;
  audioLevel_ = level;
  emit audioLevelChanged();
}

void LiveAudioModel::setSpectrumData(const QList<float>& bands) {
  if (spectrumData_ == bands) return;
  spectrumData_ = bands;
  emit spectrumDataChanged();
}

void LiveAudioModel::resetLiveFields() {
  setPartialText(QString());
  setAudioLevel(0);
  setSpectrumData(QList<float>(kBandCount, 0.0f));
}

}  // namespace murmurine::ui
