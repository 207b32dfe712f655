#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QQuickWindow>
#include <QVariantMap>
#include <memory>

class QAbstractAnimation;
class QQmlEngine;
class QQuickItem;

namespace murmurine::ui {

// The window of a floating panel: borderless, transparent, above every other
// window on every workspace, and never taking the keyboard focus, so the
// application the user works in stays active while it is shown and clicked.
// Its content is one view of the QML module, created with initial properties
// by the application's QML engine (so the module's singletons exist once) and
// kept at the window's size. Main thread only.
//
// A panel is owned by `owner` (deleted with it) yet stays a top-level window.
class FloatingPanel : public QQuickWindow {
  Q_OBJECT

 public:
  // `rootType` names a view of the "Murmurine" module; `engine` must outlive
  // the panel.
  FloatingPanel(QQmlEngine& engine, const QString& rootType, const QVariantMap& initialProperties, QSize size,
                const QString& title, QObject* owner);
  ~FloatingPanel() override;

  // The size the view asks for (its implicit size); empty when the view
  // failed to load.
  QSizeF fittingSize() const;
  // Maps the window without activating it; `fadeIn` starts it transparent
  // and brings it to full opacity over 0.25 s (ease-out).
  void showWithoutActivating(bool fadeIn);
  // Fades out over 0.18 s (ease-in) while rising by `lift`, then hides the
  // window and deletes the panel. Stops the other animations first.
  void fadeOutAndRelease(int lift);
  // Moves and resizes over `durationMs` along `curve`, from wherever an
  // earlier move had got to.
  void animateGeometry(const QRect& target, int durationMs, const QEasingCurve& curve);

 private:
  std::unique_ptr<QQuickItem> view_;
  QPointer<QAbstractAnimation> fadeIn_;
  QPointer<QAbstractAnimation> move_;
};

// Deletes the panels `owner` owns, shown or still fading out; controllers
// call it first when they go, before the models their views show.
void deletePanelsOf(QObject& owner);

// The timing curves of the panels' animations.
QEasingCurve easeInCurve();
QEasingCurve easeOutCurve();
QEasingCurve easeInOutCurve();

}  // namespace murmurine::ui
