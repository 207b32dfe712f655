/*
 * Builds a frameless window around one QML view and runs the animations that show, move and
 * dismiss it. The constructor settles flags, format and size before it creates the view, then
 * keeps the view's size tied to the window's. Animations delete themselves when they stop, and the
 * guarded pointers to them turn null, so a later call can stop whatever still runs without
 * tracking its end. fadeOutAndRelease is the last call on a panel, because it ends in the panel's
 * deletion.
 */
#include "floating_panel.h"

#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantAnimation>

#include "platform/x11_window_state.h"

namespace murmurine::ui {
namespace {

constexpr int kFadeInMs = 250;
constexpr int kFadeOutMs = 180;

// Both points are control points; the segment ends at (1, 1), so progress runs from 0 to 1.
QEasingCurve cubicBezier(QPointF first, QPointF second) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(first, second, QPointF(1, 1));
  return curve;
}

}  // namespace

// findChildren returns a separate list, so the loop is not disturbed as each deleted panel leaves
// its owner.
void deletePanelsOf(QObject& owner) { qDeleteAll(owner.findChildren<FloatingPanel*>(Qt::FindDirectChildrenOnly)); }

QEasingCurve easeInCurve() { return cubicBezier({0.42, 0}, {1, 1}); }
QEasingCurve easeOutCurve() { return cubicBezier({0, 0}, {0.58, 1}); }
QEasingCurve easeInOutCurve() { return cubicBezier({0.42, 0}, {0.58, 1}); }

FloatingPanel::FloatingPanel(QQmlEngine& engine, const QString& rootType, const QVariantMap& initialProperties,
                             QSize size, const QString& title, QObject* owner) {
  // Owned by a controller, not parented to a window: it stays top-level.
  QObject::setParent(owner);
  setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  // Mapped with a user time of 0, so the window manager does not focus it.
  setProperty("_q_showWithoutActivating", true);
  setColor(Qt::transparent);
  QSurfaceFormat surface = format();
  // Without an alpha channel the transparent colour could not let the desktop show through.
  surface.setAlphaBufferSize(8);
  setFormat(surface);
  setTitle(title);
  resize(size);

  QQmlComponent component(&engine);
  component.setData("import Murmurine\n" + rootType.toUtf8() + " {}\n", QUrl());
  QObject* created = component.createWithInitialProperties(initialProperties);
  view_.reset(qobject_cast<QQuickItem*>(created));
  if (!view_) {
    // The root object may exist without being a QQuickItem; view_ does not hold it then, so it is
    // deleted here.
    delete created;
    qWarning() << "FloatingPanel: cannot create" << rootType << component.errorString();
    return;
  }
  // This sets the visual parent only; view_ keeps the ownership.
  view_->setParentItem(contentItem());
  view_->setSize(size);
  // With the view as context, the connection ends when the view is destroyed.
  connect(this, &QWindow::widthChanged, view_.get(), [this](int width) { view_->setWidth(width); });
  connect(this, &QWindow::heightChanged, view_.get(), [this](int height) { view_->setHeight(height); });
}

FloatingPanel::~FloatingPanel() = default;

QSizeF FloatingPanel::fittingSize() const {
  return view_ ? QSizeF(view_->implicitWidth(), view_->implicitHeight()) : QSizeF();
}

void FloatingPanel::showWithoutActivating(bool fadeIn) {
  if (fadeIn) setOpacity(0);
  // The native window must exist before the workspace request, which is made ahead of mapping.
  create();
  platform::requestOnAllWorkspaces(*this);
  show();
  if (!fadeIn) return;
  auto* animation = new QPropertyAnimation(this, "opacity", this);
  animation->setDuration(kFadeInMs);
  animation->setEasingCurve(easeOutCurve());
  animation->setEndValue(1.0);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  fadeIn_ = animation;
}

void FloatingPanel::fadeOutAndRelease(int lift) {
  // Two animations must not write the opacity at once. The new fade has no start value, so it
  // begins at the current opacity: a panel stopped at 0.4 goes from 0.4 to 0.
  if (fadeIn_) fadeIn_->stop();
  if (move_) move_->stop();
  auto* group = new QParallelAnimationGroup(this);
  auto* fade = new QPropertyAnimation(this, "opacity", group);
  fade->setDuration(kFadeOutMs);
  fade->setEasingCurve(easeInCurve());
  fade->setEndValue(0.0);
  auto* rise = new QPropertyAnimation(this, "y", group);
  rise->setDuration(kFadeOutMs);
  rise->setEasingCurve(easeInCurve());
  rise->setEndValue(y() - lift);
  connect(group, &QAbstractAnimation::finished, this, [this] {
    hide();
    deleteLater();
  });
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void FloatingPanel::animateGeometry(const QRect& target, int durationMs, const QEasingCurve& curve) {
  // A move stopped midway does not emit finished, so it never jumps to its old target.
  if (move_) move_->stop();
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(durationMs);
  animation->setEasingCurve(curve);
  animation->setStartValue(geometry());
  animation->setEndValue(target);
  connect(animation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setGeometry(value.toRect()); });
  // The curve may end a hair short of 1, which whole pixels would keep.
  connect(animation, &QAbstractAnimation::finished, this, [this, target] { setGeometry(target); });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  move_ = animation;
}

}  // namespace murmurine::ui
