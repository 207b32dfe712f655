#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "assistant_overlay_model.h"
#include "floating_panel.h"

namespace murmurine::platform {
class X11RawInputMonitor;
}

class QQmlEngine;

namespace murmurine::ui {

// The assistant panel of one request: it comes up at the top centre of the
// screen with the live transcription, waits while the request is processed,
// then shows the answer card until the user dismisses it (its close button,
// Escape pressed in another application, or a click outside the panel) or
// the owner closes it. It never takes the focus. The owner writes the
// model's live readings while the panel is up. Main thread only.
class AssistantOverlay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the application core owns the assistant overlay")

 public:
  using DismissCallback = std::function<void()>;
  using FeedbackCallback = std::function<void(const QString& requestId)>;

  static constexpr int kCompactWidth = 320;
  static constexpr int kResultWidth = 444;

  // The panels' views come from `qmlEngine`, the application's one engine,
  // which must outlive the controller.
  explicit AssistantOverlay(QQmlEngine& qmlEngine, QObject* parent = nullptr);
  ~AssistantOverlay() override;

  AssistantOverlayModel* model() { return &model_; }
  // The panel's window while it is up.
  FloatingPanel* panel() const { return panel_; }
  // Whether the Escape and outside-click watch is on.
  bool dismissMonitorsArmed() const { return monitor_ != nullptr; }

  // Resets the model to listening; with no panel up, builds it (320 x 88),
  // places it and fades it in. A panel already up keeps its frame, opacity
  // and dismissal watch.
  void showListening();
  // Switches the model to processing on a later turn of the event loop.
  void showProcessing();
  // Keeps both callbacks (replacing earlier ones, which are never called),
  // then on a later turn shows the answer and, 0.05 s after, sizes the panel
  // to the card and starts watching for Escape and outside clicks.
  void showResult(const core::AssistantResponse& response, DismissCallback onDismiss, FeedbackCallback onFeedback);
  // Stops the dismissal watch and fades the panel out, rising by 8; the
  // model and the callbacks stay.
  void closePanel();
  // closePanel, then the dismiss callback once; both callbacks are dropped.
  Q_INVOKABLE void dismissByUser();
  // The answer card's report of a wrong action; the panel stays up.
  Q_INVOKABLE void reportFeedback(const QString& requestId);

 private:
  void resizeToFitContent();
  void installDismissMonitors();
  void removeDismissMonitors();
  void onButtonPressed(int button);
  void onEscapePressed();

  QQmlEngine& qmlEngine_;
  QPointer<FloatingPanel> panel_;
  std::unique_ptr<platform::X11RawInputMonitor> monitor_;
  DismissCallback onDismissCallback_;
  FeedbackCallback onFeedbackCallback_;
  AssistantOverlayModel model_;
};

}  // namespace murmurine::ui
