/*
 * Drives one floating panel through listening, processing and result by changing the shared model
 * and the panel's geometry. Processing and result reach the model from queued timers; after a
 * result, a second timer resizes the panel and arms the X11 monitor, and both steps do nothing if
 * the panel is gone by then. The monitor's signals queue dismissByUser, which closes the panel
 * before it runs the stored callback.
 */
#include "assistant_overlay.h"

#include <X11/keysym.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QtMath>

#include "panel_placement.h"
#include "platform/x11_raw_input_monitor.h"

namespace murmurine::ui {
namespace {

constexpr int kPanelHeight = 88;
constexpr int kMinimumResultHeight = 120;
constexpr int kTopInset = 16;
constexpr int kLayoutDelayMs = 50;
constexpr int kResizeMs = 350;
constexpr int kCloseLift = 8;

}  // namespace

AssistantOverlay::AssistantOverlay(QQmlEngine& qmlEngine, QObject* parent) : QObject(parent), qmlEngine_(qmlEngine) {}

AssistantOverlay::~AssistantOverlay() { deletePanelsOf(*this); }

void AssistantOverlay::showListening() {
  model_.reset();
  if (panel_) return;
  panel_ = new FloatingPanel(
      qmlEngine_, QStringLiteral("AssistantFlowView"),
      {{QStringLiteral("model"), QVariant::fromValue(&model_)}, {QStringLiteral("overlay"), QVariant::fromValue(this)}},
      QSize(kCompactWidth, kPanelHeight), QStringLiteral("Murmurine assistant"), this);
  positionAtTopCenter(*panel_);
  panel_->showWithoutActivating(true);
}

void AssistantOverlay::showProcessing() {
  QTimer::singleShot(0, this, [this] { model_.setState(AssistantFlowState::processing()); });
}

void AssistantOverlay::showResult(const core::AssistantResponse& response, DismissCallback onDismiss,
                                  FeedbackCallback onFeedback) {
  onDismissCallback_ = std::move(onDismiss);
  onFeedbackCallback_ = std::move(onFeedback);
  QTimer::singleShot(0, this, [this, response] {
    model_.setState(AssistantFlowState::result(response));
    // The new state has to reach the view first, because the resize measures the content's fitting
    // size.
    QTimer::singleShot(kLayoutDelayMs, this, [this] {
      resizeToFitContent();
      installDismissMonitors();
    });
  });
}

void AssistantOverlay::closePanel() {
  removeDismissMonitors();
  if (!panel_) return;
  // Clearing panel_ before the fade lets a showListening during it build a new panel rather than
  // keep the one going away.
  std::exchange(panel_, nullptr)->fadeOutAndRelease(kCloseLift);
}

void AssistantOverlay::dismissByUser() {
  closePanel();
  // Moved to a local and cleared before the call, so a callback that starts another request keeps
  // its new callbacks, and a second queued dismissal calls nothing.
  DismissCallback callback = std::move(onDismissCallback_);
  onDismissCallback_ = nullptr;
  onFeedbackCallback_ = nullptr;
  if (callback) callback();
}

void AssistantOverlay::reportFeedback(const QString& requestId) {
  if (onFeedbackCallback_) onFeedbackCallback_(requestId);
}

void AssistantOverlay::resizeToFitContent() {
  QScreen* screen = panelScreen();
  if (!panel_ || !screen) return;
  // Rounds up so no fraction is cut off: 200.3 gives 201, while 90 is raised to 120.
  const int height = qMax(kMinimumResultHeight, qCeil(panel_->fittingSize().height()));
  panel_->animateGeometry(topCenterRect(*screen, QSize(kResultWidth, height), kTopInset), kResizeMs, easeInOutCurve());
}

// The watch is kept to a shown panel: with nothing on screen there is no
// answer for Escape or a click to dismiss.
void AssistantOverlay::installDismissMonitors() {
  if (monitor_ || !panel_) return;
  monitor_ = std::make_unique<platform::X11RawInputMonitor>(QList<unsigned long>{XK_Escape}, true);
  connect(monitor_.get(), &platform::X11RawInputMonitor::keyPressed, this, &AssistantOverlay::onEscapePressed);
  connect(monitor_.get(), &platform::X11RawInputMonitor::buttonPressed, this, &AssistantOverlay::onButtonPressed);
}

void AssistantOverlay::removeDismissMonitors() { monitor_.reset(); }

// Escape typed into one of the application's own windows is theirs.
void AssistantOverlay::onEscapePressed() {
  if (QGuiApplication::focusWindow()) return;
  // Queued because dismissByUser destroys the monitor, which is still emitting this signal.
  QTimer::singleShot(0, this, &AssistantOverlay::dismissByUser);
}

// Left and right clicks dismiss, unless they land in the panel or another
// window of the application.
void AssistantOverlay::onButtonPressed(int button) {
  // X11 numbers the left button 1 and the right 3; middle clicks and wheel steps have other
  // numbers and are ignored.
  if ((button != 1 && button != 3) || !panel_ || QGuiApplication::topLevelAt(QCursor::pos())) return;
  QTimer::singleShot(0, this, &AssistantOverlay::dismissByUser);
}

}  // namespace murmurine::ui
