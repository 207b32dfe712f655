#pragma once

#include <QObject>
#include <QPointer>

#include "floating_panel.h"
#include "recording_pill_model.h"

class QQmlEngine;

namespace murmurine::ui {

// The recording pill: a small panel at the top centre of the primary screen
// that shows a dictation's level, bands and words, then "Processing". The
// owner shows it when a dictation starts, switches it to processing when the
// recording stops, writes the model's live readings, and hides it when the
// dictation ends. One model serves every pill. Main thread only.
class RecordingOverlay : public QObject {
  Q_OBJECT

 public:
  // The panels' views come from `qmlEngine`, the application's one engine,
  // which must outlive the controller.
  explicit RecordingOverlay(QQmlEngine& qmlEngine, QObject* parent = nullptr);
  ~RecordingOverlay() override;

  RecordingPillModel* pillModel() { return &pillModel_; }
  // The pill's window while it is shown.
  FloatingPanel* panel() const { return panel_; }

  // With no pill up: resets the model, then builds, places and shows the pill
  // at full opacity. With a pill up: nothing at all.
  void showPill();
  // Switches the model to processing on a later turn of the event loop.
  void setPillProcessing();
  // Takes the pill off the screen at once (no fade) and releases its window;
  // the model keeps its values until the next showPill.
  void hidePill();

 private:
  void positionPill(QWindow& window);

  QQmlEngine& qmlEngine_;
  QPointer<FloatingPanel> panel_;
  RecordingPillModel pillModel_;
};

}  // namespace murmurine::ui
