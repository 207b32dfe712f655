/*
 * Builds a fresh window for each toast and hands the old one over to its own fade-out. Showing
 * goes through hideErrorToast first, then measures, sizes, places and maps the panel before the
 * timer starts. The timeout ends in that same hideErrorToast, which QML can also invoke through
 * the `overlay` property given to the view.
 */
#include "error_toast_overlay.h"

#include <QtMath>

#include "friendly_error_message.h"
#include "panel_placement.h"

namespace murmurine::ui {
namespace {

constexpr QSize kInitialSize(360, 60);
constexpr int kCloseLift = 6;

}  // namespace

ErrorToastOverlay::ErrorToastOverlay(QQmlEngine& qmlEngine, QObject* parent) : QObject(parent), qmlEngine_(qmlEngine) {
  dismissTimer_.setSingleShot(true);
  dismissTimer_.setTimerType(Qt::PreciseTimer);
  dismissTimer_.setInterval(kAutoDismissDelayMs);
  connect(&dismissTimer_, &QTimer::timeout, this, &ErrorToastOverlay::hideErrorToast);
}

// Toasts still fading are no longer in panel_, but they remain children, so this finds them too.
ErrorToastOverlay::~ErrorToastOverlay() { deletePanelsOf(*this); }

void ErrorToastOverlay::showErrorToast(const QString& rawText) {
  hideErrorToast();
  panel_ = new FloatingPanel(qmlEngine_, QStringLiteral("ErrorToastView"),
                             {{QStringLiteral("message"), friendlyErrorMessage(rawText)},
                              {QStringLiteral("overlay"), QVariant::fromValue(this)}},
                             kInitialSize, QStringLiteral("Murmurine error"), this);
  const QSizeF fitting = panel_->fittingSize();
  // Rounding up avoids clipping: a view asking for 200.5 by 51.2 gets 280 by 52.
  panel_->resize(qMax(kMinimumWidth, qCeil(fitting.width())), qCeil(fitting.height()));
  // Centring reads the window's size, so it must follow the resize.
  positionAtTopCenter(*panel_);
  panel_->showWithoutActivating(true);
  scheduleToastDismiss();
}

void ErrorToastOverlay::hideErrorToast() {
  dismissTimer_.stop();
  if (!panel_) return;
  std::exchange(panel_, nullptr)->fadeOutAndRelease(kCloseLift);
}

// A restart replaces the pending dismissal, so an old one never closes a
// newer toast.
void ErrorToastOverlay::scheduleToastDismiss() { dismissTimer_.start(); }

}  // namespace murmurine::ui
