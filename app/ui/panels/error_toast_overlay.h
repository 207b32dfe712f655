#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "floating_panel.h"

class QQmlEngine;

namespace murmurine::ui {

// The toast that reports an engine error: a small dark panel at the top
// centre of the screen with a warning sign, a message the user can act on
// (friendlyErrorMessage) and a close button. It fades in, stays 4 seconds
// and fades out, and never takes the focus. Main thread only.
class ErrorToastOverlay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the application core owns the error toast")

 public:
  static constexpr int kAutoDismissDelayMs = 4000;
  static constexpr int kMinimumWidth = 280;

  // The panels' views come from `qmlEngine`, the application's one engine,
  // which must outlive the controller.
  explicit ErrorToastOverlay(QQmlEngine& qmlEngine, QObject* parent = nullptr);
  ~ErrorToastOverlay() override;

  // The toast's window while it is up (not while it fades out).
  FloatingPanel* panel() const { return panel_; }
  bool isDismissScheduled() const { return dismissTimer_.isActive(); }

  // Fades out any toast that is up, then shows one for `rawText` and
  // schedules its dismissal.
  void showErrorToast(const QString& rawText);
  // Cancels the pending dismissal and fades out the toast that is up, rising
  // by 6.
  Q_INVOKABLE void hideErrorToast();

 private:
  void scheduleToastDismiss();

  QQmlEngine& qmlEngine_;
  QPointer<FloatingPanel> panel_;
  QTimer dismissTimer_;
};

}  // namespace murmurine::ui
