#pragma once

#include <QtQml/qqmlregistration.h>

#include "live_audio_model.h"

namespace murmurine::ui {

// What the recording pill shows: listening (with the live readings) or
// processing. One model serves every pill the overlay shows.
class RecordingPillModel : public murmurine::ui::LiveAudioModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the recording overlay owns the pill model")
  Q_PROPERTY(DictationPillState state READ state WRITE setState NOTIFY stateChanged)

 public:
  enum DictationPillState { Listening, Processing };
  Q_ENUM(DictationPillState)

  using LiveAudioModel::LiveAudioModel;

  DictationPillState state() const { return state_; }
  void setState(DictationPillState state);
  // Back to listening with empty text, level 0 and 24 zero bands.
  void reset();

 signals:
  void stateChanged();

 private:
  DictationPillState state_ = Listening;
};

}  // namespace murmurine::ui
